#pragma once
// Block status values and the limits every block obeys.

#include <cstdint>

#include "tdlink32.h"

namespace tandrel {

enum BlockStatus : int32_t {
    StatusOk = TDLINK_OK,            // the block went through
    StatusTimeout = TDLINK_TIMEOUT,  // one wait ran past the timeout argument
    StatusDamaged = TDLINK_DAMAGED,  // bad length, or a checksum that does not match
    StatusBudget = TDLINK_BUDGET,    // the block's tick budget ran out
};

constexpr uint32_t MaxBlockLength = TDLINK_MAX_BLOCK;
constexpr int BlockTickBudget = TDLINK_BLOCK_TICKS;

}  // namespace tandrel
