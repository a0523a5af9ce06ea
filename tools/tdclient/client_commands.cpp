/*
 * Carries out one client command: finds its word in a table, checks the other words on this side,
 * then asks the peer and prints what comes back. The two entry points at the end share that table,
 * where each command pairs a check with a run function. The run functions rely on the check having
 * passed: they index their words and drop path errors without testing again, so runClientCommand
 * repeats the check before it runs anything. Results go to standard output and failures to
 * standard error, and the int handed back is the exit status.
 */
#include "client_commands.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/display_texts.h"
#include "app/files/file_queries.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"
#include "app/transfer/peer_names.h"
#include "command_checks.h"
#include "command_words.h"
#include "local_paths.h"
#include "platform/windows_errors.h"
#include "sync_command.h"
#include "terminal_text.h"
#include "tree_copy_command.h"

namespace tandrel {
namespace {

// A line of the peer's text, and what this side adds after it.
void print(const AppState& state, const std::string& linkText, const char* after = "") {
    // The peer's text arrives as bytes in the state's code page, so it is decoded before
    // terminalText gets it. The temporary strings live until printf returns.
    std::printf("%s%s\n", qPrintable(terminalText(state.codePage.toUnicode(linkText))), after);
}

// Trimmed because the callers print the sentence at the end of a line and add the newline
// themselves.
QString errorSentence(const AppState& state, int error) {
    return ErrorText(state, error).trimmed();
}

const char* stopText(StopCause cause) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a cause is added. User and None leave the switch for the general sentence below it.
    switch (cause) {
        case StopCause::NoAnswer:
            return "no answer from the other PC";
        case StopCause::Damaged:
            return "the cable damaged every reply; gave up after 30 damaged replies in a row";
        case StopCause::TimedOut:
            return "the exchange timed out";
        case StopCause::PeerSearching:
            return "the other PC started looking for a connection again";
        case StopCause::User:
        case StopCause::None:
            break;
    }
    return "the exchange was stopped";
}

// A failed exchange: the peer's error (already shown as a box on standard
// error), a refused order, or a stopped exchange.
int failed(const AppState& state, const ReplyOutcome& outcome) {
    // outcome.stop is read for Stopped alone, outcome.error for the rest. The default branch also
    // takes a reply that is ok() but carries an error, which done() turns down, and the
    // InvalidData that the commands below fill in for a reply they cannot read.
    switch (outcome.status) {
        case ReplyStatus::Stopped:
            std::fprintf(stderr, "tdclient: %s\n", stopText(outcome.stop));
            break;
        case ReplyStatus::Refused:
            std::fprintf(stderr, "tdclient: the other PC would refuse this order: error %d: %s\n",
                         outcome.error, qPrintable(errorSentence(state, outcome.error)));
            break;
        default:
            std::fprintf(stderr, "tdclient: the peer reported error %d: %s\n", outcome.error,
                         qPrintable(errorSentence(state, outcome.error)));
            break;
    }
    // The status is the same in each case, so a command can end with "return failed(...)".
    return 1;
}

// Done when the peer reports no error at all: a failure the windows leave
// unreported (free space) is still a failure to a script.
bool done(const RemoteReply& reply) {
    return reply.ok() && reply.outcome.error == 0;
}

int info(AppState& state, const Words&) {
    const RemoteReply reply =
        RemoteRequest(state, MessageCode::Hello, helloPayload(AppState::LocalMode));
    ConnectionInfo peer;
    if (!done(reply)) return failed(state, reply.outcome);
    // A reply can succeed as an exchange and still hold text that does not parse. It is turned
    // into a failure here, as in the other commands that read a reply into a structure, so that a
    // script gets status 1 and not half-filled values.
    if (!readConnectionInfo(reply.text, peer))
        return failed(state, {ReplyStatus::Failed, WinError::InvalidData});
    std::printf("version %s, mode %d, drives %s\n", peer.version.c_str(), peer.mode,
                peer.driveList.c_str());
    return 0;
}

int folders(AppState& state, const Words& w) {
    const RemoteReply reply = RemoteRequest(state, MessageCode::ListFolders, w.remote(0));
    std::vector<FolderItem> items;
    if (!done(reply)) return failed(state, reply.outcome);
    if (!readPeerFolderListing(reply.text, items))
        return failed(state, {ReplyStatus::Failed, WinError::InvalidData});
    for (const FolderItem& f : items) print(state, f.name, f.hasSubfolders ? "\\ +" : "\\");
    return 0;
}

int files(AppState& state, const Words& w) {
    const RemoteReply reply = RemoteRequest(state, MessageCode::ListFiles, w.remote(0));
    std::vector<FileItem> items;
    if (!done(reply)) return failed(state, reply.outcome);
    if (!readPeerFileListing(reply.text, items))
        return failed(state, {ReplyStatus::Failed, WinError::InvalidData});
    for (const FileItem& f : items) {
        // The size is right-aligned in 14 columns so that the names line up: 1234 is printed after
        // ten spaces. A longer size is not cut but pushes its name to the right.
        std::printf("%14lld  ", static_cast<long long>(f.size));
        print(state, f.name);
    }
    return 0;
}

int report(const AppState& state, const CopyResult& result, bool fetch,
           std::chrono::steady_clock::duration took) {
    // Printed before the result is looked at, so that it also appears ahead of a failure.
    if (state.damagedBlocksResent > 0)
        std::printf("%llu damaged blocks were caught and sent again\n",
                    static_cast<unsigned long long>(state.damagedBlocksResent));
    // An error of -1 means that the exchange itself failed and that the details are in
    // result.peer. This test has to come before the general one below, which would print -1 as if
    // it were an error number.
    if (result.error == -1) return failed(state, result.peer);
    if (result.error == WinError::Crc) {
        std::fprintf(stderr,
                     "tdclient: the file arrived damaged %d times (its digest differed from the "
                     "sender's); no damaged copy was kept\n",
                     result.tries);
        return 1;
    }
    if (result.error != 0) {
        std::fprintf(stderr, "tdclient: the %s failed: error %d: %s\n", fetch ? "fetch" : "send",
                     result.error, qPrintable(errorSentence(state, result.error)));
        return 1;
    }
    // tries includes the one that succeeded, so the damaged arrivals are one fewer: 3 tries print
    // as 2 times.
    if (result.tries > 1)
        std::printf(
            "the file arrived damaged %d time(s) (its digest differed) and was sent again\n",
            result.tries - 1);
    if (result.resumedAt > 0)
        std::printf("resumed at %s: that much was there from a transfer the link broke off\n",
                    qPrintable(SizeText(static_cast<uint64_t>(result.resumedAt))));
    const double seconds = std::chrono::duration<double>(took).count();
    // The speed of what came over now, not of what was here already.
    const auto moved = static_cast<double>(result.bytes - result.resumedAt);
    // The byte count is the whole file, the speed just the part moved now: 5,000,000 bytes resumed
    // at 2,000,000 in 1.5 s give 3,000,000 / 1.5, or 2,000,000 bytes a second. Time counts as at
    // least a millisecond in the division, so a tiny file that takes no measurable time does not
    // divide by zero.
    std::printf("%s %lld bytes in %.2f s (%s/s), %s\n", fetch ? "fetched" : "sent",
                static_cast<long long>(result.bytes), seconds,
                qPrintable(SizeText(static_cast<uint64_t>(moved / std::max(seconds, 1e-3)))),
                result.verified ? "verified" : "not verified");
    return 0;
}

// A local path that the command's check has found under this side's drives.
std::string localPath(const AppState& state, const Words& w, size_t i) {
    std::string windowsPath, error;
    // The result and the error text are dropped because the check has already reported a bad path.
    // Calling this with words that were not checked would hide the failure.
    localWindowsPath(state, w.local(i), windowsPath, error);
    return windowsPath;
}

QString localFolder(const AppState& state, const Words& w, size_t i) {
    // localPath gives bytes in the state's code page, while the folder commands work with Unicode
    // paths, hence the decoding.
    return folderPath(state.codePage.toUnicode(localPath(state, w, i)));
}

// The source of a folder copy, checked first: one that is no folder would
// reach the walk as a folder it cannot read.
int sourceFolderMissing(AppState& state, bool fetch, const QString& folder) {
    // Returns 0 when the folder is there; any other value is an exit status whose message has
    // already been printed, and the caller passes it on.
    const std::string path = state.codePage.fromUnicode(folder);
    if (!fetch) {
        if (FolderExists(state, path)) return 0;
    } else {
        // The source of a fetch lies with the peer, so the peer has to be asked. An exchange that
        // fails is reported as that, and not as a missing folder.
        const RemoteReply reply = RemoteRequest(state, MessageCode::FolderExists, path);
        if (!reply.ok()) return failed(state, reply.outcome);
        if (readFolderExistsReply(reply.text)) return 0;
    }
    std::fprintf(stderr, "tdclient: %s is not a folder of %s\n", qPrintable(folder),
                 fetch ? "the other PC" : "this PC");
    return 1;
}

// put -r LOCAL REMOTE and get -r REMOTE LOCAL, the words after "-r".
int transferTree(AppState& state, const Words& w, bool fetch) {
    // Word 0 is "-r", so the source is word 1 and the target word 2. For get the local folder is
    // therefore word 2, for put it is word 1.
    const QString local = localFolder(state, w, fetch ? 2 : 1);
    const QString remote = folderPath(w.word(fetch ? 1 : 2));
    if (const int status = sourceFolderMissing(state, fetch, fetch ? remote : local)) return status;
    // The flag is true for sending, and the source folder goes before the target in both calls.
    return fetch ? copyFolderTree(state, false, remote, local)
                 : copyFolderTree(state, true, local, remote);
}

int synchronize(AppState& state, const Words& w) {
    // The places of the two folders depend on whether --preview was given, so they are taken from
    // syncWords and not written as fixed numbers.
    const SyncWords at = syncWords(w);
    const QString local = localFolder(state, w, at.local);
    const QString remote = folderPath(w.word(at.remote));
    return at.preview ? previewSynchronization(state, local, remote)
                      : synchronizeFolders(state, local, remote);
}

int transfer(AppState& state, const Words& w, bool fetch) {
    // Has to be tested before any path is read, since otherwise "-r" would be taken for a file
    // name.
    if (w.word(0) == QLatin1String("-r")) return transferTree(state, w, fetch);
    const std::string local = localPath(state, w, fetch ? 1 : 0);
    // A steady clock, so that setting the system's time during a copy cannot spoil the speed. The
    // span covers the whole call, including tries that arrived damaged.
    const auto start = std::chrono::steady_clock::now();
    const CopyResult result =
        fetch ? fetchFile(state, w.remote(0), local) : sendFile(state, local, w.remote(1));
    return report(state, result, fetch, std::chrono::steady_clock::now() - start);
}

// Changes report their result in the status prefix (the shell's result code
// for 83 and 85), which RemoteRequest has already turned into its outcome.
int finished(AppState& state, const RemoteReply& reply) {
    // Unreported ends as 0 here whatever error it carries. The commands that read data back ask
    // done() alone and so are stricter.
    return done(reply) || reply.outcome.status == ReplyStatus::Unreported
               ? 0
               : failed(state, reply.outcome);
}

int runMakeFolder(AppState& state, const Words& w) {
    return finished(
        state, RemoteRequest(state, MessageCode::MakeFolder, makeFolderPayload(w.remote(0), true)));
}

int remove(AppState& state, const Words& w) {
    std::vector<std::string> paths;
    // With --outright as the first word the paths begin at word 1, otherwise at word 0. The paths
    // travel in one request, so a single outcome stands for the whole list: "rm --outright C:\a
    // C:\b" sends two paths with the DeleteOutright flag.
    for (size_t i = outright(w) ? 1 : 0; i < w.size(); ++i) paths.push_back(w.remote(i));
    const int flag = outright(w) ? DeleteOutright : 0;
    return finished(state, RemoteRequest(state, MessageCode::Delete, deletePayload(flag, paths)));
}

int move(AppState& state, const Words& w) {
    // Both words are paths of the peer, the old one first; nothing is looked up on this side's
    // drives.
    return finished(
        state, RemoteRequest(state, MessageCode::Rename, renamePayload(w.remote(0), w.remote(1))));
}

int space(AppState& state, const Words& w) {
    const std::string letter = w.remote(0);
    // Just the first character is used, so "c" asks for drive C. The cast to unsigned char is
    // needed because toupper is undefined for negative values, which a plain char above 127 can
    // have.
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    const RemoteReply reply =
        RemoteRequest(state, MessageCode::GetFreeSpace, freeSpacePayload(drive));
    if (!done(reply)) return failed(state, reply.outcome);
    std::printf("%s\n",
                qPrintable(SizeText(static_cast<uint64_t>(readFreeSpaceReply(reply.text)))));
    return 0;
}

int time(AppState& state, const Words&) {
    const RemoteReply reply =
        RemoteRequest(state, MessageCode::GetTimeInfo, std::string(SystemTimeInfoText));
    TimeInfo info;
    if (!done(reply)) return failed(state, reply.outcome);
    if (!readTimeInfoReply(reply.text, info))
        return failed(state, {ReplyStatus::Failed, WinError::InvalidData});
    // The strings in info are still in the link's code page, so they go through print() and not
    // straight to printf.
    print(state, info.dateTime + "  " + info.zoneName);
    return 0;
}

// Fills the check of commands that take no words, because checkClientCommand calls that pointer
// without testing it for null.
int noCheck(const AppState&, const Words&) {
    return 0;
}

struct Command {
    // Counts the words after the command, options included. "get -r C:\Data" has two and passes
    // this test although a folder is lacking, so such cases are left to the check. Surplus words
    // pass it as well.
    size_t arguments;  // at least
    // What this side refuses without the peer (command_checks.h); the run
    // may take the words as sound.
    int (*check)(const AppState&, const Words&);
    // A std::function also holds the lambdas by which get and put share transfer() and differ just
    // in the fetch flag. What it returns is the exit status.
    std::function<int(AppState&, const Words&)> run;
};

const std::map<QString, Command>& commands() {
    // Built at the first call and kept from then on, so an iterator from one call can be compared
    // with end() from another. The keys match by exact case: "Get" is not found.
    static const std::map<QString, Command> table = {
        {QStringLiteral("info"), {0, noCheck, info}},
        {QStringLiteral("folders"), {1, checkFolders, folders}},
        {QStringLiteral("files"), {1, checkFiles, files}},
        {QStringLiteral("get"),
         {2, checkGet, [](AppState& s, const Words& w) { return transfer(s, w, true); }}},
        {QStringLiteral("put"),
         {2, checkPut, [](AppState& s, const Words& w) { return transfer(s, w, false); }}},
        {QStringLiteral("mkdir"), {1, checkMakeFolder, runMakeFolder}},
        {QStringLiteral("rm"), {1, checkRemove, remove}},
        {QStringLiteral("mv"), {2, checkMove, move}},
        {QStringLiteral("sync"), {2, checkSync, synchronize}},
        {QStringLiteral("space"), {1, checkSpace, space}},
        {QStringLiteral("time"), {0, noCheck, time}},
    };
    return table;
}

}  // namespace

