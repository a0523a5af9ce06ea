#pragma once
// The state that every part of one program instance shares. One object per copy;
// code reaches it by reference, so that two instances can live in one process.
// Members that stand for the program's named globals keep those names.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "app/core/headless_prompts.h"
#include "app/core/link_clock.h"
#include "app/core/program_clipboard.h"
#include "app/core/running_work.h"
#include "app/core/transfer_file_handle.h"
#include "app/core/transfer_session_state.h"
#include "app/core/view_state.h"
#include "platform/code_page.h"
#include "platform/drive_map.h"

namespace tandrel {

class PortLink;
class OrderListener;

// The text buffer through which every block passes to and from the port
// library: 52021 bytes in the link's code page.
struct BlockBuffer {
    static constexpr int Capacity = 52021;
    std::array<char, Capacity> bytes{};
    // Fills the buffer with blanks.
    void blank() { bytes.fill(' '); }
    // Copies a piece in and blanks the rest.
    void assign(const char* data, int length);
    // `count` characters from position `first` (1-based), as a string.
    std::string mid(int first, int count) const;
};

struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    static constexpr const char* ProgramVersion = "5.04";
    static constexpr int LocalMode = 32;

    // Where settings, log, port table and language files live.
    QString programFolder;
    // The Windows folder whose Win.Ini names the system language; empty on a
    // machine without one (the language then follows the locale).
    QString WindowsFolder;

    // The link.
    int32_t NtPlatform = -1;  // a protected system: ports go through the driver path
    int32_t PortBase = 0x378;
    // The ports the connection search tries, in order (0x378, 0x278, 0x3BC,
    // then those of the port table).
    std::vector<int32_t> PortList;
    // This side finished the cable test first and runs the handshake.
    bool HandshakeFirst = false;
    int LinkMode = 32;
    BlockBuffer blockBuffer;

    // Flags that coordinate the parts of the program.
    bool LinkBusy = false;
    // The Stop of the work that runs (StopRequested is its query).
    RunningWork work;
    bool ContinueRequested = false;
    bool SearchingForPeer = false;
    bool PanesResetByPeer = false;
    bool LocalListMouseDown = false;
    bool RemoteListMouseDown = false;
    bool TVDragScrollRunning = false;  // tmrTVDragScroll is running
    bool MenuOpen = false;             // a drop-down menu of the main window is open
    // The cable test, its settling second or its announcement is under
    // way: the line is the search's, and the order listener stays off it,
    // whoever switches its timer on meanwhile.
    bool cableTestRunning = false;

    // Drives: two characters per drive, the letter and the kind digit.
    std::string LocalDriveList;
    std::string RemoteDriveList;
    std::string RemoteVersion;
    std::string SavedRemotePath = "Drives";

    // What incoming orders recorded for the windows to act on.
    bool searchRestartWanted = false;  // order 10 arrived
    std::string peerConnectionInfo;    // the payload of the last order 34
    std::string remoteFolderToOpen;    // SavedRemotePath, once the peer confirmed it
    bool peerVersionCompatible = true;
    // The peer's connection info offered file digests (orders 90 and 92):
    // every file between us is checked end to end.
    bool peerChecksFiles = false;
    // With a peer that cannot check files, each one is read back from the
    // peer and compared (Tandrel.Ini "Verify By Reading Back", off: it
    // doubles the time of every transfer).
    bool verifyByReadingBack = false;
    // Blocks that arrived damaged, on either side, and were sent again.
    uint64_t damagedBlocksResent = 0;

    std::string LanguageCode = "ENU";

    // The transfer session that runs, or the last one.
    TransferSessionState transfer;

    // The program's own clipboard and the hidden folder list of a subtree walk.
    ProgramClipboard lstClipBoard;
    std::vector<std::string> lstSubTree;

    // ---- Files as the peer sees them (file-system services, transfer file) ----
    // The drive letters and their native folders, and the link's code page;
    // loadDriveSettings() fills both from Tandrel.Ini.
    DriveMap driveMap;
    CodePage codePage;
    // Where the transfer file records its temporary files (start-up puts it
    // into the program folder). Declared first: the transfer file's end
    // still writes to it.
    PartFileJournal partFileJournal;
    // The one open transfer file, and what the peer's orders said about it.
    TransferFile TransferFileHandle;
    PeerFile PeerFileState;
    // The local folder last listed; DriveReady puts it back into the local
    // path label once a drive that was not ready can be read again.
    std::string LastLocalListPath;
    // ---- end of the file-system block ----

    // A copy that nobody attends gives up on a silent peer after this many
    // seconds; 0 leaves it to the retry counts and the person at the windows.
    int NoAnswerSeconds = 0;

    // What the views show; the windows follow it by signal.
    ViewState views;

    // The person at this instance: the windows' prompts once they exist, the
    // headless ones until then (never absent). `prompts` is owned elsewhere.
    UserPrompts& prompts() { return m_prompts ? *m_prompts : m_headless; }
    void setPrompts(UserPrompts* prompts) { m_prompts = prompts; }

    // Collaborators, owned elsewhere.
    PortLink* link = nullptr;
    OrderListener* listener = nullptr;

    // The clock of the request layer's waits: real time unless a test set
    // one of its own (owned elsewhere).
    LinkClock& clock() { return m_clock ? *m_clock : m_realClock; }
    void setClock(LinkClock* clock) { m_clock = clock; }

  private:
    HeadlessPrompts m_headless;
    UserPrompts* m_prompts = nullptr;
    RealLinkClock m_realClock;
    LinkClock* m_clock = nullptr;
};

}  // namespace tandrel
