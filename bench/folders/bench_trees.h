#pragma once
// The files of one run on disk (native paths): a tree of many folders of
// small files, and a folder of many files with a copy that keeps their times.

#include <cstddef>
#include <string>
#include <vector>

namespace tandrel::bench {

// The names of a folder's files: "file00.txt", "file01.txt", ...
std::vector<std::string> fileNames(int count);

// `folders` folders below and with `root` (each holds up to ten
// subfolders), each with the files `names` of `bytes` bytes.
bool makeTree(const std::string& root, int folders, const std::vector<std::string>& names,
              size_t bytes);

// `count` files of `bytes` bytes in `folder`, each with a write time of its
// own in whole seconds.
bool makeTimedFiles(const std::string& folder, int count, size_t bytes);

// The files of `from` copied into `to` with their write times.
bool copyWithTimes(const std::string& from, const std::string& to);

}  // namespace tandrel::bench
