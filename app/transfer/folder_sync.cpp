#include "app/transfer/folder_sync.h"

#include <unordered_map>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/file_queries.h"
#include "app/files/path_names.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_panes.h"

namespace tandrel {
namespace {

using Index = std::unordered_map<QString, int>;

// Case is folded away, so "Read.TXT" and "READ.txt" give the same key.
QString matchKey(const AppState& state, const std::string& name) {
    return state.codePage.toUnicode(name).toCaseFolded();
}

// The first item of each name, in list order.
Index indexOf(const std::vector<QString>& keys) {
    Index index;
    index.reserve(keys.size());
    // emplace leaves an existing entry alone, which is what makes the first of several equal names
    // win.
    for (size_t i = 0; i < keys.size(); ++i) index.emplace(keys[i], int(i));
    return index;
}

std::vector<int> counterparts(const std::vector<QString>& keys, const Index& others) {
    // Holds one entry per key, with -1 for a name the other side lacks. Keys {a, b} against a list
    // holding only b give {-1, 0}.
    std::vector<int> found(keys.size(), -1);
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto it = others.find(keys[i]);
        if (it != others.end()) found[i] = it->second;
    }
    return found;
}

bool newer(uint64_t a, uint64_t b) {
    // The order is tested first because the times are unsigned: 5 - 7 would wrap to a huge
    // difference. A gap exactly equal to the tolerance still counts as the same time.
    return a > b && a - b > SyncTimeTolerance;
}

}  // namespace

SyncMatch matchSyncLists(const AppState& state, const QString& localFolder,
                         const std::vector<ListedFile>& local,
                         const std::vector<ListedFile>& remote) {
    std::vector<QString> localKeys, remoteKeys;
    localKeys.reserve(local.size());
    remoteKeys.reserve(remote.size());
    const std::string folder = state.codePage.fromUnicode(localFolder);
    for (const ListedFile& file : local) {
        // A 16-mode peer knows this side's files by their DOS names.
        const std::string name = state.LinkMode == 16
                                     ? SplitPath(ShortPath(state, JoinPath(folder, file.name))).name
                                     : file.name;
        localKeys.push_back(matchKey(state, name));
    }
    for (const ListedFile& file : remote) remoteKeys.push_back(matchKey(state, file.name));
    // The first list gives the remote index for each local file, the second the local index for
    // each remote file. Each is looked up separately, so with duplicate keys they need not mirror
    // each other.
    return {counterparts(localKeys, indexOf(remoteKeys)),
            counterparts(remoteKeys, indexOf(localKeys))};
}

SyncVerdict syncVerdict(bool overLocal, const ListedFile& file, const ListedFile* counterpart) {
    // Directions are 1 towards the remote PC and -1 towards this one, as seen from the side that
    // holds `file`. A newer counterpart reverses the sign, and times within the tolerance give 0.
    const int toOther = overLocal ? 1 : -1;
    if (!counterpart) return {overLocal ? "Preview4" : "Preview7", toOther};
    if (newer(file.lastWrite, counterpart->lastWrite))
        return {overLocal ? "Preview1" : "Preview5", toOther};
    if (newer(counterpart->lastWrite, file.lastWrite))
        return {overLocal ? "Preview3" : "Preview6", -toOther};
    return {"Preview2", 0};
}

std::vector<int> syncPassRows(const std::vector<ListedFile>& from,
                              const std::vector<ListedFile>& to,
                              const std::vector<int>& counterparts) {
    std::vector<int> rows;
    for (size_t i = 0; i < from.size(); ++i) {
        // `counterparts` must run parallel to `from`, and its entries index `to`. The test for a
        // negative entry comes first, so -1 is never used as an index.
        const int other = counterparts[i];
        if (other < 0 || newer(from[i].lastWrite, to[size_t(other)].lastWrite))
            rows.push_back(int(i));
    }
    return rows;
}

