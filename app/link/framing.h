#pragma once
// Messages on the link: a message of any length is framed ("n*code*payload")
// and cut into blocks of the link's capacity; blocks come back one at a time
// through the program's BlockBuffer.

#include <cstdint>
#include <string_view>

#include "linklib/tdlink32.h"

namespace tandrel {

struct AppState;

// Wait values handed to the port library, in 64 ms ticks.
constexpr int SendWait = 18;
constexpr int ReplyWait = 18;
constexpr int OrderWait = 4;
constexpr int DrainWait = 9;

// Block status values as the port library reports them.
constexpr int BlockOk = TDLINK_OK;
constexpr int BlockTimedOut = TDLINK_TIMEOUT;
constexpr int BlockDamaged = TDLINK_DAMAGED;
constexpr int BlockBudgetSpent = TDLINK_BUDGET;

int16_t ReadPort(AppState& state, int32_t address);
void WritePort(AppState& state, int32_t address, int16_t value);

// 52021 characters with LinkMode 32, 32021 with 0 or 16.
int blockCapacity(int linkMode);

// The most a received message may gather: far above any real reply (a
// listing of a whole drive), low enough that a damaged or hostile block
// count cannot make the receiver take memory without end.
constexpr int64_t MessageCeilingBytes = int64_t(64) << 20;
// Whether a message announced as `blocks` blocks would pass the ceiling.
bool exceedsMessageCeiling(int64_t blocks, int linkMode);

// Frames the payload and sends it block by block; stops at the first block
// that fails and returns its status.
int SendFrame(AppState& state, int code, std::string_view payload, int wait, int32_t port);

struct ReceivedBlock {
    int code = 0;
    int length = 0;
    int status = 0;
    // The block's text: the first `length` characters of the BlockBuffer.
    std::string_view text;
};
// Receives one block into state.blockBuffer.
ReceivedBlock ReceiveBlock(AppState& state, int wait, int32_t port);

}  // namespace tandrel
