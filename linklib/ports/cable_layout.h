#pragma once
// The cable file shared by the two ends (4096 bytes, mapped shared):
//   0  "TDVC"   4  version 1   8/9  data register of end A/B
//   10/11 control register of end A/B   16/17 ownership byte of end A/B
// An end is owned while a process holds a write lock on its ownership byte.

#include <cstddef>
#include <cstdint>

namespace tandrel::cable {

constexpr size_t FileSize = 4096;
constexpr char Magic[4] = {'T', 'D', 'V', 'C'};
constexpr size_t VersionOffset = 4;
constexpr uint8_t Version = 1;
constexpr size_t DataOffset = 8;        // + end index
constexpr size_t ControlOffset = 10;    // + end index
constexpr size_t OwnershipOffset = 16;  // + end index

enum class End { A = 0, B = 1, Any = 2 };

// What end X reads in its status register from the peer's data byte: data
// bits 0-3 in status bits 3-6, data bit 4 inverted in bit 7, bits 0-2 high.
constexpr uint8_t statusFromPeerData(uint8_t data) {
    return static_cast<uint8_t>(0x07 | ((data & 0x0F) << 3) | ((data & 0x10) ? 0x00 : 0x80));
}

}  // namespace tandrel::cable
