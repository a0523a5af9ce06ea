/*
 * Copies or previews the differences between two folders and turns the outcome into printed lines
 * and an exit status. A run hands its display, panes and log to runFolderSync; the panes add up
 * each session's counters, and when the sums fall short of the files chosen, shortfall words the
 * reason. A preview starts no session: it fills both panes, matches the two lists once and derives
 * each pass's rows from that match. The sums last for one call, while state.transfer outlives it.
 */
#include "sync_command.h"

#include <cstdio>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/transfer/folder_sync.h"
#include "app/transfer/listing_panes.h"
#include "app/transfer/transfer_log.h"
#include "box_recorder.h"
#include "check_report.h"
#include "terminal_text.h"

namespace tandrel {
namespace {

// The result box's text on one line.
QString countsLine(const AppState& state, const SyncCounts& counts) {
    // A carriage return printed as it is would send the terminal back to the line's start, and the
    // next part would overwrite the first.
    return syncResultText(state, counts).replace(QLatin1Char('\r'), QLatin1String(", "));
}

// Each pass's action as it starts.
class ActionLines : public SyncDisplay {
  public:
    void showAction(const QString& text) override {
        if (text.isEmpty()) return;
        std::printf("%s\n", qPrintable(text));
        // Standard output to a pipe or file is held back in a buffer; the flush lets the line
        // appear while its pass is still running.
        std::fflush(stdout);
    }
    void showDirection(int) override {}
};

// The listing panes, adding up what each pass's session did: every session
// begins its counters anew. Nobody presses Stop at a script, so a stop is an
// interrupt or a link that gave up, and it ends the later pass as well.
class CountingPanes : public ListingPanes {
  public:
    explicit CountingPanes(AppState& state) : ListingPanes(state), m_session(state.transfer) {}

    SessionResult runSession(SessionRequest request, const std::vector<int>& rows,
                             TransferLog& log) override {
        // Leaves before the session is counted and before the counters are read, so the last
        // session's numbers are not added twice.
        if (m_stopped) return {true, false};
        ++m_sessions;
        const SessionResult result = ListingPanes::runSession(std::move(request), rows, log);
        // Must follow the base call, which leaves this session's counts in state.transfer. A send
        // pass with 3 transferred and 1 overwritten, then a fetch pass with 2 transferred, give 5
        // and 1, so copied() is 6.
        m_transferred += m_session.TransferCount;
        m_overwritten += m_session.OverwriteCount;
        m_skipped += m_session.SkipCount;
        m_stopped = m_stopped || result.stopped;
        m_cancelled = m_cancelled || result.cancelled;
        return result;
    }

    int sessions() const { return m_sessions; }
    int copied() const { return m_transferred + m_overwritten; }
    int transferred() const { return m_transferred; }
    int overwritten() const { return m_overwritten; }
    int skipped() const { return m_skipped; }
    bool stopped() const { return m_stopped; }
    bool cancelled() const { return m_cancelled; }

