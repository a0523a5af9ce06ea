/*
 * Drives the program's own copy and sync code inside the benchmark process, without windows,
 * against a serving instance. An Engine holds the program state, the instance and the panes; start
 * creates it, and the other calls need it. Whole copies and syncs run through panes that time
 * listings and session ends, while the bare calls send the single requests and files directly. All
 * of them share the one state, so the counters and waits read afterwards depend on which operation
 * ran last.
 */
#include "folder_acting.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/catalogue/command_payloads.h"
#include "app/catalogue/message_codes.h"
#include "app/core/app_state.h"
#include "app/files/file_changes.h"
#include "app/files/file_queries.h"
#include "app/files/path_names.h"
#include "app/frame/command_line.h"
#include "app/frame/startup.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"
#include "app/transfer/folder_copy.h"
#include "app/transfer/folder_sync.h"
#include "app/transfer/listing_panes.h"
#include "app/transfer/remote_file_info.h"
#include "app/transfer/transfer_log.h"
#include "bench_clock.h"
#include "copy_result_text.h"

namespace tandrel::bench {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The panes of an instance without windows, with a clock on each listing and on
// the wait at each session's end. A session's last act before that wait is
// its status text, so the wait is measured from there to its return.
class TimedPanes : public ListingPanes {
  public:
    // Listens to the status text for as long as the panes live; each change moves the mark from
    // which a session's closing wait is measured.
    explicit TimedPanes(AppState& state) : ListingPanes(state) {
        m_status = QObject::connect(&state.views, &ViewState::statusTextChanged,
                                    [this](int, const QString&) { m_lastStatus = Clock::now(); });
    }
    // The slot captures this object and the state outlives it, so the connection must go first.
    ~TimedPanes() override { QObject::disconnect(m_status); }
    TimedPanes(const TimedPanes&) = delete;
    TimedPanes& operator=(const TimedPanes&) = delete;

    // Keeps the time of the latest listing on each side, whether or not it succeeded.
    bool showFolder(Side side, const QString& folder, bool force) override {
        const Clock::time_point start = Clock::now();
        const bool shown = ListingPanes::showFolder(side, folder, force);
        (side == Side::Local ? m_localListing : m_remoteListing) = since(start);
        return shown;
    }

    SessionResult runSession(SessionRequest request, const std::vector<int>& rows,
                             TransferLog& log) override {
        // Cleared so that a session without any status text adds no wait, rather than one measured
        // from an earlier session's text. Such a session still counts in the number of sessions.
        m_lastStatus = {};
        const SessionResult result = ListingPanes::runSession(std::move(request), rows, log);
        ++m_waits.sessions;
        if (m_lastStatus != Clock::time_point{}) m_waits.seconds += since(m_lastStatus);
        return result;
    }

    const SessionWaits& waits() const { return m_waits; }
    double localListing() const { return m_localListing; }
    double remoteListing() const { return m_remoteListing; }

  private:
    QMetaObject::Connection m_status;
    Clock::time_point m_lastStatus;
    SessionWaits m_waits;
    double m_localListing = 0;
    double m_remoteListing = 0;
};

// TransferSubs while a copy runs: the benchmark's hook before each folder.
class FolderHook : public FolderCopyDisplay {
  public:
    // Stores references to the plan and the callback, so both must live until the copy has
    // returned.
    FolderHook(AppState& state, const FolderCopyPlan& plan, const BeforeFolder& before)
        : m_state(state), m_plan(plan), m_before(before) {}
    void showFolderNumber(int number) override {
        // Folder numbers start at 1 and the work list at 0, so number 1 reads the first entry.
        const QString& source = m_plan.work[size_t(number) - 1].source;
        // This method returns nothing, so a false from the callback reaches the copy as a stop
        // request on the state. Without a callback the copy just goes on.
        if (m_before && !m_before(number, source.toStdString())) m_state.work.requestStop();
    }

