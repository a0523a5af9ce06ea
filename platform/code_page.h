#pragma once
// The link's 8-bit code page (Windows-1252 unless the settings name another):
// names and texts on the link are bytes in it, names on disk are UTF-8.
// Conversions go through iconv; one object per program instance, used from one
// thread.

#include <string>
#include <string_view>

#include <QString>

namespace tandrel {

class CodePage {
  public:
    static constexpr int Default = 1252;

    explicit CodePage(int number = Default);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // Switches to Windows code page `number`; false (and no change) when the
    // system has no converter for it.
    bool select(int number);
    int number() const { return m_number; }

    // Exact conversions: false when a character has no counterpart.
    bool toUtf8(std::string_view bytes, std::string& utf8) const;
    bool fromUtf8(std::string_view utf8, std::string& bytes) const;

    // For display texts: characters without a counterpart become "?" (to the
    // code page) or U+FFFD (from it).
    QString toUnicode(std::string_view bytes) const;
    std::string fromUnicode(const QString& text) const;

  private:
    bool open(int number);
    void close();

    int m_number = 0;
    void* m_toUtf8 = nullptr;    // iconv_t
    void* m_fromUtf8 = nullptr;  // iconv_t
};

}  // namespace tandrel
