/*
 * Stands between the program and its port library, passing every call on and adding up the time
 * spent in block transfers. request() turns on the recording, lets RemoteRequest() run the
 * exchange, and works out the reply's timing from the blocks that receiveBlock32() noted
 * meanwhile.
 */
#include "timed_link.h"

#include "app/core/app_state.h"
#include "app/link/framing.h"
#include "app/link/request_reply.h"
#include "bench_clock.h"

namespace tandrel::bench {

int32_t TimedLink::inp32(int32_t port, int32_t driverFlag) {
    return m_library.inp32(port, driverFlag);
}

void TimedLink::out32(int32_t port, int32_t value, int32_t driverFlag) {
    m_library.out32(port, value, driverFlag);
}

int16_t TimedLink::sendBlock32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                               int32_t timeout, int32_t port) {
    const Clock::time_point start = Clock::now();
    const int16_t status = m_library.sendBlock32(code, length, text, driverFlag, timeout, port);
    m_times.sendSeconds += since(start);
    return status;
}

void TimedLink::receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t driverFlag,
                               int32_t timeout, int32_t port, int32_t& status) {
    const Clock::time_point start = Clock::now();
    m_library.receiveBlock32(code, length, text, driverFlag, timeout, port, status);
    const double seconds = since(start);
    m_times.receiveSeconds += seconds;
    // The times above are summed for every block, but single blocks are kept only while request()
    // runs.
    if (m_recording) m_received.push_back({length, status, seconds});
}

int TimedLink::openPort(int32_t port, int32_t driverFlag, std::string& message) {
    return m_library.openPort(port, driverFlag, message);
}

// The first block waited for the peer's work; the full ones after it
// followed it on the line.
ReplyTiming TimedLink::request(AppState& state, int code, const std::string& payload) {
    m_received.clear();
    m_recording = true;
    const RemoteReply reply = RemoteRequest(state, code, payload);
    m_recording = false;
    const std::vector<Received> blocks = std::move(m_received);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    m_received.clear();
    ReplyTiming timing;
    timing.textBytes = reply.text.size();
    timing.blocks = int(blocks.size());
    // A reply without a recorded block does not count as ok, even if the order itself succeeded.
    timing.ok = reply.ok() && !blocks.empty();
    const int full = blockCapacity(state.LinkMode);
    double bytes = 0, seconds = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // A block that needed a second try says nothing of the line.
        if (blocks[i].status != BlockOk) timing.ok = false;
        // Of blocks of full, full and 300 bytes only the second counts: the first includes the
        // wait, and the last is short.
        if (i == 0 || blocks[i].length != full) continue;
        bytes += blocks[i].length;
        seconds += blocks[i].seconds;
    }
    // A reply of one block leaves `seconds` at 0, so the rate keeps its 0 and nothing is divided
    // by zero.
    if (timing.ok && seconds > 0) timing.fullBlockRate = bytes / seconds;
    return timing;
}

}  // namespace tandrel::bench
