#pragma once
// What the engine asks of the person at this program instance, and waits for:
// message boxes, the slow-operation panel, letting pending window events
// run, the busy state of the main window. The windows implement it; a copy
// without windows has a headless implementation, and tests script one.
//
// What the views show (drive nodes, path labels, status texts) is not asked
// here: the engine keeps it in ViewState and tells the views by signals.

#include <QString>

namespace tandrel {

enum class MsgButtons { Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Retry, Yes, No };

class UserPrompts {
  public:
    virtual ~UserPrompts() = default;

    // A modal message box; returns the button chosen.
    virtual MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon icon) = 0;

    // The slow-operation panel with its Stop and Continue buttons. Its buttons
    // act through AppState::work (its Stop) / ContinueRequested while pending
    // events run (processEvents).
    virtual void showSlowPanel() = 0;
    virtual void hideSlowPanel() = 0;
    virtual bool slowPanelShowing() const = 0;

    // Lets pending window events run.
    virtual void processEvents() = 0;

    // setMainReadyFlag: true enables the main window with the normal pointer,
    // false disables it with the hourglass pointer.
    virtual void setMainReady(bool ready) = 0;
    // The hourglass (true) or normal (false) mouse pointer, and the pair that
    // remembers and restores the pointer around a wait.
    virtual void setBusyPointer(bool busy) = 0;
    virtual bool busyPointer() const = 0;

    // Whether a person is there to press Stop. A copy nobody attends gives up
    // on its own where a person would be left to decide.
    virtual bool attended() const { return true; }
};

}  // namespace tandrel
