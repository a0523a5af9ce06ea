/*
 * Refuses a command before it is sent, in a fixed order: remote paths first, then the local path,
 * then the order's payload against the rule the peer applies. The first step that fails prints its
 * reason on standard error and its status goes straight back, so a command gets one message at
 * most. Words and paths at fault give 2, a refused order gives 1. Payloads are built here just to
 * be tested, and the state is read but not changed.
 */
#include "command_checks.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "client_commands.h"
#include "command_words.h"
#include "local_paths.h"
#include "platform/file_names.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// Tests the path in the link's code page, the form that would be sent, but prints the word as it
// was given. Ends at the first bad path. The indexes must lie below w.size(), as Words does not
// count.
int remotePathsCarried(const Words& w, std::initializer_list<size_t> which) {
    for (size_t i : which) {
        if (isLinkPath(w.remote(i))) continue;
        std::fprintf(stderr,
                     "tdclient: %s is not a path of the other PC the link can carry: a drive "
                     "letter, \":\\\" and names without \\ / : * ? \" < > |\n",
                     qPrintable(w.word(i)));
        return 2;
    }
    return 0;
}

int localPathMapped(const AppState& state, const Words& w, size_t i) {
    std::string windowsPath, error;
    if (localWindowsPath(state, w.local(i), windowsPath, error)) return 0;
    std::fprintf(stderr, "tdclient: %s\n", error.c_str());
    return 2;
}

// The order's payload as the peer would check it: one it would drop
// unanswered fails here, with the words the run would say after the search.
int orderTaken(const AppState& state, MessageCode code, const std::string& payload) {
    if (passesOrderRule(codeOf(code), payload)) return 0;
    std::fprintf(stderr, "tdclient: the other PC would refuse this order: error %d: %s\n",
                 WinError::InvalidName,
                 qPrintable(ErrorText(state, WinError::InvalidName).trimmed()));
    return 1;
}

// get -r REMOTE LOCAL and put -r LOCAL REMOTE, "-r" included. A fetch asks
// first whether the remote folder is there.
int checkTree(const AppState& state, const Words& w, bool fetch) {
    // "-r" is word 0, so three words are the least: for get the remote path is word 1 and the
    // local one word 2, for put the other way round.
    if (w.size() < 3) return notUnderstood();
    const size_t local = fetch ? 2 : 1, remote = fetch ? 1 : 2;
    if (const int status = remotePathsCarried(w, {remote})) return status;
    if (const int status = localPathMapped(state, w, local)) return status;
    if (!fetch) return 0;
    return orderTaken(state, MessageCode::FolderExists,
                      state.codePage.fromUnicode(folderPath(w.word(remote))));
}

int checkListing(const AppState& state, const Words& w, MessageCode code) {
    if (const int status = remotePathsCarried(w, {0})) return status;
    return orderTaken(state, code, w.remote(0));
}

}  // namespace

int notUnderstood() {
    std::fputs(clientUsage(), stderr);
    return 2;
}

int checkFolders(const AppState& state, const Words& w) {
    return checkListing(state, w, MessageCode::ListFolders);
}

int checkFiles(const AppState& state, const Words& w) {
    return checkListing(state, w, MessageCode::ListFiles);
}

// Reads words 0 and 1 without counting them, so the caller must have made sure of two. Only the -r
// form counts for itself, in checkTree.
int checkGet(const AppState& state, const Words& w) {
    if (w.word(0) == QLatin1String("-r")) return checkTree(state, w, true);
    if (const int status = remotePathsCarried(w, {0})) return status;
    if (const int status = localPathMapped(state, w, 1)) return status;
    return orderTaken(state, MessageCode::OpenForRead, w.remote(0));
}

int checkPut(const AppState& state, const Words& w) {
    if (w.word(0) == QLatin1String("-r")) return checkTree(state, w, false);
    if (const int status = remotePathsCarried(w, {1})) return status;
    if (const int status = localPathMapped(state, w, 0)) return status;
    return orderTaken(state, MessageCode::OpenForWrite, openForWritePayload(w.remote(1), 0, ""));
}

int checkSync(const AppState& state, const Words& w) {
    const SyncWords at = syncWords(w);
    // With --preview the remote folder is word 2, so three words are needed; without it, two.
    if (w.size() < at.remote + 1) return notUnderstood();
    if (const int status = remotePathsCarried(w, {at.remote})) return status;
    return localPathMapped(state, w, at.local);
}

int checkMakeFolder(const AppState& state, const Words& w) {
    if (const int status = remotePathsCarried(w, {0})) return status;
    return orderTaken(state, MessageCode::MakeFolder, makeFolderPayload(w.remote(0), true));
}

int checkRemove(const AppState& state, const Words& w) {
    const bool outrightly = outright(w);
    std::vector<std::string> paths;
    // All paths go into one payload, so a single bad one refuses the whole command and nothing is
    // deleted.
    for (size_t i = outrightly ? 1 : 0; i < w.size(); ++i) {
        if (const int status = remotePathsCarried(w, {i})) return status;
        paths.push_back(w.remote(i));
    }
    // Reached with no path after a lone --outright too, since the loop then starts at 1 with a
    // size of 1.
    if (paths.empty()) return notUnderstood();
    return orderTaken(state, MessageCode::Delete,
                      deletePayload(outrightly ? DeleteOutright : 0, paths));
}

int checkMove(const AppState& state, const Words& w) {
    if (const int status = remotePathsCarried(w, {0, 1})) return status;
    return orderTaken(state, MessageCode::Rename, renamePayload(w.remote(0), w.remote(1)));
}

int checkSpace(const AppState& state, const Words& w) {
    const std::string letter = w.remote(0);
    if (letter.size() != 1 && !(letter.size() == 2 && letter[1] == ':')) {
        std::fprintf(stderr, "tdclient: space takes a drive letter, such as C\n");
        return 2;
    }
    // The peer is asked with a capital: c: becomes C. The cast to unsigned char is needed because
    // toupper is undefined for negative values, which a byte above 127 may be.
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    return orderTaken(state, MessageCode::GetFreeSpace, freeSpacePayload(drive));
}

}  // namespace tandrel
