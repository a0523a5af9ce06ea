#pragma once
// Changes the person makes to the peer's files from the remote pane: delete
// (order 82, in orders that each fit one block) and a new folder (order 74).
// Boxes go through state.prompts(); the pane updates are the caller's.

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct AppState;

struct PeerDeleteResult {
    bool complete = true;  // every order went and the peer deleted every item
    bool stopped = false;  // an exchange was stopped; the orders after it were not sent
    int orders = 0;        // orders 82 sent, resent ones included
    int error = 0;         // the peer's first error, 0 when none
};
// Deletes `paths` on the peer: outright when `outrightFlag` is -32767, else
// to its trash. The list goes in orders of whole paths that each fit one
// block. When the peer cannot move items to a trash (error 5), the person
// is told so and asked whether to delete outright what is left; never
// outright without that Yes.
PeerDeleteResult deleteOnPeer(AppState& state, const std::vector<std::string>& paths,
                              int outrightFlag);
// Deletes one folder of the peer with all it holds, by the same rules; the
// order names the folder alone.
PeerDeleteResult deleteFolderOnPeer(AppState& state, const std::string& folder, int outrightFlag);

enum class PeerFolderResult {
    Created,
    Exists,   // the peer had it already: the 183 box was shown, nothing else changes
    Refused,  // the name is not one the peer takes (the refusal was shown)
    Failed,   // the peer reported another error, or the order could not go
    Stopped,  // the person stopped the exchange
};
// Creates the folder `name` in the peer's folder `parent` (order 74). The
// name must pass the name rules of the peer's link mode first.
PeerFolderResult makeFolderOnPeer(AppState& state, std::string_view parent, std::string_view name);

}  // namespace tandrel
