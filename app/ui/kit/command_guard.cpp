/*
 * Two flags decide whether a command may start, the guard's own and the shared LinkBusy; an
 * entered scope sets both and a refused one touches neither.
 */
#include "app/ui/kit/command_guard.h"

#include "app/core/app_state.h"

namespace tandrel {

bool CommandGuard::idle() const {
    return !m_running && !m_state.LinkBusy;
}

CommandGuard::Scope::Scope(CommandGuard& guard) : m_guard(guard), m_entered(guard.idle()) {
    if (!m_entered) return;
    m_guard.m_running = true;
    m_guard.m_state.LinkBusy = true;
}

CommandGuard::Scope::~Scope() {
    if (!m_entered) return;
    m_guard.m_state.LinkBusy = false;
    m_guard.m_running = false;
}

}  // namespace tandrel
