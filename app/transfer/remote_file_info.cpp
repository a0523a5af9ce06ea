/*
 * Asks for one file on the peer and turns the reply into size, date and write time for display and
 * comparison. The link mode decides both the path that is sent and how the reply's numbers are
 * read.
 */
#include "app/transfer/remote_file_info.h"

#include <algorithm>

#include "app/catalogue/info_payloads.h"
#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/files/display_texts.h"
#include "app/files/file_queries.h"
#include "app/files/path_names.h"
#include "platform/file_time.h"

namespace tandrel {

void readFileInfoReply(const AppState& state, std::string_view body, RemoteFileInformation& info) {
    FileInfoReply reply;
    // A reply that cannot be parsed counts as no file, and the other fields stay as they were.
    info.exists = readFileInfoReply(body, reply) && reply.exists;
    if (!info.exists) return;
    // The two numbers as sent: the write-time halves, or a 16-mode peer's
    // DOS date and time.
    info.t1 = reply.lastWriteHigh;
    info.t2 = reply.lastWriteLow;
    if (state.LinkMode == 16) {
        // A 16-mode peer sends the byte count and its local DOS date and time.
        info.sizeText = SizeText(uint64_t(std::max<int64_t>(0, numericValue(reply.sizeText))));
        uint64_t local = 0;
        fileTimeFromDosDateTime(uint16_t(info.t1), uint16_t(info.t2), local);
        // A zero time stays zero instead of being shifted from local to universal time.
        info.lastWrite = local ? universalFileTime(local) : 0;
        info.dateText = DateText(info.lastWrite);
    } else {
        info.sizeText = state.codePage.toUnicode(reply.sizeText);
        info.dateText = state.codePage.toUnicode(reply.dateText);
        info.lastWrite = fileTimeFromHalves(info.t1, info.t2);
    }
}

RemoteFileInformation RemoteFileInfo(const AppState& state, std::string_view path,
                                     const AskPeerFileInfo& ask) {
    RemoteFileInformation info;
    // A path as short as "C:\" counts as existing without asking the peer.
    if (path.size() <= 3) {
        info.exists = true;
        return info;
    }
    std::string asked(path);
    if (state.LinkMode == 16) {
        std::string shortPath;
        ShortPathWithError(state, path, shortPath);
        asked = shortPath;
        info.dosName = SplitPath(shortPath).name;
    }
    const PeerReply reply = ask(asked);
    // After a stop `exists` keeps its initial value, though a 16-mode link has already filled in
    // the DOS name.
    if (reply.stopped) return info;
    readFileInfoReply(state, reply.body, info);
    return info;
}

}  // namespace tandrel
