#pragma once
// A bound on how long the exchanges of one scope wait on a silent peer
// (NoAnswerSeconds); the limit in force before comes back when the scope
// ends. A tighter limit already in force stays.

namespace tandrel {

struct AppState;

class SilenceLimit {
  public:
    // 0 seconds: no bound of its own.
    SilenceLimit(AppState& state, int seconds);
    ~SilenceLimit();
    SilenceLimit(const SilenceLimit&) = delete;
    SilenceLimit& operator=(const SilenceLimit&) = delete;

  private:
    AppState& m_state;
    int m_was;
};

}  // namespace tandrel
