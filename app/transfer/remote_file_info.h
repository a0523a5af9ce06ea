#pragma once
// Whether a file exists on the peer, and its size and date (order 54 as the
// acting side uses it).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

// What the request layer hands back for one order: the reply's body (the
// text after the status prefix and its "*", leading blanks removed) and
// whether the user stopped the exchange.
struct PeerReply {
    std::string body;
    bool stopped = false;
};
// Sends order 54 with `payload` and waits for the reply.
using AskPeerFileInfo = std::function<PeerReply(const std::string& payload)>;

struct RemoteFileInformation {
    bool exists = false;
    QString sizeText;
    QString dateText;
    int64_t t1 = 0;          // the reply's two numbers as sent: the write-time halves
    int64_t t2 = 0;          // (high, low), or with a 16-mode peer its DOS date and time
    uint64_t lastWrite = 0;  // universal file time of the last write
    std::string dosName;     // with LinkMode 16: the short form of the path's last component
};

// A path of three characters or fewer is reported as existing without
// asking. With LinkMode 16 the path first passes through ShortPathWithError
// here and its last component becomes the DOS name.
RemoteFileInformation RemoteFileInfo(const AppState& state, std::string_view path,
                                     const AskPeerFileInfo& ask);

// Reads reply 55's body into `info` (the part RemoteFileInfo does after the
// exchange).
void readFileInfoReply(const AppState& state, std::string_view body, RemoteFileInformation& info);

}  // namespace tandrel
