/*
 * Each session remembers whether the listener's timer was running, so a nested session leaves it
 * off for the outer one to restore.
 */
#include "app/link/link_session.h"

#include "app/link/order_listener.h"

namespace tandrel {

LinkSession::LinkSession(AppState& state) : m_busy(state), m_state(state) {
    if (OrderListener* listener = state.listener) {
        m_listenerWasOn = listener->timerEnabled();
        listener->setTimerEnabled(false);
    }
}

LinkSession::~LinkSession() {
    if (m_listenerWasOn && m_state.listener) m_state.listener->setTimerEnabled(true);
}

}  // namespace tandrel
