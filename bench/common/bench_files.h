#pragma once
// The files a benchmark moves, made and looked at by native paths.

#include <cstdint>
#include <string>

namespace tandrel::bench {

// `bytes` of random data, the same for every run; false when the file could
// not be written or a stop was requested meanwhile.
bool writeRandomFile(const std::string& path, uint64_t bytes);
// Empty files `stem`N for N from `first` to before `last` in `folder`.
void makeEmptyFiles(const std::string& folder, const std::string& stem, int first, int last);
// The size of a file, -1 when there is none.
int64_t fileSize(const std::string& path);
void removeFile(const std::string& path);
bool makeFolder(const std::string& path);

}  // namespace tandrel::bench