  private:
    AppState& m_state;
    const FolderCopyPlan& m_plan;
    const BeforeFolder& m_before;
};

// Takes the sync's progress reports and drops them, since there is no window to show them.
class NoSyncDisplay : public SyncDisplay {
  public:
    void showAction(const QString&) override {}
    void showDirection(int) override {}
};

}  // namespace

// The state stands first because the other two are built on it; members are destroyed in reverse
// order, so it also outlasts them.
struct FolderActing::Engine {
    Engine() : instance(state), panes(state) {}

    AppState state;
    ProgramInstance instance;
    TimedPanes panes;
};

FolderActing::FolderActing() = default;
// Defined here, where Engine is a complete type, which destroying the object held by the pointer
// requires.
FolderActing::~FolderActing() = default;

// Each call makes a new Engine, so counters and waits start afresh. False comes with a bad command
// line or when the instance does not start.
bool FolderActing::start(const std::string& programFolder, const std::string& cable,
                         std::string& error) {
    m_engine = std::make_unique<Engine>();
    AppState& state = m_engine->state;
    // Nobody is here to press Stop: a silent peer ends the run.
    state.NoAnswerSeconds = 30;
    const CommandLine options = parseCommandLine(
        {QStringLiteral("folder_bench"), QStringLiteral("--no-search"), QStringLiteral("--folder"),
         qs(programFolder), QStringLiteral("--cable"), qs(cable)});
    if (!options.error.empty()) {
        error = options.error;
        return false;
    }
    // It only acts on the serving instance, as tdclient does, and holds no folder.
    StartSteps steps;
    steps.program = "folder_bench";
    steps.holdsFolder = false;
    return m_engine->instance.start(options, steps, error);
}

TreeCopy FolderActing::copyTree(bool send, const std::string& source,
                                const std::string& destination, const BeforeFolder& before) {
    AppState& state = m_engine->state;
    TreeCopy copy;
    FolderCopyRequest request;
    request.send = send;
    request.source = qs(source);
    request.destination = qs(destination);
    // Nobody is there to answer a question about overwriting, so none may be asked.
    request.confirmOverwrite = false;
    FolderCopyPlan plan;
    const Clock::time_point start = Clock::now();
    // The checks and the walk through the source happen in here and fill the plan, so their time
    // is walkSeconds and the copy itself starts later.
    if (!prepareFolderCopy(state, request, plan)) {
        copy.error = "the copy did not start (a box above says why)";
        return copy;
    }
    copy.walkSeconds = since(start);
    copy.folders = int(plan.work.size());
    copy.files = state.transfer.FilesToTransfer;
    FolderHook hook(state, plan, before);
    TransferLog log(state);
    const FolderCopyResult result = runFolderCopy(state, hook, m_engine->panes, log, request, plan);
    // New files and overwritten ones are counted apart by the program; together they are the files
    // copied.
    copy.copied = state.transfer.TransferCount + state.transfer.OverwriteCount;
    copy.complete = result.complete;
    if (!result.complete) {
        // A stop is named before a cancel when both are set, and the panes' last error is added
        // when there is one.
        copy.error = result.stopped ? "stopped" : result.cancelled ? "cancelled" : "incomplete";
        if (!m_engine->panes.lastError().isEmpty())
            copy.error += ": " + m_engine->panes.lastError().toStdString();
    }
    return copy;
}

// Totals since start; a caller that wants one copy's share takes the difference of two readings.
SessionWaits FolderActing::waits() const {
    return m_engine->panes.waits();
}

