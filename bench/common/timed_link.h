#pragma once
// The port library with a clock on its block calls, for an instance in this
// process. Single receives are kept only while a reply is being timed, so
// that a long transfer does not grow this process's memory.

#include <cstdint>
#include <string>
#include <vector>

#include "app/link/port_link.h"
#include "reply_timing.h"

namespace tandrel {
struct AppState;
}

namespace tandrel::bench {

// Time spent inside the port library's block calls so far.
struct LinkTimes {
    double sendSeconds = 0;
    double receiveSeconds = 0;
};

class TimedLink : public PortLink {
  public:
    explicit TimedLink(PortLink& library) : m_library(library) {}

    int32_t inp32(int32_t port, int32_t driverFlag) override;
    void out32(int32_t port, int32_t value, int32_t driverFlag) override;
    int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port) override;
    void receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port, int32_t& status) override;
    int openPort(int32_t port, int32_t driverFlag, std::string& message) override;

    const LinkTimes& times() const { return m_times; }

    // One order of `state`, whose link this is, and its reply, with the
    // blocks of the reply timed.
    ReplyTiming request(AppState& state, int code, const std::string& payload);

  private:
    struct Received {
        int32_t length;
        int32_t status;
        double seconds;
    };

    PortLink& m_library;
    LinkTimes m_times;
    bool m_recording = false;
    std::vector<Received> m_received;
};

}  // namespace tandrel::bench
