#pragma once
// A clock for the request layer's waits that moves only when the program
// waits: a sleep advances it at once, and a scripted link advances it by
// the time a failed block would have taken on a cable. Counting a hundred
// retries then takes no real minutes.

#include "app/core/link_clock.h"

namespace tandrel::test {

class VirtualClock : public LinkClock {
  public:
    time_point now() override { return m_now; }
    void sleepFor(std::chrono::milliseconds duration) override { m_now += duration; }
    void advance(std::chrono::milliseconds duration) { m_now += duration; }

  private:
    time_point m_now{};
};

}  // namespace tandrel::test
