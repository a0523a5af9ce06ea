#pragma once
// The clock of the program's own waits on the link: the silence limit of a
// copy nobody attends, the watch of the peer's lines, the phases of the
// cable test. The program runs them in real time; a test that counts tries
// and seconds puts a clock of its own in its place, so that a hundred
// retries take no real minutes. The port library's block waits keep their
// own real clock.

#include <chrono>
#include <thread>

namespace tandrel {

class LinkClock {
  public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~LinkClock() = default;
    virtual time_point now() = 0;
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

class RealLinkClock : public LinkClock {
  public:
    time_point now() override { return std::chrono::steady_clock::now(); }
    void sleepFor(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
};

}  // namespace tandrel
