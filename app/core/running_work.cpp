/*
 * Swaps a token into RunningWork for the length of a scope and puts the outer one back afterwards,
 * so nested scopes must end in reverse order.
 */
#include "app/core/running_work.h"

namespace tandrel {

namespace {

StopToken tokenFor(const RunningWork& work, bool open, StopScope::Nesting nesting) {
    if (!open || nesting == StopScope::Nesting::Apart) return StopToken();
    return nesting == StopScope::Nesting::Joined ? work.token() : work.token().inner();
}

}  // namespace

StopScope::StopScope(RunningWork& work, Nesting nesting)
    : m_work(work),
      m_outer(work.m_token),
      m_outerOpen(work.m_open),
      m_token(tokenFor(work, work.m_open, nesting)) {
    work.m_token = m_token;
    work.m_open = true;
}

// Without outer work, the ended token stays readable.
StopScope::~StopScope() {
    if (m_outerOpen) m_work.m_token = m_outer;
    m_work.m_open = m_outerOpen;
}

}  // namespace tandrel
