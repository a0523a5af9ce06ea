#pragma once
// The order listener: a 50 ms timer that, whenever this side is idle, takes
// an order from the peer, checks it and hands it to the dispatcher.

#include <functional>
#include <string>

#include <QObject>
#include <QTimer>

namespace tandrel {

struct AppState;

struct ReceivedOrder {
    int code = 0;
    std::string text;
    bool damaged = false;
    bool valid = false;
    // What a closing copy leaves on the line (its data lines at 24, then
    // quiet) arrived in place of an order: the peer has ended.
    bool peerClosed = false;
};

// Receives one order of one or more blocks (wait 4 for every block).
ReceivedOrder ReceiveOrder(AppState& state);

class OrderListener : public QObject {
    Q_OBJECT
  public:
    using Dispatcher = std::function<void(int code, const std::string& text)>;

    OrderListener(AppState& state, Dispatcher dispatcher, QObject* parent = nullptr);
    ~OrderListener() override;

    // tmrWaitForOrders on or off. Off also cancels a tick that was due
    // right after an order, and a tick that fires while off does nothing.
    void setTimerEnabled(bool on);
    bool timerEnabled() const { return m_on; }

    // One tick of tmrWaitForOrders.
    void tick();

    // Orders served since the listener was made (for the log and tests).
    long ordersServed() const { return m_served; }

  private:
    bool guarded() const;
    bool lineIsQuiet();
    void serve(const ReceivedOrder& order);

    AppState& m_state;
    Dispatcher m_dispatch;
    QTimer m_timer;  // every 50 ms
    // After an order the next is likely on its way: the next tick comes as
    // soon as pending events have run. A member, so that it can be stopped.
    QTimer m_next;
    bool m_on = false;
    long m_served = 0;
    bool m_expectOrder = false;
};

}  // namespace tandrel