int checkClientCommand(const AppState& state, const QString& command, const QStringList& args) {
    const auto it = commands().find(command);
    const Words words(state, args);
    // The end() test has to come first, since an unknown command has no entry whose argument count
    // could be read. "mv C:\a" is known but has one word where two are needed, so it ends here
    // too.
    if (it == commands().end() || words.size() < it->second.arguments) return notUnderstood();
    return it->second.check(state, words);
}

int runClientCommand(AppState& state, const QString& command, const QStringList& args) {
    // A nonzero status ends the command before its run function is reached. Past this line the
    // name is known to be in the table, so at() below cannot throw, and the words are built from
    // the same args that were checked.
    if (const int status = checkClientCommand(state, command, args)) return status;
    return commands().at(command).run(state, Words(state, args));
}

const char* clientUsage() {
    // The pieces join into one string literal, so the pointer stays valid for the whole run and
    // the caller must not free it. Nothing here is drawn from the table above: a command added
    // there needs its line added by hand.
    return "usage: tdclient [--folder DIR] [--cable NAME] [--port ADDRESS] [--timeout SECONDS]\n"
           "                [--no-search] COMMAND ... [; COMMAND ...]   (or - : commands from "
           "input)\n"
           "  info                     the peer's version, mode and drives\n"
           "  folders REMOTE-FOLDER    subfolders (\"+\" marks those with subfolders)\n"
           "  files REMOTE-FOLDER      files with their sizes\n"
           "  get REMOTE-FILE LOCAL    fetch a file (LOCAL: a path under this side's drives)\n"
           "  put LOCAL REMOTE-FILE    send a file\n"
           "  get -r REMOTE-FOLDER LOCAL-FOLDER   fetch a folder with all below it into\n"
           "                           LOCAL-FOLDER (files there are overwritten)\n"
           "  put -r LOCAL-FOLDER REMOTE-FOLDER   send a folder the same way\n"
           "  sync [--preview] LOCAL-FOLDER REMOTE-FOLDER\n"
           "                           copy each file that is on one side only, or newer\n"
           "                           there by more than 2 s, to the other side (not\n"
           "                           subfolders; nothing is deleted); --preview lists\n"
           "                           them (-> to the other PC, <- to this one)\n"
           "  mkdir REMOTE-FOLDER      make a folder\n"
           "  rm [--outright] PATH...  delete to the peer's trash (or outright)\n"
           "  mv OLD NEW               rename\n"
           "  space LETTER             free space of a peer's drive\n"
           "  time                     the peer's date, time and time zone\n"
           "Remote paths are Windows paths of the peer's drive map, such as C:\\Data\\a.txt.\n"
           "tdclient first looks for the other PC on the cable (--no-search: the port as given).\n"
           "--timeout: give up when the other PC says nothing for that long (default 30),\n"
           "  the search included. Commands run in turn and stop at the first that fails.\n"
           "Exit status: 0 done, 1 failed, 2 not understood.\n";
}

}  // namespace tandrel
