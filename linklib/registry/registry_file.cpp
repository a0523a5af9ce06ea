/*
 * Keeps a registry file as a plain list of lines and answers each question by scanning that list
 * again, so there is no index that could go stale after an edit. Parsing drops the line ends and
 * writing puts them back. Lookups go from the sections whose header matches the key to the value
 * lines inside them, and a change touches just the lines of the value concerned. Positions are
 * indexes into the list, so one obtained before an insertion or removal may no longer fit
 * afterwards.
 */
#include "registry/registry_file.h"

#include <cctype>
#include <cstdio>

namespace tandrel::registry {
namespace {

constexpr std::string_view Header = "REGEDIT4";

// The casts to unsigned char matter: isspace is undefined for negative values, which bytes above
// 127 would give where char is signed.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return line;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

// The key a section header line names, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return line.substr(1, line.size() - 2);
}

// Blanks after the backslash do not hide it. A quoted text such as "C:\\" ends in its quote and so
// does not continue.
bool continues(std::string_view line) {
    line = trimmed(line);
    return !line.empty() && line.back() == '\\';
}

// The name is an unescaped copy, but the data is a view into the parsed line and is valid only
// while that line stays unchanged.
struct ValueLine {
    std::string name;
    std::string_view data;
};

// A value line: "Name"=data (the name with \" and \\ escapes) or @=data.
std::optional<ValueLine> parseValueLine(std::string_view line) {
    line = trimmed(line);
    ValueLine value;
    size_t at = 0;
    if (line.starts_with('@')) {
        at = 1;
    } else if (line.starts_with('"')) {
        at = 1;
        for (; at < line.size() && line[at] != '"'; ++at) {
            // Skips the backslash and takes the next character as it is, so an escaped quote does
            // not end the name: "a\"b" yields a"b.
            if (line[at] == '\\' && at + 1 < line.size()) ++at;
            value.name += line[at];
        }
        // The closing quote never came, so this is no value line.
        if (at == line.size()) return std::nullopt;
        ++at;
    } else {
        return std::nullopt;
    }
    std::string_view rest = trimmed(line.substr(at));
    if (!rest.starts_with('=')) return std::nullopt;
    value.data = trimmed(rest.substr(1));
    return value;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

RegistryFile::RegistryFile() : m_lines{std::string(Header), std::string()} {}

std::optional<RegistryFile> RegistryFile::parse(std::string_view text) {
    RegistryFile file;
    file.m_lines.clear();
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        file.m_lines.emplace_back(line);
        // A last line without a line feed takes all the remaining text; a final line feed adds no
        // empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (file.m_lines.empty() || trimmed(file.m_lines.front()) != Header) return std::nullopt;
    return file;
}

std::string RegistryFile::text() const {
    std::string out;
    for (const auto& line : m_lines) out += line + "\r\n";
    return out;
}

size_t RegistryFile::sectionEnd(size_t header) const {
    size_t end = header + 1;
    while (end < m_lines.size() && !sectionName(m_lines[end])) ++end;
    return end;
}

std::vector<RegistryFile::Span> RegistryFile::sections(std::string_view keyPath) const {
    std::vector<Span> found;
    for (size_t i = 1; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name && equalsNoCase(*name, keyPath)) found.push_back({i, sectionEnd(i)});
    }
    return found;
}

bool RegistryFile::hasKey(std::string_view keyPath) const {
    if (keyPath.find('\\') == std::string_view::npos) return true;
    // The added backslash keeps HKEY_X\Sys from being found through a section named HKEY_X\System.
    const std::string below = std::string(keyPath) + '\\';
    for (size_t i = 1; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name && (equalsNoCase(*name, keyPath) || startsWithNoCase(*name, below))) return true;
    }
    return false;
}

// Reading the last line is allowed because the list holds at least the header line from
// construction or parsing on.
void RegistryFile::createKey(std::string_view keyPath) {
    if (!sections(keyPath).empty()) return;
    if (!trimmed(m_lines.back()).empty()) m_lines.emplace_back();
    m_lines.push_back('[' + std::string(keyPath) + ']');
    m_lines.emplace_back();
}

// A later section of the same key overrides an earlier one, as an import
// of the file would: the last line of that name counts.
std::optional<RegistryFile::Span> RegistryFile::findValue(std::string_view keyPath,
                                                          std::string_view name) const {
    std::optional<Span> found;
    for (const Span section : sections(keyPath)) {
        for (size_t i = section.first + 1; i < section.end; ++i) {
            Span entry{i, i + 1};
            while (continues(m_lines[entry.end - 1]) && entry.end < section.end) ++entry.end;
            const auto line = parseValueLine(m_lines[i]);
            if (line && equalsNoCase(line->name, name)) found = entry;
            i = entry.end - 1;
        }
    }
    return found;
}

void RegistryFile::setValue(std::string_view keyPath, std::string_view name,
                            std::string_view data) {
    if (const auto entry = findValue(keyPath, name)) {
        // The name keeps the spelling it was created with.
        const std::string kept = parseValueLine(m_lines[entry->first])->name;
        const std::string line = (kept.empty() ? "@" : quoted(kept)) + '=' + std::string(data);
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(entry->first + 1),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(entry->end));
        m_lines[entry->first] = line;
        return;
    }
    // After this the key has at least one section, so front() is valid. With several, the first
    // gets the new line; none of the others holds the name, so nothing overrides it.
    createKey(keyPath);
    const Span section = sections(keyPath).front();
    size_t at = section.end;
    while (at > section.first + 1 && trimmed(m_lines[at - 1]).empty()) --at;
    const std::string line = (name.empty() ? "@" : quoted(name)) + '=' + std::string(data);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), line);
}

std::optional<std::string> RegistryFile::value(std::string_view keyPath,
                                               std::string_view name) const {
    const auto entry = findValue(keyPath, name);
    if (!entry) return std::nullopt;
    std::string data(parseValueLine(m_lines[entry->first])->data);
    // The trailing backslashes stay in the result, with a bare line feed between the lines.
    for (size_t i = entry->first + 1; i < entry->end; ++i) data += "\n" + m_lines[i];
    return data;
}

std::string dwordData(uint32_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(value));
    return text;
}

std::string stringData(std::string_view text) {
    return quoted(text);
}

std::optional<uint32_t> readDwordData(std::string_view data) {
    constexpr std::string_view Prefix = "dword:";
    if (!startsWithNoCase(data, Prefix)) return std::nullopt;
    data.remove_prefix(Prefix.size());
    // Eight hexadecimal digits fill 32 bits exactly, so the sum below cannot overflow. Shorter
    // numbers are accepted: 1f gives 1 * 16 + 15 = 31.
    if (data.empty() || data.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (const char c : data) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

}  // namespace tandrel::registry
