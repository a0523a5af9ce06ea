#pragma once
// Small questions about native paths, asked the same way everywhere: where
// an entry's folder is, whether the entry itself or what it leads to exists,
// where its links lead, and whether one path lies within another.

#include <string>
#include <string_view>

struct stat;

namespace tandrel {

// The folder joined with a name by exactly one "/".
std::string joinNative(std::string_view folder, std::string_view name);
// The folder of a path: "/" for "/x", "." for a bare name.
std::string folderOfNative(std::string_view path);

// Whether the entry itself is there: a symbolic link counts, even one that
// leads nowhere.
bool entryExists(const std::string& path);
// Whether the path leads to something, links followed; `status` gets what
// it leads to.
bool leadsSomewhere(const std::string& path, struct stat* status = nullptr);
bool isSymbolicLink(const std::string& path);
// Whether two paths name the same entry (links not followed).
bool sameEntry(const std::string& a, const std::string& b);

// The path with every link resolved; empty when it leads nowhere.
std::string resolvedPath(const std::string& path);
// Whether `path` is `folder` or lies below it (both absolute).
bool isWithin(std::string_view path, std::string_view folder);

}  // namespace tandrel
