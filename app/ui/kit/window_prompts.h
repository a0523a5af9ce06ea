#pragma once
// The prompts of a copy with windows: message boxes over the active window,
// the slow panel, the main window's busy state and the hourglass.

#include <QPointer>

#include "app/core/user_prompts.h"
#include "app/ui/kit/slow_panel.h"

class QWidget;

namespace tandrel {

struct AppState;

class WindowPrompts : public UserPrompts {
  public:
    // `main` is the main window, which setMainReady enables and disables.
    WindowPrompts(AppState& state, QWidget* main);
    ~WindowPrompts() override;

    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override;
    void showSlowPanel() override;
    void hideSlowPanel() override;
    bool slowPanelShowing() const override;
    void processEvents() override;
    void setMainReady(bool ready) override;
    void setBusyPointer(bool busy) override;
    bool busyPointer() const override { return m_busy; }

    // The panel, made when first needed. While it shows it is a child of
    // the window it sits on, which may take it along when it closes.
    SlowPanel& slowPanel();

  private:
    // The window a box or the panel belongs on: the active one, else the main.
    QWidget* activeWindow() const;

    AppState& m_state;
    QPointer<QWidget> m_main;
    QPointer<SlowPanel> m_panel;
    bool m_busy = false;
};

}  // namespace tandrel
