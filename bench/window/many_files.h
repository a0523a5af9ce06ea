#pragma once
// A folder of many files of many kinds, as the lists show them.

#include <string>

namespace tandrel::bench {

// Makes `count` empty-looking files in `folder`: names of twenty kinds (a
// file type each, one without), sizes from none to a few megabytes without
// data blocks. False when one could not be made.
bool makeManyFiles(const std::string& folder, int count);

}  // namespace tandrel::bench
