#pragma once
// The program's own tooltips, one engine per program instance (its main window
// holds it and hands it to the windows that show tips): a control of a
// form that shows tips arms the check as the pointer moves over it
// (StartToolTip); after a second at rest tmrTipOn shows the tip above the
// control, and tmrTipOff watches the pointer every 100 ms, hiding the tip as
// soon as it leaves the control and giving context help when F1 was pressed
// over a folder tree. Actions hide the tip at once (HideToolTip).

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAction;
class QWidget;

namespace tandrel {

struct AppState;

class ToolTips : public QObject {
    Q_OBJECT
  public:
    // PendingHelpKey after F1: the key's code.
    static constexpr int HelpKey = 112;

    explicit ToolTips(AppState& state);

    // The control (and a list's or tree's viewport) starts the check when
    // the pointer moves over it; the window system's own tips stay off.
    void watch(QWidget* control);
    // The check mark of "Disable ToolTips", read whenever a tip is due.
    void setDisableSwitch(QAction* item);

    // StartToolTip and HideToolTip.
    void start(QWidget* control);
    void hide();
    // F1 in the main window `window`.
    void helpKeyPressed(QWidget* window);

    // TipControl and PendingHelpKey.
    QWidget* tipControl() const { return m_tipControl; }
    int pendingHelpKey() const { return m_pendingHelpKey; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showTip();
    void watchPointer();
    bool movedThePointer(QPoint global);
    void contextHelp(QWidget* control);
    QWidget* watchedUnderPointer(const QWidget* window) const;

    AppState& m_state;
    QTimer* m_tipOn = nullptr;
    QTimer* m_tipOff = nullptr;
    QPointer<QWidget> m_tipControl;
    // The form whose tip shows.
    QPointer<QWidget> m_tipForm;
    int m_pendingHelpKey = 0;
    // Where the last move that counted left the pointer (movedThePointer).
    QPoint m_lastMove{-1, -1};
    QPointer<QAction> m_disableSwitch;
    QList<QPointer<QWidget>> m_watched;
};

// The text of the control's tip in the language in use; empty for none.
QString toolTipText(const AppState& state, const QWidget* control);

}  // namespace tandrel
