#pragma once
// What the views of this instance show, kept by the engine: the state of each
// drive node of both trees, the pane path labels and the status bar's
// panels. The engine changes it; the windows show it and hear of every
// change by signal. The engine never asks a view what it shows.
//
// The signals without state are what incoming orders ask of the windows
// (empty the panes, show the Busy window, close a window, restart the
// connection search, build the remote tree).

#include <map>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

namespace tandrel {

enum class Side { Local, Remote };

// The suffix a drive node's text carries after "(X)".
enum class DriveNodeState {
    Plain,        // "(C)"
    NotYetTried,  // "(A) Not Yet Tried": a removable or CD-ROM drive never read
    NotReady,     // "(A) Not Ready": the last attempt to read it failed
};

// One of the peer's drives, as its connection info describes it.
struct RemoteDrive {
    char letter = 0;
    int kind = 0;  // 4 removable, 5 fixed, 6 CD-ROM, 7 network
    bool hasSubfolders = false;
};

class ViewState : public QObject {
    Q_OBJECT
  public:
    // Drive nodes; letter is 'A'..'Z'. An unknown node reads Plain.
    void setDriveState(Side side, char letter, DriveNodeState state);
    DriveNodeState driveState(Side side, char letter) const;
    // The node's text: "(C)", "(A) Not Ready", "(A) Not Yet Tried".
    QString driveText(Side side, char letter) const;

    // Whether the local tree's node of a drive has children, once the tree
    // has loaded it; empty before (the file system is asked then).
    void setLocalDriveHasChildren(char letter, bool hasChildren);
    std::optional<bool> localDriveHasChildren(char letter) const;

    // The remote tree's drive level: the peer's drives from its connection
    // info, set at every connection (the remote tree is rebuilt from them).
    // Removable and CD-ROM drives start NotYetTried, the others Plain.
    void setRemoteDrives(std::vector<RemoteDrive> drives);
    const std::vector<RemoteDrive>& remoteDrives() const { return m_remoteDrives; }

    // lblLocalPath and lblRemotePath: the folder whose files each pane shows.
    void setPathLabel(Side side, const QString& path);
    QString pathLabel(Side side) const;

    // A panel of the main window's status bar; the view repaints it at once.
    // The window shows MessagePanel, the one the search, the listings and the
    // link's retries write to.
    static constexpr int MessagePanel = 2;
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    // Whether a peer is connected: set when the handshake is done, cleared
    // when a search for the peer starts again. The window's title shows it.
    void setPeerLinked(bool linked);
    bool peerLinked() const { return m_peerLinked; }

    // The peer started acting on this PC: both path labels are emptied and
    // the views clear their lists and tree selections and collapse the drive
    // nodes, so that they never show folders the peer may be changing.
    void resetPanes();

    // Announcements for the windows.
    void announcePeerAtWork() { emit peerAtWork(); }
    void requestCloseNewUsers() { emit closeNewUsersRequested(); }
    void requestCloseNoLink() { emit closeNoLinkRequested(); }
    void requestConnectionSearch() { emit connectionSearchRequested(); }
    void announcePeerConnected() { emit peerConnected(); }
    void announcePeerAskedForConnection() { emit peerAskedForConnection(); }
    // The saved remote folder (remoteFolderToOpen) opens now, inside the
    // handshake that asked for it: the side that asks opens it before its
    // 34, while the peer still answers, so that the two never ask at once.
    void requestOpenRemoteFolder() { emit openRemoteFolderRequested(); }
    // A new search: the remote path label is emptied and the views empty the
    // remote tree and list until the peer is found again.
    void clearRemoteSide();
    void requestProgramEnd() { emit programEndRequested(); }
    // The About window: a splash at every start of the search (the window
    // knows whether the person opened it from the menu and keeps it then),
    // closed once the two instances know each other.
    void requestAboutSplash() { emit aboutSplashRequested(); }
    void requestCloseAbout() { emit closeAboutRequested(); }

  signals:
    void driveNodeChanged(Side side, char letter);
    void remoteDrivesChanged();
    void pathLabelChanged(Side side, const QString& path);
    void statusTextChanged(int panel, const QString& text);
    void peerLinkedChanged(bool linked);
    void panesReset();
    // An order is being served: the Busy window shows until a second after
    // the last one.
    void peerAtWork();
    void closeNewUsersRequested();
    void closeNoLinkRequested();
    // Order 10: the peer asks this instance to start (or restart) its search.
    void connectionSearchRequested();
    // Order 34: the peer's connection info arrived; build the remote tree.
    void peerConnected();
    void remoteSideCleared();
    // Order 32: the peer runs the handshake and asked for this side's info.
    void peerAskedForConnection();
    void openRemoteFolderRequested();
    // The program must end (the peer runs a version that cannot work with ours).
    void programEndRequested();
    void aboutSplashRequested();
    void closeAboutRequested();

  private:
    std::map<char, DriveNodeState> m_drives[2];
    std::map<char, bool> m_localChildren;
    std::vector<RemoteDrive> m_remoteDrives;
    QString m_pathLabels[2];
    std::map<int, QString> m_statusTexts;
    bool m_peerLinked = false;
};

}  // namespace tandrel
