#pragma once
// LinkBusy for the length of a scope: set on entry, put back as it was on
// exit, so that nested handlers never clear it under an outer one.

#include "app/core/app_state.h"

namespace tandrel {

class LinkBusyScope {
  public:
    explicit LinkBusyScope(AppState& state) : m_state(state), m_was(state.LinkBusy) {
        state.LinkBusy = true;
    }
    ~LinkBusyScope() { m_state.LinkBusy = m_was; }
    LinkBusyScope(const LinkBusyScope&) = delete;
    LinkBusyScope& operator=(const LinkBusyScope&) = delete;

  private:
    AppState& m_state;
    bool m_was;
};

}  // namespace tandrel
