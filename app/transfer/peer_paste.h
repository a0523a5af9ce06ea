#pragma once
// Pasting within the peer: the peer copies or moves the clipboard's items
// (paths on the peer) into a folder of its own by order 50. Existing files
// are asked about here first, one question per file unless the person
// answers Yes To All.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace tandrel {

struct AppState;

enum class RemoteReplaceAnswer { Yes, YesToAll, No, Cancel };

struct RemoteReplaceQuestion {
    bool cut = false;  // caption1 for a cut, caption2 for a copy
    QString name;      // the file's name, without quotes
    QString sourceSize, sourceDate, destinationSize, destinationDate;
};

// Shows ConfirmReplaceRemote modally; closed by its frame: Yes.
using AskRemoteReplace = std::function<RemoteReplaceAnswer(const RemoteReplaceQuestion&)>;

struct PeerPasteResult {
    bool aborted = false;              // a reply reported the peer's operation aborted or failed
    bool stopped = false;              // the person stopped an exchange, or a request failed
    bool cancelled = false;            // Cancel, or No to merging into an existing folder
    std::vector<std::string> missing;  // items gone from the peer, left out
};

// Has the peer copy or move the clipboard's items (paths on the peer) into
// `destination` on the peer by message 50, in orders that fit one block.
// Mode 8: into the items' own folder (rename on collision, no question);
// mode 0: ConfirmReplaceRemote through `ask` per existing file, and for a
// folder item (from the remote tree) one Yes/No question before
// merging into an existing folder of that name.
PeerPasteResult PasteOnPeer(AppState& state, std::string_view destination, int mode,
                            const AskRemoteReplace& ask);

// The clipboard's items that no longer exist on the peer: taken out of
// state.lstClipBoard and returned (for a paste between the PCs).
std::vector<std::string> takeOutVanishedPeerItems(AppState& state, bool& stopped);

}  // namespace tandrel
