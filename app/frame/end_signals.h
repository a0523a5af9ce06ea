#pragma once
// SIGINT, SIGTERM and SIGHUP delivered through the event loop, so that the
// program ends (or stops what it is doing) at a safe point: the next time
// pending events run. A terminal that closes, a service manager that stops
// the program and Ctrl+C all end it the same orderly way.

#include <functional>

namespace tandrel {

// While one of these lives, each of the three signals calls its `onSignal`
// from the event loop; the newest catcher of the process takes them. Once
// the last is gone the signals end the process again as they normally do.
// Needs a QCoreApplication.
class EndSignals {
  public:
    explicit EndSignals(std::function<void()> onSignal);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    void call() const;

  private:
    std::function<void()> m_onSignal;
};

}  // namespace tandrel
