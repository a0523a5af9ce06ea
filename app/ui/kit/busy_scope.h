#pragma once
// The busy state (the main window disabled, the hourglass) for the length
// of a scope. Scopes nest: only the outermost one gives the window back, so
// that a fill inside a tree's handler does not free the window while the
// handler still works. Disabling the window takes the keyboard focus from
// the view that had it; the outermost scope gives it back, so that the
// arrow keys go on moving through a tree that lists a folder at each step.

#include <QPointer>
#include <QWidget>

namespace tandrel {

struct AppState;

class BusyScope {
  public:
    explicit BusyScope(AppState& state);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    AppState& m_state;
    QPointer<QWidget> m_focus;
};

}  // namespace tandrel
