#pragma once
// What the engine needs from the person at this program copy. The windows
// implement it; the headless copy (--serve) and the tests have their own
// implementations. No code behind this interface may block on the link.

#include <QString>
#include <string>

namespace tandrel {

enum class MsgButtons { Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Retry, Yes, No };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box; returns the button chosen.
    virtual MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon icon) = 0;

    // The slow-operation panel with its Stop and Continue buttons. Its buttons
    // act through AppState::stopRequested / continueRequested while pending
    // events run (processEvents).
    virtual void showSlowPanel() = 0;
    virtual void hideSlowPanel() = 0;
    virtual bool slowPanelShowing() const = 0;

    // A panel of the main window's status bar, repainted at once.
    virtual void setStatusText(int panel, const QString& text) = 0;

    // Lets pending window events run.
    virtual void processEvents() = 0;

    // SetMainReady: true enables the main window with the normal pointer,
    // false disables it with the hourglass pointer.
    virtual void setMainReady(bool ready) = 0;
    // The hourglass (true) or normal (false) mouse pointer, and the pair that
    // remembers and restores the pointer around a wait.
    virtual void setBusyPointer(bool busy) = 0;
    virtual bool busyPointer() const = 0;

    // Drive nodes of the two trees; letter is 'A'..'Z'.
    virtual void setRemoteDriveText(char letter, const QString& text) = 0;
    virtual void setLocalDriveText(char letter, const QString& text) = 0;
    virtual QString localDriveText(char letter) const = 0;
    // Whether the local tree's node of a drive has children: 1 or 0, or -1
    // when there is no tree to ask (the headless copy), and the caller asks
    // the file system instead.
    virtual int localDriveHasChildren(char letter) const = 0;

    // The executing side's view while the peer acts on it: empty both panes
    // (lists, path labels, tree selections, collapse drive nodes) and show the
    // Busy window for a second after the last order.
    virtual void resetPanes() = 0;
    virtual void showBusyWindow() = 0;

    // Windows that incoming orders open or close.
    virtual void closeNewUsersWindow() = 0;
    virtual void closeNoLinkWindow() = 0;
    // Order 10: the peer asks this copy to start (or restart) its connection search.
    virtual void connectionSearchRequested() = 0;
    // Order 34: the peer's connection info arrived; build the remote tree.
    virtual void peerConnected() = 0;
    // The path label of the local pane (lblLocalPath).
    virtual void setLocalPathLabel(const QString& path) = 0;
};

}  // namespace tandrel
