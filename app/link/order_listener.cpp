#include "app/link/order_listener.h"

#include "app/core/app_state.h"
#include "app/catalogue/frame_header.h"
#include "app/link/framing.h"
#include "app/link/request_reply.h"
#include "app/catalogue/message_catalogue.h"

namespace tandrel {

ReceivedOrder ReceiveOrder(AppState& state) {
    ReceivedOrder order;
    for (int64_t remaining = 0, first = 1;; first = 0) {
        const ReceivedBlock block = ReceiveBlock(state, OrderWait, state.PortBase);
        if (block.status == BlockDamaged) {
            order.code = first ? block.code : order.code;
            order.damaged = true;
            return order;
        }
        if (block.status != BlockOk || block.code == 0) return order;
        std::string_view text = block.text;
        if (first) {
            const FrameHeader header = readFrameHeader(text);
            if (!header.valid) return order;
            order.code = header.code;
            remaining = header.blocks;
            text = header.payload;
        }
        const OrderCheck check = IsValidOrder(order.code, text);
        if (!check.valid) return order;
        order.text += check.payload;
        if (remaining <= 1) {
            order.valid = true;
            return order;
        }
        --remaining;
    }
}

OrderListener::OrderListener(AppState& state, Dispatcher dispatcher, QObject* parent)
    : QObject(parent), m_state(state), m_dispatch(std::move(dispatcher)) {
    m_timer.setObjectName(QStringLiteral("tmrWaitForOrders"));
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &OrderListener::tick);
    m_state.listener = this;
}

OrderListener::~OrderListener() {
    if (m_state.listener == this) m_state.listener = nullptr;
}

void OrderListener::setTimerEnabled(bool on) {
    if (on) {
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

bool OrderListener::guarded() const {
    return m_state.LinkBusy || m_state.LocalListMouseDown || m_state.RemoteListMouseDown ||
           m_state.TVDragScrollRunning || m_state.MenuOpen;
}

// Status bit 7 reads 1 while the peer's strobe is low: nothing has started,
// so there is nothing to wait for. The peer's first nibble waits up to 18
// ticks for our acknowledge, far longer than the 50 ms between ticks.
bool OrderListener::lineIsQuiet() {
    return (ReadPort(m_state, m_state.PortBase + 1) & 0x80) != 0;
}

void OrderListener::tick() {
    if (guarded()) return;
    m_timer.stop();
    m_state.LinkBusy = true;
    m_state.StopRequested = false;
    // Right after an order the peer's next one is likely on its way, so the
    // receive waits for it; otherwise a quiet line ends the tick at once.
    const bool expecting = m_expectOrder;
    m_expectOrder = false;
    if (expecting || !lineIsQuiet()) {
        const ReceivedOrder order = ReceiveOrder(m_state);
        if (order.damaged) {
            if (order.code >= 32) PostMessageToPeer(m_state, 21, "Corrupt");
        } else if (order.valid) {
            m_dispatch(order.code, order.text);
            ++m_served;
            m_expectOrder = true;
        }
    }
    m_timer.start();
    m_state.LinkBusy = false;
    // A transfer is a long run of orders: take the next one as soon as the
    // pending window events have run, not a whole interval later.
    if (m_expectOrder) QTimer::singleShot(0, this, &OrderListener::tick);
}

}  // namespace tandrel
