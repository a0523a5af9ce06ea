/*
 * Lowers the no-answer limit for a scope; a limit of 0 counts as none, so any positive bound
 * replaces it.
 */
#include "app/link/silence_limit.h"

#include "app/core/app_state.h"

namespace tandrel {

SilenceLimit::SilenceLimit(AppState& state, int seconds)
    : m_state(state), m_was(state.NoAnswerSeconds) {
    if (seconds > 0 && (m_was == 0 || m_was > seconds)) state.NoAnswerSeconds = seconds;
}

SilenceLimit::~SilenceLimit() {
    m_state.NoAnswerSeconds = m_was;
}

}  // namespace tandrel
