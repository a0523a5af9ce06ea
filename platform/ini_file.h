#pragma once
// Initialization files with the semantics of Windows private profiles:
// sections and keys match without regard to letter case, the first match
// wins, a value is the text after "=" with surrounding blanks removed, an
// existing key is rewritten in place and a new one appended to its section,
// and the file and section are created as needed. Every call reads the file
// anew. Texts are bytes; the file's encoding is the caller's business.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// The value of `key` in `section`, or `defaultValue` when the file, the
// section or the key is missing. A bufferSize above 0 cuts the result to
// bufferSize - 1 characters, as a caller's fixed buffer would.
std::string readProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize = 0);

// Writes `key`=`value` into `section`; true on success.
bool writeProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);

// Removes `key` from `section`; true when the file was written (or had no such key).
bool deleteProfileKey(const std::string& file, std::string_view section, std::string_view key);

// The keys of `section` in file order (first occurrence of each).
std::vector<std::string> profileKeys(const std::string& file, std::string_view section);

}  // namespace tandrel