namespace {

// One pass: the chosen files of one side copied to the other. Returns the
// number chosen.
int runPass(AppState& state, SyncDisplay& display, TransferPanes& panes, TransferLog& log,
            bool send, const QString& localFolder, const QString& remoteFolder) {
    const std::vector<ListedFile> local = panes.files(Side::Local);
    const std::vector<ListedFile> remote = panes.files(Side::Remote);
    const SyncMatch match = matchSyncLists(state, localFolder, local, remote);
    const std::vector<int> rows = send ? syncPassRows(local, remote, match.remoteOfLocal)
                                       : syncPassRows(remote, local, match.localOfRemote);
    if (rows.empty()) return 0;
    display.showAction(GetText(state, "Synchronize",
                               send ? "Copying files to remote PC" : "Copying files to Local PC"));
    display.showDirection(send ? 1 : -1);
    SessionRequest request;
    request.send = send;
    request.sourceFolder = send ? localFolder : remoteFolder;
    request.destinationFolder = send ? remoteFolder : localFolder;
    request.synchronizing = true;
    request.files = sessionFilesOf(state, send ? local : remote, rows);
    // A Stop is for this pass alone: the other direction still runs.
    const StopScope pass(state.work, StopScope::Nesting::Apart);
    if (prepareTransferSession(state, request, localFolder, remoteFolder))
        panes.runSession(request, rows, log);
    return int(rows.size());
}

// The files the lists never showed, after the passes' own lines (a log of
// its own when no pass ran).
void logLeftOut(AppState& state, TransferLog& log, const SyncCounts& counts,
                const QString& localFolder, const QString& remoteFolder) {
    if (counts.leftOut.empty()) return;
    const bool sessions = counts.toRemote > 0 || counts.toLocal > 0;
    if (!(sessions ? log.resume() : log.start())) return;
    const QString note = GetText(state, "Text", "Name Other PC Cannot Hold");
    for (const QString& name : counts.leftOut)
        log.line(name, localFolder, remoteFolder, 1, FileActionCode::Skip,
                 GetText(state, "Text", "Skipping"), note);
    log.close();
}

}  // namespace

SyncCounts runFolderSync(AppState& state, SyncDisplay& display, TransferPanes& panes,
                         TransferLog& log, const QString& localFolder,
                         const QString& remoteFolder) {
    SyncCounts counts;
    const StopScope sync(state.work, StopScope::Nesting::Joined);
    display.showDirection(0);
    display.showAction(QString());
    // The lists may be stale, or one may have failed to fill (it would then
    // look empty and every file would be sent over a newer copy).
    const bool read = panes.showFolder(Side::Local, localFolder, true) &&
                      panes.showFolder(Side::Remote, remoteFolder, true) && !sync.StopRequested();
    if (!read) {
        state.prompts().messageBox(GetText(state, "Text", "Lists Not Read"),
                                   GetText(state, "Synchronize", "Caption"), MsgButtons::Ok,
                                   MsgIcon::Exclamation);
        return counts;
    }
    counts.ran = true;
    counts.leftOut = panes.localNamesNotShown();
    counts.toRemote = runPass(state, display, panes, log, true, localFolder, remoteFolder);
    counts.toLocal = runPass(state, display, panes, log, false, localFolder, remoteFolder);
    logLeftOut(state, log, counts, localFolder, remoteFolder);
    display.showDirection(0);
    return counts;
}

QString syncResultText(const AppState& state, const SyncCounts& counts) {
    return GetText(state, "Synchronize", "To Remote PC:") +
           QStringLiteral(" %1").arg(counts.toRemote) + QLatin1Char('\r') +
           GetText(state, "Synchronize", "To Local PC:") +
           QStringLiteral(" %1").arg(counts.toLocal) +
           (counts.leftOut.empty() ? QString()
                                   : QLatin1Char('\r') + GetText(state, "Synchronize", "Left Out") +
                                         QStringLiteral(" %1").arg(counts.leftOut.size()));
}

}  // namespace tandrel
