#include "app/link/order_listener.h"

#include "app/catalogue/frame_header.h"
#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/core/link_busy.h"
#include "app/link/framing.h"
#include "app/link/request_reply.h"
#include "app/link/silence_limit.h"

namespace tandrel {

namespace {

// A closing copy quiets its port by writing 24 and, a moment later, 0: a
// receive takes the two for the nibbles of a code of 8 and then runs out.
// No message has that code.
constexpr int ClosingLineCode = 24 & 0x0F;

// A copy nobody attends serves whoever asks next. A reply or a Corrupt that
// nobody takes for this long (a requester that is gone, or the sender of
// noise that was no order) is given up, so that the listener is back on the
// line within seconds instead of trying for minutes. A requester that
// waits for its reply takes it at the first try.
constexpr int UnattendedServingSeconds = 5;

bool isClosingLine(const ReceivedBlock& block) {
    return block.status == BlockTimedOut && block.code == ClosingLineCode;
}

}  // namespace

ReceivedOrder ReceiveOrder(AppState& state) {
    ReceivedOrder order;
    for (int64_t remaining = 0, first = 1;; first = 0) {
        const ReceivedBlock block = ReceiveBlock(state, OrderWait, state.PortBase);
        if (block.status == BlockDamaged) {
            order.code = first ? block.code : order.code;
            order.damaged = true;
            return order;
        }
        if (first && isClosingLine(block)) {
            order.peerClosed = true;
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
            // No real order comes near the ceiling: a count beyond it is damage.
            if (exceedsMessageCeiling(remaining, state.LinkMode)) {
                order.damaged = true;
                return order;
            }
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
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &OrderListener::tick);
    m_state.listener = this;
}

OrderListener::~OrderListener() {
    if (m_state.listener == this) m_state.listener = nullptr;
}

void OrderListener::setTimerEnabled(bool on) {
    m_on = on;
    if (on) {
        m_timer.start();
    } else {
        m_timer.stop();
        m_next.stop();
    }
}

bool OrderListener::guarded() const {
    return m_state.LinkBusy || m_state.LocalListMouseDown || m_state.RemoteListMouseDown ||
           m_state.TVDragScrollRunning || m_state.MenuOpen || m_state.cableTestRunning;
}

// Status bit 7 reads 1 while the peer's strobe is low: nothing has started,
// so there is nothing to wait for. The peer's first nibble waits up to 18
// ticks for our acknowledge, far longer than the 50 ms between ticks.
bool OrderListener::lineIsQuiet() {
    return (ReadPort(m_state, m_state.PortBase + 1) & 0x80) != 0;
}

void OrderListener::tick() {
    if (!m_on || guarded()) return;
    m_timer.stop();
    m_next.stop();
    {
        LinkBusyScope busy(m_state);
        const SilenceLimit limit(m_state,
                                 m_state.prompts().attended() ? 0 : UnattendedServingSeconds);
        // An order served between the exchanges of this side's own work
        // has a Stop of its own: it neither ends that work nor is ended by it.
        const StopScope order(m_state.work, StopScope::Nesting::Apart);
        // Right after an order the peer's next one is likely on its way, so
        // the receive waits for it; otherwise a quiet line ends the tick at once.
        const bool expecting = m_expectOrder;
        m_expectOrder = false;
        if (expecting || !lineIsQuiet()) serve(ReceiveOrder(m_state));
    }
    // Whatever the order did, the listener may have been switched off meanwhile.
    if (!m_on) return;
    m_timer.start();
    // A transfer is a long run of orders: take the next one as soon as the
    // pending window events have run, not a whole interval later.
    if (m_expectOrder) m_next.start();
}

void OrderListener::serve(const ReceivedOrder& order) {
    if (order.peerClosed) {
        // Not Connected, and look for the peer until it is back.
        m_state.views.requestConnectionSearch();
    } else if (order.damaged) {
        // The search's notices below Hello get no answer.
        if (order.code >= codeOf(MessageCode::Hello))
            PostMessageToPeer(m_state, codeOf(MessageCode::Corrupt), CorruptText);
    } else if (order.valid) {
        m_dispatch(order.code, order.text);
        ++m_served;
        m_expectOrder = true;
    }
}

}  // namespace tandrel
