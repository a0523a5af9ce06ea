#pragma once
// A port link for tests: blocks sent are recorded and may trigger scripted
// answers; blocks received come from a queue, or time out when it is empty.

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/link/port_link.h"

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
    // Called after each block is sent (with its status), to queue a reply.
    std::function<void(const Block&)> onSent;
    // Called at every receive with its wait, before the queue is looked at.
    std::function<void(int wait)> onReceive;

    int32_t inp32(int32_t, int32_t) override {
        ++registerReads;
        return statusRegister;
    }
    void out32(int32_t, int32_t, int32_t) override { ++registerWrites; }
    int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t, int32_t,
                        int32_t) override {
        Block b{code, std::string(text, static_cast<size_t>(length)), 0};
        if (!sendStatuses.empty()) {
            b.status = sendStatuses.front();
            sendStatuses.pop_front();
        }
        sent.push_back(b);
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
            return;
        }
        const Block b = incoming.front();
        incoming.pop_front();
        code = b.code;
        length = b.length >= 0 ? b.length : static_cast<int32_t>(b.text.size());
        std::memcpy(text, b.text.data(), std::min<size_t>(b.text.size(), 52021));
        status = b.status;
    }

    // Queues a whole message as the peer would frame it, in one block.
    void queueMessage(int code, const std::string& payload) {
        incoming.push_back({code, "1*" + std::to_string(code) + "*" + payload, 0});
    }
};

}  // namespace tandrel::test
