#pragma once
// A registry file in the REGEDIT4 form: the line "REGEDIT4", then sections
// "[HKEY_LOCAL_MACHINE\System\...]", each followed by its value lines
// ("Name"=dword:00000003, "Name"="text", @=..., hex data continued on the
// next line after a trailing backslash). Key and value names compare without
// regard to case, as in the registry. Lines that are not changed are kept
// exactly as read; the text is written with CR LF line ends, as Windows
// registry files are.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel::registry {

class RegistryFile {
  public:
    // A file holding only the header line.
    RegistryFile();
    // The file read from `text` (CR LF or LF line ends); nothing when its
    // first line is not the header.
    static std::optional<RegistryFile> parse(std::string_view text);
    std::string text() const;

    // Whether the key exists: a section of its own or one below it (a
    // section names its parents implicitly). A root key always exists.
    bool hasKey(std::string_view keyPath) const;
    // Adds an empty section for the key unless it has one.
    void createKey(std::string_view keyPath);
    // Sets a value to `data` (the text after "=", e.g. "dword:00000002"):
    // the value's line (and its continuation lines) is replaced in place, or
    // a new line follows the key's last value; the section is added when
    // missing.
    void setValue(std::string_view keyPath, std::string_view name, std::string_view data);
    // The text after "=" of a value (continuation lines joined unchanged).
    std::optional<std::string> value(std::string_view keyPath, std::string_view name) const;

  private:
    struct Span {
        size_t first = 0;
        size_t end = 0;  // one past the last line
    };
    std::vector<Span> sections(std::string_view keyPath) const;
    std::optional<Span> findValue(std::string_view keyPath, std::string_view name) const;
    size_t sectionEnd(size_t header) const;

    std::vector<std::string> m_lines;
};

// Value data texts.
std::string dwordData(uint32_t value);
std::string stringData(std::string_view text);
std::optional<uint32_t> readDwordData(std::string_view data);

bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace tandrel::registry
