#pragma once
// One line on standard error for every order the serving copy carries out.

#include <string>

namespace tandrel {

struct AppState;

class OrderLog {
  public:
    explicit OrderLog(const AppState& state) : m_state(state) {}
    void order(int code, const std::string& payload);

  private:
    const AppState& m_state;
};

}  // namespace tandrel
