/*
 * Deletes files and folders on the peer and creates folders there, sending orders through
 * RemoteRequest and turning the replies into small results for the caller. Both public delete
 * functions share one loop that packs the paths into orders and sends them in turn. It packs the
 * remainder again when the person agrees to delete outright. A stopped exchange ends the work at
 * once, while other failures are noted and the later orders still go. A new folder takes a single
 * order, sent only after its name has passed the local check.
 */
#include "app/transfer/peer_changes.h"

#include "app/catalogue/command_payloads.h"
#include "app/catalogue/message_catalogue.h"
#include "app/catalogue/order_pieces.h"
#include "app/catalogue/payload_text.h"
#include "app/catalogue/transfer_payloads.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/new_names.h"
#include "app/files/path_names.h"
#include "app/link/request_reply.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// The pieces of one delete: the flag, "*", then each path and its NUL.
std::vector<std::vector<std::string>> deletePieces(const AppState& state,
                                                   const std::vector<std::string>& paths,
                                                   int outrightFlag) {
    // The flag's text varies in length, so it is measured: six characters for -32767 plus one for
    // the "*" make 7. The 1 passed below is the NUL that each path costs.
    const std::size_t header = trimmedNumber(outrightFlag).size() + 1;
    return orderPieces(paths, header, 1, std::size_t(dataBlockSize(state.LinkMode)));
}

// Any answer other than Yes, including a box that was merely closed, counts as no consent.
bool askOutrightInstead(AppState& state) {
    return state.prompts().messageBox(GetText(state, "Text", "No Trash Remote"),
                                      QStringLiteral("Tandrel"), MsgButtons::YesNo,
                                      MsgIcon::Question) == MsgAnswer::Yes;
}

// An order the link cannot carry was not sent: the request layer showed
// nothing.
void refusedBox(AppState& state, int error) {
    state.prompts().messageBox(ErrorText(state, error), QStringLiteral("Cannot Delete File"),
                               MsgButtons::Ok, MsgIcon::Exclamation);
}

// `outrightFlag` is a local copy that may change midway, so one call can send its first orders to
// the trash and the rest outright. An empty list sends nothing and returns complete.
PeerDeleteResult deletePathsOnPeer(AppState& state, const std::vector<std::string>& paths,
                                   int outrightFlag, bool oneFolder) {
    PeerDeleteResult result;
    std::vector<std::string> left = paths;
    bool asked = false;
    // A second round happens only when the person's Yes has refilled `left`; otherwise it stays
    // empty after the clear and the loop ends.
    while (!left.empty()) {
        // Packing is repeated in each round because a changed flag also changes the header length,
        // and with it the room for paths.
        const auto pieces = deletePieces(state, left, outrightFlag);
        left.clear();
        for (std::size_t i = 0; i < pieces.size() && left.empty(); ++i) {
            ++result.orders;
            // The folder form takes a single path; deleteFolderOnPeer passes a list of one, so
            // front() leaves nothing out.
            const std::string payload = oneFolder
                                            ? deleteFolderPayload(outrightFlag, pieces[i].front())
                                            : deletePayload(outrightFlag, pieces[i]);
            const RemoteReply reply = RemoteRequest(state, MessageCode::Delete, payload);
            // Tested before ok() and the error handling, so that a stop is not recorded as a peer
            // error and raises no box.
            if (reply.outcome.stopped()) {
                result.complete = false;
                result.stopped = true;
                return result;
            }
            if (reply.ok()) continue;
            // A failure that carries no error number still needs a nonzero one, since 0 in the
            // result means no error.
            const int error = reply.outcome.error ? reply.outcome.error : WinError::GeneralFailure;
            if (reply.outcome.status == ReplyStatus::Refused) refusedBox(state, error);
            // A peer without a trash refuses every item alike: what is left
            // goes outright, from this piece on, once the person agrees.
            if (error == WinError::AccessDenied && outrightFlag != DeleteOutright && !asked) {
                asked = true;
                if (!askOutrightInstead(state)) {
                    result.complete = false;
                    result.error = error;
                    return result;
                }
                outrightFlag = DeleteOutright;
                // Pieces before `i` were already accepted and must not be sent again. With three
                // pieces and the refusal at i = 1, the paths of pieces 1 and 2 go back into
                // `left`.
                for (std::size_t j = i; j < pieces.size(); ++j)
                    left.insert(left.end(), pieces[j].begin(), pieces[j].end());
                // Neither `complete` nor `error` is touched here: the refused paths get another
                // try, so the result depends on how that goes. The filled `left` ends the inner
                // loop.
                continue;
            }
            // Reached also for access denied once the flag is outright. The loop carries on with
            // the next piece, and the first error noted here is kept over later ones.
            result.complete = false;
            if (!result.error) result.error = error;
        }
    }
    return result;
}

}  // namespace

PeerDeleteResult deleteOnPeer(AppState& state, const std::vector<std::string>& paths,
                              int outrightFlag) {
    return deletePathsOnPeer(state, paths, outrightFlag, false);
}

PeerDeleteResult deleteFolderOnPeer(AppState& state, const std::string& folder, int outrightFlag) {
    return deletePathsOnPeer(state, {folder}, outrightFlag, true);
}

PeerFolderResult makeFolderOnPeer(AppState& state, std::string_view parent, std::string_view name) {
    if (!acceptNewName(state, name, state.LinkMode, NameUse::Folder))
        return PeerFolderResult::Refused;
    const RemoteReply reply = RemoteRequest(state, MessageCode::MakeFolder,
                                            makeFolderPayload(JoinPath(parent, name), false));
    if (reply.outcome.stopped()) return PeerFolderResult::Stopped;
    // Checked ahead of the error number, because an order that was not sent says nothing about
    // whether the folder exists.
    if (reply.outcome.status == ReplyStatus::Refused) {
        // Too long a path for the order: the request layer showed nothing.
        state.prompts().messageBox(GetText(state, "Text", "Folder name"), QStringLiteral("Tandrel"),
                                   MsgButtons::Ok, MsgIcon::Exclamation);
        return PeerFolderResult::Refused;
    }
    // The request layer lets 183 pass unreported; a new folder says so.
    if (reply.outcome.error == WinError::AlreadyExists) {
        state.prompts().messageBox(ErrorText(state, WinError::AlreadyExists),
                                   QStringLiteral("Tandrel"), MsgButtons::Ok, MsgIcon::None);
        return PeerFolderResult::Exists;
    }
    return reply.ok() ? PeerFolderResult::Created : PeerFolderResult::Failed;
}

}  // namespace tandrel
