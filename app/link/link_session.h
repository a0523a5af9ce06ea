#pragma once
// A user's exchange with the peer owns the link for its whole length: a
// request, or a transfer of many. LinkBusy is set and the order listener is
// off; both are put back as they were at the end, so exchanges may nest.

#include "app/core/link_busy.h"

namespace tandrel {

struct AppState;

class LinkSession {
  public:
    explicit LinkSession(AppState& state);
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

  private:
    LinkBusyScope m_busy;
    AppState& m_state;
    bool m_listenerWasOn = false;
};

}  // namespace tandrel
