#pragma once
// The work that runs on one program instance, as far as a Stop is concerned:
// the token that the Stop button, Esc and a closing window end, and that
// the loops of the link poll. Each piece of work opens a StopScope where it
// starts, so that no Stop outlives the work it was pressed for.

#include "app/core/stop_token.h"

namespace tandrel {

class RunningWork {
  public:
    // The innermost work that runs was stopped; when none runs, the last
    // one that ran on its own was (its caller reads how it ended).
    bool StopRequested() const { return m_token.StopRequested(); }
    // Ends the innermost work that runs, and with it the work around it.
    void requestStop() const { m_token.requestStop(); }
    const StopToken& token() const { return m_token; }

  private:
    friend class StopScope;
    StopToken m_token;
    bool m_open = false;
};

// One piece of work, from its start to its end: it runs on a fresh token.
// Inside other work its Stop ends that work too, unless it runs Apart (a
// Stop of it is for it alone: one pass of a folder sync, the listing
// refreshed after a stopped session, an order served meanwhile). Work that
// Joins the work that runs shares its token: a session whose window opened
// it, so that a Stop pressed before the first file is not lost. When it
// ends, the outer work's token is the running one again; with no outer
// work, its own token stays, so that the code that started it can read
// whether it was stopped until the next piece of work starts.
class StopScope {
  public:
    enum class Nesting { Inside, Apart, Joined };
    explicit StopScope(RunningWork& work, Nesting nesting = Nesting::Inside);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

    const StopToken& token() const { return m_token; }
    bool StopRequested() const { return m_token.StopRequested(); }

  private:
    RunningWork& m_work;
    StopToken m_outer;
    bool m_outerOpen;
    StopToken m_token;
};

}  // namespace tandrel
