/*
 * Reads and edits INI settings by the rules of the Windows profile routines: names match
 * regardless of case, and the first section and the first key of a name count. Each call loads the
 * file afresh into parsed lines that keep their own text, so comments and unrecognised lines
 * survive a rewrite. Lookups and listings walk a section through forEachKey(); a change replaces,
 * inserts or erases lines in the list and hands all of it to writeLines().
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

namespace tandrel {
namespace {

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because tolower is undefined for negative values, which
               // bytes from 0x80 up can be as plain char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One line of the file as the profile routines see it.
struct Line {
    // This is what writeLines() puts out; the other fields serve lookups only, so changing them
    // alone would not reach the file.
    std::string text;
    std::optional<std::string> section;  // "[name]" lines
    std::optional<std::string> key;      // "key=value" lines
    std::string value;
};

Line parseLine(std::string text) {
    Line line;
    line.text = std::move(text);
    // `t` points into line.text, so the text has to be moved into place first and must stay
    // unchanged while `t` is in use.
    const std::string_view t = trim(line.text);
    if (t.empty() || t.front() == ';') return line;
    if (t.front() == '[') {
        const auto close = t.find(']');
        // For "[ Drives ]" the bracket is at 9, so 8 characters from index 1 are taken and trimmed
        // to "Drives". Without a closing bracket the rest of the line is the name.
        line.section = std::string(trim(
            t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        return line;
    }
    // Only the first "=" separates, so "Path=a=b" has the value "a=b". A line without one is kept
    // as text but is invisible to lookups.
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return line;
    line.key = std::string(trim(t.substr(0, eq)));
    line.value = std::string(trim(t.substr(eq + 1)));
    return line;
}

std::optional<std::vector<Line>> readLines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is told apart from an empty one, which gives an empty list.
    if (!in) return std::nullopt;
    std::vector<Line> lines;
    std::string text;
    while (std::getline(in, text)) {
        // writeLines() ends each line with "\r\n", so a carriage return kept here would double
        // with every save. Files with bare line feeds are read too and change to "\r\n" when
        // written.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back(parseLine(std::move(text)));
    }
    return lines;
}

// Writes beside the file and renames over it, so that a failed write never
// leaves a half-written settings file.
bool writeLines(const std::string& file, const std::vector<Line>& lines) {
    // The same folder keeps the rename within one file system, and the process number keeps two
    // programs from sharing a temporary file.
    const std::string temp = file + ".new" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const Line& line : lines) out << line.text << "\r\n";
        // Buffered data may fail only when it reaches the disk; flushing brings such an error to
        // light before the good file is replaced.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Calls f(index, line) for every key line of the first section named `section`
// and returns the index one past the section's last key line (or -1 when the
// section is missing).
template <class F>
long forEachKey(const std::vector<Line>& lines, std::string_view section, F&& f) {
    long start = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].section && sameText(*lines[i].section, section)) {
            start = static_cast<long>(i);
            break;
        }
    }
    if (start < 0) return -1;
    // In a section without keys, a new one goes right below the header.
    long end = start + 1;
    for (size_t i = static_cast<size_t>(start) + 1; i < lines.size(); ++i) {
        if (lines[i].section) break;
        if (lines[i].key) {
            // After an early stop the result excludes the current key, so only a full walk gives
            // the place to insert.
            if (f(i, lines[i])) return end;
            // Blank lines and comments do not move the end: with the header at 0, keys at 1 and 2
            // and a blank line at 3, the result is 3, and a new key lands above the blank line.
            end = static_cast<long>(i) + 1;
        }
    }
    return end;
}

long findKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    long found = -1;
    forEachKey(lines, section, [&](size_t i, const Line& line) {
        if (!sameText(*line.key, key)) return false;
        found = static_cast<long>(i);
        return true;
    });
    return found;
}

}  // namespace

std::string readProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize) {
    std::string result(defaultValue);
    if (const auto lines = readLines(file)) {
        const long i = findKey(*lines, section, key);
        // A key that exists with nothing after "=" gives an empty string, not the default.
        if (i >= 0) result = (*lines)[static_cast<size_t>(i)].value;
    }
    // As in Windows, the size includes the terminating NUL: 10 leaves room for 9 characters. A
    // size of 0 means no limit.
    if (bufferSize > 0 && result.size() > bufferSize - 1) result.resize(bufferSize - 1);
    return result;
}

// g++ 12 takes "text" + std::string for an overlapping copy: a false -Wrestrict.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
bool writeProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    // An unreadable or absent file counts as empty, so the first write creates it.
    std::vector<Line> lines = readLines(file).value_or(std::vector<Line>{});
    std::string text = std::string(key) + "=" + std::string(value);
    const long i = findKey(lines, section, key);
    if (i >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and any blanks around
        // "=" disappear.
        lines[static_cast<size_t>(i)] = parseLine(std::move(text));
        return writeLines(file, lines);
    }
    long end = forEachKey(lines, section, [](size_t, const Line&) { return false; });
    if (end < 0) {
        lines.push_back(parseLine("[" + std::string(section) + "]"));
        end = static_cast<long>(lines.size());
    }
    lines.insert(lines.begin() + end, parseLine(std::move(text)));
    return writeLines(file, lines);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool deleteProfileKey(const std::string& file, std::string_view section, std::string_view key) {
    auto lines = readLines(file);
    if (!lines) return true;
    const long i = findKey(*lines, section, key);
    // A key that is not there counts as deleted, and the file is left unwritten.
    if (i < 0) return true;
    lines->erase(lines->begin() + i);
    return writeLines(file, *lines);
}

std::vector<std::string> profileKeys(const std::string& file, std::string_view section) {
    std::vector<std::string> keys;
    const auto lines = readLines(file);
    if (!lines) return keys;
    forEachKey(*lines, section, [&](size_t, const Line& line) {
        // A repeated key is listed once, in its first spelling, in step with findKey(), which
        // finds only the first: "A=1" and "a=2" give just "A".
        const bool seen = std::any_of(keys.begin(), keys.end(),
                                      [&](const std::string& k) { return sameText(k, *line.key); });
        if (!seen) keys.push_back(*line.key);
        return false;
    });
    return keys;
}

}  // namespace tandrel
