#pragma once
// The window `NoLink`: what a connection needs, with the help texts about
// the cable and other causes. While it is open the search window (and the
// About window) stand aside, off the screen to the left.

#include <QDialog>
#include <QPointer>

namespace tandrel {

struct AppState;

class NoLinkWindow : public QDialog {
    Q_OBJECT
  public:
    // `aside` are the windows that step aside while this one is open.
    NoLinkWindow(AppState& state, QWidget* main, const QList<QWidget*>& aside);
    ~NoLinkWindow() override;

  private:
    AppState& m_state;
    QList<QPair<QPointer<QWidget>, int>> m_aside;  // each window and its left
};

}  // namespace tandrel
