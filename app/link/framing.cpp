#include "app/link/framing.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/catalogue/frame_header.h"
#include "app/core/app_state.h"
#include "app/link/port_link.h"

namespace tandrel {

int16_t ReadPort(AppState& state, int32_t address) {
    return static_cast<int16_t>(state.link->inp32(address, state.NtPlatform));
}

void WritePort(AppState& state, int32_t address, int16_t value) {
    state.link->out32(address, value, state.NtPlatform);
}

int blockCapacity(int linkMode) {
    return linkMode == 32 ? 52021 : 32021;
}

bool exceedsMessageCeiling(int64_t blocks, int linkMode) {
    return blocks > MessageCeilingBytes / blockCapacity(linkMode);
}

namespace {

// The smallest block count whose header and the payload fit that many blocks.
int blockCount(size_t payloadLength, int code, int capacity) {
    int n = static_cast<int>(payloadLength / static_cast<size_t>(capacity)) + 1;
    while (frameHeader(n, code).size() + payloadLength > static_cast<size_t>(n) * capacity) ++n;
    return n;
}

// A block's first nibble is the low nibble of its code. The acknowledge of
// the last nibble of the block the peer just sent us carries nibble 0 too,
// so a code whose low nibble is 0 (Hello, OpenForRead), sent right after a
// reply, would look on the line like that acknowledge still being awaited.
// A short pause lets the peer see the acknowledge first. Other codes need
// none: the peer's send worker recognises a non-zero nibble as its answer.
void letPeerSeeOurAcknowledge(int code) {
    if ((code & 0x0F) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// A block that ran out (status 1 or 3) leaves our data register as the
// failure found it, possibly with bit 4 high: the acknowledge of a nibble
// whose successor never came, or the strobe of a nibble nobody took. Every
// block starts from the quiet line, so a stale high would be taken by the
// peer's next block for our answer to its first nibble, and our own next
// receive could not start. The line goes quiet again at once.
void quietAfterFailure(AppState& state, int status, int32_t port) {
    if (status == BlockTimedOut || status == BlockBudgetSpent) WritePort(state, port, 0);
}

}  // namespace

int SendFrame(AppState& state, int code, std::string_view payload, int wait, int32_t port) {
    letPeerSeeOurAcknowledge(code);
    const int capacity = blockCapacity(state.LinkMode);
    const int n = blockCount(payload.size(), code, capacity);
    std::string frame = frameHeader(n, code);
    frame.append(payload);
    // A 16-mode peer takes one block per message.
    const size_t end =
        state.LinkMode == 16 ? std::min(frame.size(), size_t(capacity)) : frame.size();
    int status = BlockOk;
    for (size_t at = 0; at < end; at += static_cast<size_t>(capacity)) {
        const int length = static_cast<int>(std::min(end - at, size_t(capacity)));
        state.blockBuffer.assign(frame.data() + at, length);
        status =
            std::min<int>(3, state.link->sendBlock32(code, length, state.blockBuffer.bytes.data(),
                                                     state.NtPlatform, wait, port));
        if (status != BlockOk) break;
    }
    quietAfterFailure(state, status, port);
    return status;
}

ReceivedBlock ReceiveBlock(AppState& state, int wait, int32_t port) {
    state.blockBuffer.blank();
    int32_t code = 0, length = 0, status = 0;
    state.link->receiveBlock32(code, length, state.blockBuffer.bytes.data(), state.NtPlatform, wait,
                               port, status);
    ReceivedBlock block;
    block.code = std::clamp(code, 0, 255);
    block.length = std::clamp(length, 0, BlockBuffer::Capacity);
    block.status = std::clamp(status, 0, 3);
    quietAfterFailure(state, block.status, port);
    block.text =
        std::string_view(state.blockBuffer.bytes.data(), static_cast<size_t>(block.length));
    return block;
}

}  // namespace tandrel