  private:
    const TransferSessionState& m_session;
    int m_sessions = 0;
    int m_transferred = 0;
    int m_overwritten = 0;
    int m_skipped = 0;
    bool m_stopped = false;
    bool m_cancelled = false;
};

// Words the one reason that best explains an incomplete run. The order of the tests matters: a
// stop or a cancel also leaves copies missing, so the plain count comes last, when nothing more
// exact applies.
QString shortfall(const AppState& state, const CountingPanes& panes, const SyncCounts& counts,
                  const BoxRecorder& boxes) {
    // A direction with no files needs no session: 4 files to the remote side and none back make
    // one pass, so not even one session means that it did not start.
    const int passes = (counts.toRemote > 0 ? 1 : 0) + (counts.toLocal > 0 ? 1 : 0);
    QString why;
    if (!counts.leftOut.empty()) {
        why = QStringLiteral("%1 file(s) left out: %2, such as %3")
                  .arg(counts.leftOut.size())
                  .arg(GetText(state, "Text", "Name Other PC Cannot Hold"))
                  .arg(counts.leftOut.front());
        if (panes.skipped() > 0) why += QStringLiteral("; %1 file(s) skipped").arg(panes.skipped());
    } else if (panes.stopped()) {
        why = QStringLiteral("stopped: interrupted, or the other PC stopped answering");
    } else if (panes.cancelled()) {
        why = QStringLiteral("cancelled");
    } else if (panes.sessions() < passes) {
        why = QStringLiteral("a pass did not start");
    } else {
        why = QStringLiteral("%1 of %2 files copied, %3 skipped")
                  .arg(panes.copied())
                  .arg(counts.toRemote + counts.toLocal)
                  .arg(panes.skipped());
        if (!state.transfer.lastSkipReason.isEmpty())
            why += QStringLiteral(", such as ") + state.transfer.lastSkipReason;
    }
    const QString detail = boxes.lastText();
    if (!detail.isEmpty()) why += QStringLiteral(": ") + detail;
    return why;
}

bool listBoth(ListingPanes& panes, const QString& local, const QString& remote) {
    // The remote list is not asked for once the local one has failed, so lastError still tells of
    // the list that failed.
    if (panes.showFolder(Side::Local, local, true) && panes.showFolder(Side::Remote, remote, true))
        return true;
    std::fprintf(stderr, "tdclient: the file lists could not be read: %s\n",
                 qPrintable(terminalText(panes.lastError())));
    return false;
}

// `rows` and `counterparts` both go by positions in `from`; a counterpart is a position in `to`,
// or negative when the other side has no such file, which syncVerdict gets as a null pointer.
// Swapping the lists for the other direction means swapping the counterparts too.
void printPass(const AppState& state, bool overLocal, const std::vector<ListedFile>& from,
               const std::vector<ListedFile>& to, const std::vector<int>& counterparts,
               const std::vector<int>& rows) {
    for (int row : rows) {
        const ListedFile& file = from[size_t(row)];
        const int other = counterparts[size_t(row)];
        const SyncVerdict verdict =
            syncVerdict(overLocal, file, other < 0 ? nullptr : &to[size_t(other)]);
        std::printf("%s %s  %s\n", overLocal ? "->" : "<-",
                    qPrintable(terminalText(state.codePage.toUnicode(file.name))),
                    qPrintable(GetText(state, "Synchronize", verdict.textKey)));
    }
}

}  // namespace

int synchronizeFolders(AppState& state, const QString& local, const QString& remote) {
    BoxRecorder boxes(state);
    ActionLines display;
    CountingPanes panes(state);
    TransferLog log(state);
    // The state outlives the command, so without this a script's second sync would begin with the
    // counts of the first.
    state.transfer.uncheckedCount = state.transfer.resentCount = 0;
    const SyncCounts counts = runFolderSync(state, display, panes, log, local, remote);
    if (!counts.ran) {
        std::fprintf(stderr, "tdclient: nothing was synchronized: %s\n",
                     qPrintable(terminalText(panes.lastError())));
        return 1;
    }
    std::printf("%s\n", qPrintable(countsLine(state, counts)));
    std::printf("copied %d files: %d transferred, %d overwritten, %d skipped\n", panes.copied(),
                panes.transferred(), panes.overwritten(), panes.skipped());
    reportChecks(state.transfer);
    // The sums must match exactly: 3 files out and 2 back need 5 copied. With nothing to copy, 0
    // equals 0 and the run is complete. Names left out are tested apart, as they make a run
    // incomplete even when the sums agree.
    const bool complete = !panes.stopped() && !panes.cancelled() && panes.skipped() == 0 &&
                          counts.leftOut.empty() &&
                          panes.copied() == counts.toRemote + counts.toLocal;
    if (complete) return 0;
    std::fprintf(stderr, "tdclient: the synchronization is not complete: %s\n",
                 qPrintable(terminalText(shortfall(state, panes, counts, boxes))));
    return 1;
}

// A run chooses its fetch pass from the lists as the send pass left them;
// the preview takes both passes from the lists as they are. Both choose the
// same files unless the send pass fails or a folder changes in between.
int previewSynchronization(AppState& state, const QString& local, const QString& remote) {
    ListingPanes panes(state);
    if (!listBoth(panes, local, remote)) return 1;
    const std::vector<ListedFile> here = panes.files(Side::Local);
    const std::vector<ListedFile> there = panes.files(Side::Remote);
    const SyncMatch match = matchSyncLists(state, local, here, there);
    // One match serves both passes; each takes the map that goes by the rows of its own source
    // list.
    const std::vector<int> sends = syncPassRows(here, there, match.remoteOfLocal);
    const std::vector<int> fetches = syncPassRows(there, here, match.localOfRemote);
    printPass(state, true, here, there, match.remoteOfLocal, sends);
    printPass(state, false, there, here, match.localOfRemote, fetches);
    // Filled by hand, as no run happened, so that the preview ends with the same wording of the
    // counts as a run.
    SyncCounts counts;
    counts.ran = true;
    counts.toRemote = int(sends.size());
    counts.toLocal = int(fetches.size());
    counts.leftOut = panes.localNamesNotShown();
    for (const QString& name : counts.leftOut)
        std::printf("-- %s  %s\n", qPrintable(name),
                    qPrintable(GetText(state, "Text", "Name Other PC Cannot Hold")));
    std::printf("%s\n", qPrintable(countsLine(state, counts)));
    // Names left out are listed but do not fail a preview, whereas the run returns 1 for them.
    return 0;
}

}  // namespace tandrel
