/*
 * Copies a folder tree between the two PCs in two steps. prepareFolderCopy walks the source on the
 * PC that holds it, sets the totals and pairs each listed folder with its destination in the plan.
 * runFolderCopy then takes the pairs in order: it makes the destination folder, shows both folders
 * in the panes and runs one transfer session over the files the source pane lists. Counts,
 * direction and the replace answer are shared through state.transfer, which prepareFolderCopy
 * resets, so it has to succeed before runFolderCopy is called.
 */
#include "app/transfer/folder_copy.h"

#include <algorithm>

#include "app/catalogue/command_payloads.h"
#include "app/catalogue/listing_payloads.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/link_busy.h"
#include "app/files/drive_ready.h"
#include "app/files/file_changes.h"
#include "app/files/file_queries.h"
#include "app/files/path_names.h"
#include "app/files/subtree_walk.h"
#include "app/link/request_reply.h"
#include "app/transfer/peer_names.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_panes.h"
#include "app/transfer/transfer_session.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

const QChar Backslash = QLatin1Char('\\');

MsgAnswer ask(AppState& state, const QString& text, MsgButtons buttons, MsgIcon icon) {
    return state.prompts().messageBox(text, QStringLiteral("Tandrel"), buttons, icon);
}

// A walk that ended at a folder it could not read: copy what was listed?
bool copyWhatWasRead(AppState& state, int error, bool shown) {
    QString text = GetText(state, "Text", "Copy What Was Read");
    // walkHere passes false because its error has not been shown yet, so the error's text goes
    // above the question; walkThere passes true and only the question appears.
    if (!shown) text = ErrorText(state, error).trimmed() + QLatin1Char('\r') + text;
    return ask(state, text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

// This PC's walk, for a send.
bool walkHere(AppState& state, const QString& source, std::vector<QString>& folders,
              FolderCopyPlan& plan) {
    // The walk leaves its folders in state.lstSubTree and returns the rest in the totals, so the
    // list is copied out here, converted from the link's code page.
    const SubtreeTotals totals = walkSubtree(state, state.codePage.fromUnicode(source));
    for (const std::string& path : state.lstSubTree)
        folders.push_back(state.codePage.toUnicode(path));
    for (const std::string& path : totals.links)
        plan.links.push_back(state.codePage.toUnicode(path));
    plan.unnamable = totals.unnamable;
    // These totals come from the walk, not from the sessions; run() later compares the files
    // really copied with FilesToTransfer to decide whether the copy was complete.
    state.transfer.FilesToTransfer = int32_t(totals.files);
    state.transfer.TotalBytes = int64_t(totals.bytes);
    if (totals.error == 0) return true;
    // Even when the user agrees to go on with a partial list, this flag keeps the final result
    // from counting as complete.
    plan.walkComplete = false;
    return copyWhatWasRead(state, totals.error, false);
}

// The peer's walk (order 40), for a fetch.
bool walkThere(AppState& state, const QString& source, std::vector<QString>& folders,
               FolderCopyPlan& plan) {
    const std::string path = state.codePage.fromUnicode(source);
    const RemoteReply reply = RemoteRequest(state, MessageCode::ListSubtree, path);
    if (reply.outcome.stopped() || reply.outcome.status == ReplyStatus::Refused) return false;
    SubtreeListing listing;
    // The listing is read before the reply's status is judged, because a walk that failed part way
    // can still carry the folders it reached. Without at least one folder there is nothing to
    // offer, and the copy ends.
    if (!readPeerSubtreeListing(path, reply.text, listing) || listing.paths.empty()) {
        if (reply.outcome.ok())
            ask(state, ErrorText(state, WinError::InvalidData), MsgButtons::Ok,
                MsgIcon::Exclamation);
        return false;
    }
    for (const std::string& folder : listing.paths)
        folders.push_back(state.codePage.toUnicode(folder));
    state.transfer.FilesToTransfer = int32_t(listing.files);
    state.transfer.TotalBytes = listing.bytes;
    if (reply.outcome.ok()) return true;
    plan.walkComplete = false;
    return copyWhatWasRead(state, reply.outcome.error, true);
}

// The part of `folder` below the containing folder: it begins with the
// source folder's name.
QString relativePart(const QString& containing, const QString& folder) {
    // A drive's root already ends with the separator, other folders need one more character
    // skipped. With "C:\Work" (7 characters) 8 are skipped, so "C:\Work\Data\Sub" gives
    // "Data\Sub"; with "C:\" 3 are skipped, and the root itself gives an empty text.
    const qsizetype skip =
        containing.endsWith(Backslash) ? containing.size() : containing.size() + 1;
    return folder.mid(skip);
}

// Adds a separator only where the folder lacks one, so "D:\" and "Data" give "D:\Data" without a
// doubled backslash.
QString joined(const QString& folder, const QString& relative) {
    return folder.endsWith(Backslash) ? folder + relative : folder + Backslash + relative;
}

// Carries out one prepared plan. The result, the skipped folders and m_allFolders gather over the
// whole run, so an object serves a single run() call. It holds references only: the request and
// the plan must outlive it.
class FolderCopy {
  public:
    FolderCopy(AppState& state, FolderCopyDisplay& display, TransferPanes& panes, TransferLog& log,
               const FolderCopyRequest& request, const FolderCopyPlan& plan)
        : m_state(state),
          m_display(display),
          m_panes(panes),
          m_log(log),
          m_request(request),
          m_plan(plan) {}

    FolderCopyResult run();

  private:
    // Skipped leaves one folder and its subtree out while the copy goes on; Failed ends the whole
    // copy.
    enum class Made { Yes, Skipped, Failed };

    bool copyFolder(const FolderPair& pair);
    bool makeRemoteFolder(const QString& remote);
    Made makeLocalFolder(const FolderPair& pair);
    bool copyFiles(const QString& local, const QString& remote);
    bool belowSkipped(const QString& source) const;
    void logLinks();
    void logUnnamable();
    void logSkipped(const QString& source, const QString& destination, const QString& note);

    AppState& m_state;
    FolderCopyDisplay& m_display;
    TransferPanes& m_panes;
    TransferLog& m_log;
    const FolderCopyRequest& m_request;
    const FolderCopyPlan& m_plan;
    FolderCopyResult m_result;
    // Turns false at the first folder that could not be made, or whose source could not be shown,
    // and is not set back; the result cannot be complete after that.
    bool m_allFolders = true;
    // The peer's folders that could not be made here, for their names:
    // everything below them is left out too.
    std::vector<QString> m_skippedFolders;
};

FolderCopyResult FolderCopy::run() {
    LinkBusyScope busy(m_state);
    TransferSessionState& session = m_state.transfer;
    session.folderCopyRunning = true;
    // Cleared once before the loop, not for each folder, because a Cancel found here after a
    // folder ends the loop and marks the result as cancelled.
    session.replaceAnswer = ReplaceAnswer::None;
    m_log.start();
    // Links and names the peer cannot hold reach no session, so they are logged here, before the
    // first folder is copied.
    logLinks();
    logUnnamable();
    for (size_t k = 0; k < m_plan.work.size(); ++k) {
        m_display.showFolderNumber(int(k) + 1);
        if (!copyFolder(m_plan.work[k])) break;
        if (m_result.stopped || session.replaceAnswer == ReplaceAnswer::Cancel) break;
    }
    m_log.close();
    session.folderCopyRunning = false;
    session.logFailed = m_log.failed();
    // A Stop can also arrive where no step recorded it, for example while a folder was being
    // shown, so the request itself is asked once more.
    m_result.stopped = m_result.stopped || m_state.work.StopRequested();
    m_result.cancelled = m_result.cancelled || session.replaceAnswer == ReplaceAnswer::Cancel;
    // Complete means that nothing at all is missing. With 10 files announced, 7 transferred and 3
    // overwritten add up to 10 and pass; a single skipped file, link, left-out name or unread
    // folder makes it false. Links are tested on their own because logLinks does not add them to
    // leftOut.
    m_result.complete = m_allFolders && m_plan.walkComplete && m_plan.links.empty() &&
                        m_result.leftOut.empty() && !m_result.stopped && !m_result.cancelled &&
                        session.SkipCount == 0 &&
                        session.TransferCount + session.OverwriteCount == session.FilesToTransfer;
    return m_result;
}

// False when the copy ends here.
bool FolderCopy::copyFolder(const FolderPair& pair) {
    // From here on the paths are named by PC, not by role: a send reads from local, a fetch writes
    // to it.
    const QString& local = m_request.send ? pair.source : pair.destination;
    QString remote = m_request.send ? pair.destination : pair.source;
    if (m_request.send) {
        if (m_state.LinkMode == 16) {
            // Only the parts that come from the source tree get short names; the destination the
            // user chose keeps its own. With containing folder "C:\Work" and source
            // "C:\Work\Data\Sub", the relative part "Data\Sub" has one backslash, so the depth is
            // 2.
            const int depth =
                int(relativePart(m_plan.containing, pair.source).count(Backslash)) + 1;
            remote = dosFolderPath(m_state, local, remote, depth);
        }
        if (!makeRemoteFolder(remote)) return false;
    } else if (belowSkipped(pair.source)) {
        // The parent was left out and logged already, so this folder is passed over without a log
        // line of its own and the copy goes on.
        return true;
    } else {
        const Made made = makeLocalFolder(pair);
        // Skipped becomes true, which moves the loop to the next folder; Failed becomes false,
        // which ends it.
        if (made != Made::Yes) return made == Made::Skipped;
    }
    return copyFiles(local, remote);
}

bool FolderCopy::makeRemoteFolder(const QString& remote) {
    const RemoteReply reply =
        RemoteRequest(m_state, MessageCode::MakeFolder,
                      makeFolderPayload(m_state.codePage.fromUnicode(remote), true));
    // Tested before the error, so that an interrupted exchange is reported as a stop and not as a
    // folder that could not be made.
    if (m_state.work.StopRequested() || reply.outcome.stopped()) {
        m_result.stopped = true;
        m_allFolders = false;
        return false;
    }
    if (reply.outcome.error == WinError::AlreadyExists) m_panes.folderExisted(Side::Remote, remote);
    if (reply.outcome.ok()) return true;
    // A name the link cannot carry was never sent, so nothing was shown yet.
    if (reply.outcome.status == ReplyStatus::Refused)
        ask(m_state, remote + QLatin1Char('\r') + ErrorText(m_state, reply.outcome.error).trimmed(),
            MsgButtons::Ok, MsgIcon::Exclamation);
    m_allFolders = false;
    return false;
}

FolderCopy::Made FolderCopy::makeLocalFolder(const FolderPair& pair) {
    const QString& local = pair.destination;
    const int error = MakeFolder(m_state, m_state.codePage.fromUnicode(local), -1);
    if (error == WinError::AlreadyExists) m_panes.folderExisted(Side::Local, local);
    // A folder that exists already is used as it is, and the files are copied into it.
    if (error == 0 || error == WinError::AlreadyExists) return Made::Yes;
    m_allFolders = false;
    // A peer's folder whose name this PC cannot hold: the rest of the tree
    // can still come, so the copy goes on without it.
    if (error == WinError::InvalidName || error == WinError::FilenameTooLong) {
        // The source path is kept, not the local one, because belowSkipped compares the source
        // paths of later pairs with it.
        m_skippedFolders.push_back(pair.source);
        logSkipped(pair.source, local, ErrorText(m_state, error).trimmed());
        return Made::Skipped;
    }
    ask(m_state, local + QLatin1Char('\r') + ErrorText(m_state, error).trimmed(), MsgButtons::Ok,
        MsgIcon::Exclamation);
    return Made::Failed;
}

// Knows only the folders skipped so far in the run. The added backslash keeps neighbours apart:
// with "C:\Data\A" skipped, "C:\Data\A\Sub" is below it, but "C:\Data\AB" is not.
bool FolderCopy::belowSkipped(const QString& source) const {
    for (const QString& skipped : m_skippedFolders)
        if (source.startsWith(skipped + Backslash, Qt::CaseInsensitive)) return true;
    return false;
}

// Both folders shown, then a session on every file of the source folder.
bool FolderCopy::copyFiles(const QString& local, const QString& remote) {
    const Side sourceSide = m_request.send ? Side::Local : Side::Remote;
    const Side destinationSide = m_request.send ? Side::Remote : Side::Local;
    // The destination first, as the trees have always opened them; its
    // listing is for the eye, the session asks about every file.
    m_panes.showFolder(destinationSide, m_request.send ? remote : local, false);
    // Only the source's success counts: the session's files are taken from this pane's listing, so
    // without it there is nothing reliable to copy and the run ends.
    const bool shownSource = m_panes.showFolder(sourceSide, m_request.send ? local : remote, false);
    if (!shownSource) {
        m_allFolders = false;
        return false;
    }
    const std::vector<ListedFile> files = m_panes.files(sourceSide);
    // An empty folder needs no session; its destination has been made by now, so it still arrives.
    if (files.empty()) return true;
    // The session takes row numbers of the source pane, and a folder copy wants every row: three
    // files give 0, 1 and 2.
    std::vector<int> rows(files.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = int(i);
    SessionRequest request;
    request.send = m_request.send;
    request.move = m_request.move;
    request.sourceFolder = m_request.send ? local : remote;
    request.destinationFolder = m_request.send ? remote : local;
    request.confirmOverwrite = m_request.confirmOverwrite;
    request.files = sessionFilesOf(m_state, files, rows);
    if (!prepareTransferSession(m_state, request, local, remote)) {
        // A session that could not be prepared counts as cancelled, which ends the loop and keeps
        // the result from being complete.
        m_result.cancelled = true;
        return false;
    }
    const SessionResult result = m_panes.runSession(request, rows, m_log);
    // Plain assignment loses no earlier stop or cancel, because the loop in run() ends as soon as
    // either is set.
    m_result.stopped = result.stopped || m_state.work.StopRequested();
    m_result.cancelled = result.cancelled;
    return !m_result.stopped && !m_result.cancelled;
}

// One line for a file or folder `source` that is left out, into
// `destination`; the result keeps it for the report.
void FolderCopy::logSkipped(const QString& source, const QString& destination,
                            const QString& note) {
    // A backslash at index 2 follows the drive's colon, and there it has to stay part of the
    // folder: "C:\a.txt" gives "C:\" and not "C:". In "C:\Data\a.txt" the cut is at 7 and the
    // folder is "C:\Data".
    const qsizetype cut = source.lastIndexOf(Backslash);
    const qsizetype destinationCut = destination.lastIndexOf(Backslash);
    const QString from = source.left(cut == 2 ? 3 : cut);
    const QString into = destination.left(destinationCut == 2 ? 3 : destinationCut);
    m_log.line(source.mid(cut + 1), from, into, m_state.transfer.TransferDirection,
               FileActionCode::Skip, GetText(m_state, "Text", "Skipping"), note);
    // An entry here also makes the result incomplete, since run() requires leftOut to be empty.
    m_result.leftOut.push_back(source + QStringLiteral(" (") + note + QLatin1Char(')'));
}

// This PC's files and folders whose names the peer cannot hold were never
// listed to the sessions: the log names them, so nothing goes missing in
// silence.
void FolderCopy::logUnnamable() {
    const QString note = GetText(m_state, "Text", "Name Other PC Cannot Hold");
    for (const LeftOutName& entry : m_plan.unnamable) {
        // The folder could be listed in the link's code page, but the entry's own name is held as
        // UTF-8 and has to be decoded separately.
        const QString folder = m_state.codePage.toUnicode(entry.folder);
        const QString name =
            QString::fromUtf8(entry.nativeName.data(), qsizetype(entry.nativeName.size()));
        // The plan pairs only folders, so the place the entry would have had is rebuilt here in
        // the same way as prepareFolderCopy builds its pairs.
        const QString destination =
            joined(m_request.destination, relativePart(m_plan.containing, folder));
        logSkipped(joined(folder, name), joined(destination, name), note);
    }
}

// A linked folder is skipped, and the log says so.
void FolderCopy::logLinks() {
    // Writes to the log directly and not through logSkipped, so links stay out of leftOut and of
    // the list made from it.
    for (const QString& link : m_plan.links) {
        const qsizetype cut = link.lastIndexOf(Backslash);
        const QString folder = link.left(cut == 2 ? 3 : cut);
        const QString destination =
            joined(m_request.destination, relativePart(m_plan.containing, folder));
        m_log.line(link.mid(cut + 1), folder, destination, m_state.transfer.TransferDirection,
                   FileActionCode::Skip, GetText(m_state, "Text", "Skipping"),
                   GetText(m_state, "Text", "Link Not Followed"));
    }
}

}  // namespace

// Returns true when the plan is ready to run. On false the plan may be partly filled and the
// totals partly set, so neither should be used.
bool prepareFolderCopy(AppState& state, const FolderCopyRequest& given, FolderCopyPlan& plan) {
    plan = {};
    // "C:\Data\" names the folder "C:\Data"; a drive's root keeps its backslash.
    FolderCopyRequest request = given;
    while (request.source.size() > 3 && request.source.endsWith(Backslash)) request.source.chop(1);
    // The loop above stops at three characters, so "C:\" comes through whole and is recognised by
    // its length.
    const bool driveRoot = request.source.size() == 3;
    if (!destinationFolderShown(state, request.send, request.destination)) return false;
    if (driveRoot && ask(state,
                         QStringLiteral("Are you sure you want to transfer the entire drive ") +
                             request.source[0] + QLatin1Char('?'),
                         MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return false;
    LinkBusyScope busy(state);
    // Only this PC's side is tested for readiness: the source of a send, or the destination of a
    // fetch.
    const QString& local = request.send ? request.source : request.destination;
    if (!DriveReady(state, state.codePage.fromUnicode(local), false)) return false;
    const PathParts parts = SplitPath(state.codePage.fromUnicode(request.source));
    // For "C:\Work\Data" the containing folder is "C:\Work", so the copy creates "Data" in the
    // destination. A drive's root contains itself: its relative part is empty and its contents go
    // straight into the destination.
    plan.containing = driveRoot ? request.source : state.codePage.toUnicode(parts.folder);
    plan.name = driveRoot ? request.source : state.codePage.toUnicode(parts.name);
    TransferSessionState& session = state.transfer;
    // Has to come before the walk, which stores its file and byte totals in the same session
    // state.
    session.resetCounts();
    session.replaceAnswer = ReplaceAnswer::None;
    session.TransferDirection = request.send ? 1 : -1;
    std::vector<QString> folders;
    const bool walked = request.send ? walkHere(state, request.source, folders, plan)
                                     : walkThere(state, request.source, folders, plan);
    if (!walked) return false;
    for (const QString& folder : folders) {
        const QString relative = relativePart(plan.containing, folder);
        // With destination "D:\In", the folder "C:\Work\Data\Sub" is paired with "D:\In\Data\Sub".
        // The walk's order is kept, and the run follows it.
        plan.work.push_back({folder, relative.isEmpty() ? request.destination
                                                        : joined(request.destination, relative)});
    }
    return true;
}

// Expects a plan that prepareFolderCopy filled for the same request, because the log lines combine
// the plan's containing folder with the request's destination.
FolderCopyResult runFolderCopy(AppState& state, FolderCopyDisplay& display, TransferPanes& panes,
                               TransferLog& log, const FolderCopyRequest& request,
                               const FolderCopyPlan& plan) {
    // The Stop of the whole copy: its window's, when one opened it.
    const StopScope copy(state.work, StopScope::Nesting::Joined);
    return FolderCopy(state, display, panes, log, request, plan).run();
}

QString leftOutText(const AppState& state, const std::vector<QString>& leftOut) {
    constexpr size_t Shown = 10;
    QString text = GetText(state, "Text", "Left Out For Names");
    for (size_t i = 0; i < leftOut.size() && i < Shown; ++i) text += QLatin1Char('\r') + leftOut[i];
    // Only the first ten entries are listed and the rest are counted: with 13 left out, ten lines
    // are followed by one that ends in 3.
    if (leftOut.size() > Shown)
        text += QLatin1Char('\r') + GetText(state, "Text", "More Left Out:") +
                QStringLiteral(" %1").arg(leftOut.size() - Shown);
    return text;
}

// Replaces the last relativeDepth parts of the remote path with the short names of the matching
// local folders. With local "C:\Work\Long Folder\Sub", whose short form is, say,
// "C:\WORK\LONGFO~1\SUB", remote "D:\In\Long Folder\Sub" and depth 2, the result is
// "D:\In\LONGFO~1\SUB".
QString dosFolderPath(const AppState& state, const QString& local, const QString& remote,
                      int relativeDepth) {
    const QStringList longParts = local.split(Backslash, Qt::SkipEmptyParts);
    const QStringList shortParts =
        state.codePage.toUnicode(ShortPath(state, state.codePage.fromUnicode(local)))
            .split(Backslash, Qt::SkipEmptyParts);
    QStringList remoteParts = remote.split(Backslash, Qt::SkipEmptyParts);
    // Parts are paired by counting from the end, which holds only when both forms have equally
    // many; otherwise the remote path is returned unchanged.
    if (longParts.size() != shortParts.size()) return remote;
    // The 1 taken off keeps the drive part out of the exchange: with only "D:" on the remote side
    // the depth becomes 0 and the loop does nothing.
    const int depth =
        std::min<int>(relativeDepth, int(std::min(longParts.size(), remoteParts.size())) - 1);
    for (int i = 1; i <= depth; ++i)
        remoteParts[remoteParts.size() - i] = shortParts[shortParts.size() - i];
    QString path = remoteParts.join(Backslash);
    // Splitting dropped the root's backslash, so a lone "D:" gets it back and names the root
    // again.
    if (remoteParts.size() == 1) path += Backslash;
    return path;
}

}  // namespace tandrel
