#include "client_commands.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/link/request_reply.h"
#include "app/files/display_texts.h"
#include "app/catalogue/message_catalogue.h"
#include "app/transfer/file_copy.h"
#include "local_paths.h"

namespace tandrel {
namespace {

using Args = std::vector<std::string>;

void print(const AppState& state, const std::string& linkText) {
    std::printf("%s\n", qPrintable(state.codePage.toUnicode(linkText)));
}

// A failed request: the peer's error (already shown as a box on standard
// error) or a stopped exchange.
int failed(const AppState& state, const RemoteReply& reply) {
    if (state.StopRequested) {
        std::fprintf(stderr, "tdclient: the exchange was stopped\n");
    } else {
        const int error = static_cast<int>(numericValue(reply.status));
        std::fprintf(stderr, "tdclient: the peer reported error %s: %s\n", reply.status.c_str(),
                     qPrintable(ErrorText(state, error).trimmed()));
    }
    return 1;
}

RemoteReply request(AppState& state, MessageCode code, const std::string& payload) {
    return RemoteRequest(state, codeOf(code), payload);
}

bool done(const AppState& state, const RemoteReply& reply) {
    return !state.StopRequested && reply.status.empty();
}

int info(AppState& state, const Args&) {
    const RemoteReply reply = request(state, MessageCode::Hello, helloPayload(AppState::LocalMode));
    ConnectionInfo peer;
    if (state.StopRequested || !readConnectionInfo(reply.text, peer)) return failed(state, reply);
    std::printf("version %s, mode %d, drives %s\n", peer.version.c_str(), peer.mode,
                peer.driveList.c_str());
    return 0;
}

int folders(AppState& state, const Args& a) {
    const RemoteReply reply = request(state, MessageCode::ListFolders, a[0]);
    std::vector<FolderItem> items;
    if (!done(state, reply) || !readFolderListing(reply.text, items)) return failed(state, reply);
    for (const FolderItem& f : items) print(state, f.name + (f.hasSubfolders ? "\\ +" : "\\"));
    return 0;
}

int files(AppState& state, const Args& a) {
    const RemoteReply reply = request(state, MessageCode::ListFiles, a[0]);
    std::vector<FileItem> items;
    if (!done(state, reply) || !readFileListing(reply.text, items)) return failed(state, reply);
    for (const FileItem& f : items) {
        std::printf("%14lld  ", static_cast<long long>(f.size));
        print(state, f.name);
    }
    return 0;
}

int report(const AppState& state, const CopyResult& result, const char* verb,
           std::chrono::steady_clock::duration took) {
    if (result.error != 0) {
        if (!result.status.empty()) return failed(state, {{}, result.status});
        if (result.stopped) return failed(state, {});
        std::fprintf(stderr, "tdclient: %s failed: error %d: %s\n", verb, result.error,
                     qPrintable(ErrorText(state, result.error).trimmed()));
        return 1;
    }
    const double seconds = std::chrono::duration<double>(took).count();
    std::printf(
        "%s %lld bytes in %.2f s (%s/s)\n", verb, static_cast<long long>(result.bytes), seconds,
        qPrintable(SizeText(static_cast<uint64_t>(result.bytes / std::max(seconds, 1e-3)))));
    return 0;
}

int transfer(AppState& state, const Args& a, bool fetch) {
    std::string local, error;
    const std::string& given = fetch ? a[1] : a[0];
    if (!localWindowsPath(state, given, local, error)) {
        std::fprintf(stderr, "tdclient: %s\n", error.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const CopyResult result = fetch ? fetchFile(state, a[0], local) : sendFile(state, local, a[1]);
    return report(state, result, fetch ? "fetched" : "sent",
                  std::chrono::steady_clock::now() - start);
}

// Changes report their result in the status prefix (the shell's result code
// for 83 and 85), which RemoteRequest has already turned into its status.
int finished(AppState& state, const RemoteReply& reply) {
    return done(state, reply) ? 0 : failed(state, reply);
}

int makeFolder(AppState& state, const Args& a) {
    return finished(state, request(state, MessageCode::MakeFolder, makeFolderPayload(a[0], true)));
}

int remove(AppState& state, const Args& a) {
    Args paths = a;
    int flag = 0;
    if (!paths.empty() && paths[0] == "--outright") {
        flag = DeleteOutright;
        paths.erase(paths.begin());
    }
    if (paths.empty()) {
        std::fputs(clientUsage(), stderr);
        return 2;
    }
    return finished(state, request(state, MessageCode::Delete, deletePayload(flag, paths)));
}

int move(AppState& state, const Args& a) {
    return finished(state, request(state, MessageCode::Rename, renamePayload(a[0], a[1])));
}

int space(AppState& state, const Args& a) {
    const RemoteReply reply =
        request(state, MessageCode::GetFreeSpace, freeSpacePayload(a[0].at(0)));
    if (state.StopRequested) return failed(state, reply);
    std::printf("%s\n",
                qPrintable(SizeText(static_cast<uint64_t>(readFreeSpaceReply(reply.text)))));
    return 0;
}

int time(AppState& state, const Args&) {
    const RemoteReply reply =
        request(state, MessageCode::GetTimeInfo, std::string(SystemTimeInfoText));
    TimeInfo info;
    if (state.StopRequested || !readTimeInfoReply(reply.text, info)) return failed(state, reply);
    print(state, info.dateTime + "  " + info.zoneName);
    return 0;
}

struct Command {
    size_t arguments;  // at least
    std::function<int(AppState&, const Args&)> run;
};

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"info", {0, info}},
        {"folders", {1, folders}},
        {"files", {1, files}},
        {"get", {2, [](AppState& s, const Args& a) { return transfer(s, a, true); }}},
        {"put", {2, [](AppState& s, const Args& a) { return transfer(s, a, false); }}},
        {"mkdir", {1, makeFolder}},
        {"rm", {1, remove}},
        {"mv", {2, move}},
        {"space", {1, space}},
        {"time", {0, time}},
    };
    return table;
}

}  // namespace

int runClientCommand(AppState& state, const std::string& command, const Args& args) {
    const auto it = commands().find(command);
    if (it == commands().end() || args.size() < it->second.arguments) {
        std::fputs(clientUsage(), stderr);
        return 2;
    }
    return it->second.run(state, args);
}

const char* clientUsage() {
    return "usage: tdclient [--folder DIR] [--cable NAME] [--port ADDRESS] COMMAND ...\n"
           "  info                     the peer's version, mode and drives\n"
           "  folders REMOTE-FOLDER    subfolders (\"+\" marks those with subfolders)\n"
           "  files REMOTE-FOLDER      files with their sizes\n"
           "  get REMOTE-FILE LOCAL    fetch a file (LOCAL: a path under this side's drives)\n"
           "  put LOCAL REMOTE-FILE    send a file\n"
           "  mkdir REMOTE-FOLDER      make a folder\n"
           "  rm [--outright] PATH...  delete to the peer's trash (or outright)\n"
           "  mv OLD NEW               rename\n"
           "  space LETTER             free space of a peer's drive\n"
           "  time                     the peer's date, time and time zone\n"
           "Remote paths are Windows paths of the peer's drive map, such as C:\\Data\\a.txt.\n";
}

}  // namespace tandrel
