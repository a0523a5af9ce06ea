/*
 * Converts text between the link's code page and UTF-8 through two iconv descriptors, one for each
 * direction, which are opened and closed as a pair. Pure ASCII text never reaches iconv; other
 * text goes through convert(), which either stops at the first piece it cannot convert or puts a
 * replacement there and goes on. A descriptor keeps shift state between calls, so convert() resets
 * it before each text, and even the const conversion methods change state shared by the whole
 * object.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <iconv.h>

namespace tandrel {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Bytes below 0x80 are taken to mean the same in the code page and in UTF-8, so such text may be
// copied unchanged.
bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

iconv_t openConverter(const std::string& to, const std::string& from) {
    return ::iconv_open(to.c_str(), from.c_str());
}

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Converts `input`; with `lossy`, an unconvertible input piece of
// `skip(piece)` bytes is replaced by `replacement`.
template <typename Skip>
bool convert(void* handle, std::string_view input, std::string& output, bool lossy,
             std::string_view replacement, Skip skip) {
    auto cd = static_cast<iconv_t>(handle);
    output.clear();
    if (cd == kNoConverter) return false;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = ::iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<size_t>(out - buffer));
        if (done != static_cast<size_t>(-1)) continue;
        // A full buffer is no failure: its bytes are already appended, iconv has moved `in` and
        // `inLeft` on, and the next round starts with an empty buffer.
        if (errno == E2BIG) continue;
        if (!lossy) return false;
        // iconv leaves `in` at the start of the piece it refused. The minimum keeps a cut-off
        // sequence from running past the end: a final lone 0xE2 asks for 3 bytes but only 1 is
        // skipped.
        const size_t n = std::min(inLeft, skip(static_cast<unsigned char>(*in)));
        in += n;
        inLeft -= n;
        output += replacement;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Without input, iconv writes whatever closing sequence a stateful code page needs to return
    // to its initial state.
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    ::iconv(cd, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<size_t>(out - buffer));
    return true;
}

}  // namespace

CodePage::CodePage(int number) {
    if (!open(number)) open(Default);
}

CodePage::~CodePage() {
    close();
}

bool CodePage::select(int number) {
    if (number == m_number) return true;
    const int previous = m_number;
    // open() overwrites the handles without releasing them, so the old pair has to be closed first
    // and reopened if the new number fails.
    close();
    if (open(number)) return true;
    open(previous);
    return false;
}

bool CodePage::open(int number) {
    const std::string names[] = {"CP" + std::to_string(number),
                                 "WINDOWS-" + std::to_string(number)};
    for (const std::string& name : names) {
        iconv_t to = openConverter("UTF-8", name);
        if (to == kNoConverter) continue;
        iconv_t from = openConverter(name, "UTF-8");
        // One direction alone is of no use: the half-opened pair is released before the next
        // spelling is tried, and the members stay untouched.
        if (from == kNoConverter) {
            ::iconv_close(to);
            continue;
        }
        m_toUtf8 = to;
        m_fromUtf8 = from;
        m_number = number;
        return true;
    }
    return false;
}

void CodePage::close() {
    if (m_toUtf8) ::iconv_close(static_cast<iconv_t>(m_toUtf8));
    if (m_fromUtf8) ::iconv_close(static_cast<iconv_t>(m_fromUtf8));
    m_toUtf8 = m_fromUtf8 = nullptr;
    m_number = 0;
}

bool CodePage::toUtf8(std::string_view bytes, std::string& utf8) const {
    if (isAscii(bytes)) {
        utf8.assign(bytes);
        return true;
    }
    return convert(m_toUtf8, bytes, utf8, false, {}, [](unsigned char) { return size_t(1); });
}

bool CodePage::fromUtf8(std::string_view utf8, std::string& bytes) const {
    if (isAscii(utf8)) {
        bytes.assign(utf8);
        return true;
    }
    return convert(m_fromUtf8, utf8, bytes, false, {}, utf8Length);
}

QString CodePage::toUnicode(std::string_view bytes) const {
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    std::string utf8;
    convert(m_toUtf8, bytes, utf8, true, "\xEF\xBF\xBD", [](unsigned char) { return size_t(1); });
    return QString::fromStdString(utf8);
}

std::string CodePage::fromUnicode(const QString& text) const {
    std::string utf8 = text.toStdString();
    if (isAscii(utf8)) return utf8;
    std::string bytes;
    // Skipping by utf8Length gives one "?" per character, not per byte: U+4E2D, three bytes in
    // UTF-8, becomes a single "?" in code page 1252.
    convert(m_fromUtf8, utf8, bytes, true, "?", utf8Length);
    return bytes;
}

}  // namespace tandrel
