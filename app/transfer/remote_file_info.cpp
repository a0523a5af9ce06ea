#include "app/transfer/remote_file_info.h"

#include <algorithm>
#include <vector>

#include "app/core/app_state.h"
#include "app/files/display_texts.h"
#include "app/files/file_queries.h"
#include "app/files/path_names.h"
#include "app/catalogue/payload_text.h"
#include "platform/file_time.h"

namespace tandrel {
namespace {

std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t star = text.find('*', start);
        parts.push_back(text.substr(start, star == std::string_view::npos ? star : star - start));
        if (star == std::string_view::npos) return parts;
        start = star + 1;
    }
}

}  // namespace

void readFileInfoReply(const AppState& state, std::string_view body, RemoteFileInformation& info) {
    const std::vector<std::string_view> f = fields(body);
    info.exists = f.size() >= 5 && f[0] == "Yes";
    if (!info.exists) return;
    info.t1 = numericValue(f[3]);
    info.t2 = numericValue(f[4]);
    if (state.LinkMode == 16) {
        // A 16-mode peer sends the byte count and its local DOS date and time.
        info.sizeText = SizeText(uint64_t(std::max<int64_t>(0, numericValue(f[1]))));
        uint64_t local = 0;
        fileTimeFromDosDateTime(uint16_t(info.t1), uint16_t(info.t2), local);
        info.lastWrite = local ? universalFileTime(local) : 0;
        info.dateText = DateText(info.lastWrite);
    } else {
        info.sizeText = state.codePage.toUnicode(f[1]);
        info.dateText = state.codePage.toUnicode(f[2]);
        info.lastWrite = fileTimeFromHalves(info.t1, info.t2);
    }
}

RemoteFileInformation RemoteFileInfo(const AppState& state, std::string_view path,
                                     const AskPeerFileInfo& ask) {
    RemoteFileInformation info;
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
    if (reply.stopped) return info;
    readFileInfoReply(state, reply.body, info);
    return info;
}

}  // namespace tandrel
