#pragma once
// A port link for tests: blocks sent are recorded and may trigger scripted
// answers; blocks received come from a queue, or time out when it is empty.

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/link/port_link.h"
#include "support/virtual_clock.h"

namespace tandrel::test {

struct Block {
    int code = 0;
    std::string text;
    int status = 0;
    int length = -1;  // -1: the text's length
};

class ScriptedLink : public PortLink {
  public:
    std::vector<Block> sent;        // every block handed to sendBlock32
    std::deque<int> sendStatuses;   // statuses for the next sends (default 0)
    std::deque<Block> incoming;     // blocks for the next receives
    std::vector<int> receiveWaits;  // the wait of every receive
    int receives = 0;
    int registerReads = 0;
    int registerWrites = 0;
    int statusRegister = 0x87;  // a quiet line
    // When not empty, the status reads run through these in turn instead.
    std::vector<int> statusSequence;
    // Our data register as the program last wrote it.
    int dataRegister = 0;
    std::vector<int> dataWrites;
    // A block that fails moves the clock on by the time the block's wait
    // takes on a cable: (wait + 1) ticks of 64 ms. Tests hand it to the
    // state (state.setClock(&link.clock)) or another clock of their own.
    VirtualClock ownClock;
    VirtualClock* clock = &ownClock;
    // Called after each block is sent (with its status), to queue a reply.
    std::function<void(const Block&)> onSent;
    // Called at every receive with its wait, before the queue is looked at.
    std::function<void(int wait)> onReceive;

    int32_t inp32(int32_t, int32_t) override {
        ++registerReads;
        if (statusSequence.empty()) return statusRegister;
        return statusSequence[static_cast<size_t>(registerReads - 1) % statusSequence.size()];
    }
    // Writes to a data register (a base address, a multiple of 4) are kept.
    void out32(int32_t port, int32_t value, int32_t) override {
        ++registerWrites;
        if (port % 4 == 0) {
            dataRegister = value;
            dataWrites.push_back(value);
        }
    }
    int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t, int32_t timeout,
                        int32_t) override {
        Block b{code, std::string(text, static_cast<size_t>(length)), 0};
        if (!sendStatuses.empty()) {
            b.status = sendStatuses.front();
            sendStatuses.pop_front();
        }
        sent.push_back(b);
        if (b.status != 0) spend(timeout);
        if (onSent) onSent(b);
        return static_cast<int16_t>(b.status);
    }
    void receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t, int32_t timeout,
                        int32_t, int32_t& status) override {
        ++receives;
        receiveWaits.push_back(timeout);
        if (onReceive) onReceive(timeout);
        if (incoming.empty()) {
            status = 1;
            spend(timeout);
            return;
        }
        const Block b = incoming.front();
        incoming.pop_front();
        code = b.code;
        length = b.length >= 0 ? b.length : static_cast<int32_t>(b.text.size());
        // A block is bytes with a length, not a C string.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        std::memcpy(text, b.text.data(), std::min<size_t>(b.text.size(), 52021));
        status = b.status;
    }

    void spend(int32_t wait) {
        if (clock) clock->advance(std::chrono::milliseconds(64 * (wait + 1)));
    }

    // Queues a whole message as the peer would frame it, in one block.
    void queueMessage(int code, const std::string& payload) {
        incoming.push_back({code, "1*" + std::to_string(code) + "*" + payload, 0});
    }
};

}  // namespace tandrel::test
