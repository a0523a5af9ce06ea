#include "app/ui/kit/window_prompts.h"

#include <QApplication>
#include <QWidget>

#include "app/ui/kit/message_box.h"

namespace tandrel {

WindowPrompts::WindowPrompts(AppState& state, QWidget* main) : m_state(state), m_main(main) {}

WindowPrompts::~WindowPrompts() {
    delete m_panel.data();
    setBusyPointer(false);
}

SlowPanel& WindowPrompts::slowPanel() {
    if (!m_panel) m_panel = new SlowPanel(m_state);
    return *m_panel;
}

QWidget* WindowPrompts::activeWindow() const {
    QWidget* active = QApplication::activeWindow();
    return active ? active : m_main.data();
}

MsgAnswer WindowPrompts::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                    MsgIcon icon) {
    // A question wants the normal pointer, whatever the work around it.
    const bool busy = m_busy;
    setBusyPointer(false);
    const MsgAnswer answer = showMessageBox(activeWindow(), text, title, buttons, icon);
    setBusyPointer(busy);
    return answer;
}

void WindowPrompts::showSlowPanel() {
    slowPanel().showOn(activeWindow());
}

void WindowPrompts::hideSlowPanel() {
    if (m_panel) m_panel->takeOff();
}

bool WindowPrompts::slowPanelShowing() const {
    return m_panel && m_panel->showing();
}

void WindowPrompts::processEvents() {
    QApplication::processEvents();
}

void WindowPrompts::setMainReady(bool ready) {
    if (m_main) m_main->setEnabled(ready);
    setBusyPointer(!ready);
}

void WindowPrompts::setBusyPointer(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace tandrel