// Makes the remote folder, then for each name asks whether the file is there and sends it. The
// first failure ends the call with its text in `error` and leaves the files already sent in place.
bool FolderActing::bareSend(const std::string& localFolder, const std::vector<std::string>& names,
                            const std::string& remoteFolder, std::string& error) {
    AppState& state = m_engine->state;
    const RemoteReply made =
        RemoteRequest(state, MessageCode::MakeFolder, makeFolderPayload(remoteFolder, true));
    if (!made.ok()) {
        error = "cannot make " + remoteFolder + ": error " + std::to_string(made.outcome.error);
        return false;
    }
    for (const std::string& name : names) {
        const std::string remote = JoinPath(remoteFolder, name);
        bool stopped = false;
        // RemoteFileInfo gets its answer through the callback, which also notes a stop outside it,
        // so that an interrupted question is not taken for a file that does not exist.
        const RemoteFileInformation there =
            RemoteFileInfo(state, remote, [&state, &stopped](const std::string& payload) {
                const RemoteReply reply = RemoteRequest(state, MessageCode::GetFileInfo, payload);
                stopped = reply.outcome.stopped();
                return PeerReply{reply.text, stopped};
            });
        // A file already in the target would turn a plain send into an overwrite, so the
        // measurement fails instead.
        if (stopped || there.exists) {
            error = remote + (stopped ? ": the question was stopped" : " is there already");
            return false;
        }
        const CopyResult sent = sendFile(state, JoinPath(localFolder, name), remote);
        if (sent.error != 0) {
            error = "sending " + remote + ": " + failureText(sent);
            return false;
        }
    }
    return true;
}

// The mirror of bareSend: the folder is made and each file looked up on this side, so only the
// fetch itself involves the peer.
bool FolderActing::bareFetch(const std::string& remoteFolder, const std::vector<std::string>& names,
                             const std::string& localFolder, std::string& error) {
    AppState& state = m_engine->state;
    const int made = MakeFolder(state, localFolder, -1);
    if (made != 0) {
        error = "cannot make " + localFolder + ": error " + std::to_string(made);
        return false;
    }
    for (const std::string& name : names) {
        const std::string local = JoinPath(localFolder, name);
        FileInformation here;
        FileInfo(state, local, here);
        if (here.exists) {
            error = local + " is there already";
            return false;
        }
        const CopyResult fetched = fetchFile(state, JoinPath(remoteFolder, name), local);
        if (fetched.error != 0) {
            error = "fetching into " + local + ": " + failureText(fetched);
            return false;
        }
    }
    return true;
}

// Runs a whole sync and times it, then times the matching of the two file lists by itself. The
// second part copies nothing and is not included in `seconds`.
SyncRun FolderActing::synchronize(const std::string& localFolder, const std::string& remoteFolder) {
    AppState& state = m_engine->state;
    TimedPanes& panes = m_engine->panes;
    NoSyncDisplay display;
    TransferLog log(state);
    SyncRun run;
    Clock::time_point start = Clock::now();
    const SyncCounts counts =
        runFolderSync(state, display, panes, log, qs(localFolder), qs(remoteFolder));
    run.seconds = since(start);
    run.ran = counts.ran;
    run.toRemote = counts.toRemote;
    run.toLocal = counts.toLocal;
    // These are the last listings of each side that the panes timed, not a sum over all of them.
    run.localListing = panes.localListing();
    run.remoteListing = panes.remoteListing();
    // The lists as the panes hold them once the sync has returned; the clock for the decision
    // starts after they are fetched.
    const std::vector<ListedFile> here = panes.files(Side::Local);
    const std::vector<ListedFile> there = panes.files(Side::Remote);
    run.localFiles = here.size();
    run.remoteFiles = there.size();
    start = Clock::now();
    size_t chosen = 0;
    for (const bool send : {true, false}) {
        // Matched anew for each direction, so the decision time covers two matchings and two
        // choices of rows.
        const SyncMatch match = matchSyncLists(state, qs(localFolder), here, there);
        // The fetching pass swaps the two lists, so that the side being read comes first in both
        // calls. The rows chosen by the two passes are added up.
        chosen += send ? syncPassRows(here, there, match.remoteOfLocal).size()
                       : syncPassRows(there, here, match.localOfRemote).size();
    }
    run.decision = since(start);
    run.decided = chosen;
    return run;
}

}  // namespace tandrel::bench
