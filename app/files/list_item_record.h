#pragma once
// One file as a pane's list shows it, and the hidden record each list item
// carries for the selection summary and the transfers:
//
//   size*low*high        " 5000000000* -1209587712* 30000000"
//
// the size in bytes, then the low and high halves of the universal
// last-write file time, each half a signed 32-bit number; every field in
// the plain number form (one leading blank unless negative).

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

struct ListedFile {
    std::string name;        // in the link's code page
    uint64_t size = 0;       // bytes, the whole 64 bits
    uint64_t lastWrite = 0;  // universal file time (100 ns since 1601)
};

std::string itemRecord(uint64_t size, uint64_t lastWrite);

struct ItemRecord {
    uint64_t size = 0;
    uint64_t lastWrite = 0;
};
// False unless the text has its three fields. The halves are taken as
// their low 32 bits, so a low half written unsigned reads the same.
bool readItemRecord(std::string_view text, ItemRecord& record);

// The Date column's hidden key: the last write in local time as
// yyyymmddhhmmss, so that its text orders like the times.
std::string dateSortKey(uint64_t lastWrite);

}  // namespace tandrel
