#pragma once
// The acting side's half of the link: send an order until the peer takes it,
// wait for its reply, send it again when either side found it damaged, and
// show the user the errors the peer reports for its drives.

#include <string>
#include <string_view>

#include <QString>

#include "app/catalogue/message_codes.h"
#include "app/link/reply_outcome.h"

namespace tandrel {

struct AppState;

// Sends one message, trying until the peer takes it (or the user stops, or
// 120 tries have failed). The send and each reply wait run on a stop token
// of their own, so a Stop that ended an earlier exchange does not cut this
// one short; a Stop of it ends the work it runs within too. The result
// says why it stopped (None when the message went out).
StopCause PostMessageToPeer(AppState& state, int code, std::string_view payload);

struct RemoteReply {
    std::string text;  // the reply's payload with its status prefix removed
    ReplyOutcome outcome;
    bool ok() const { return outcome.ok(); }
};
// An order and its reply (code + 1). An order that the peer's rule for its
// code would drop unanswered is not sent at all: it comes back Refused at
// once instead of waiting minutes for a reply that never comes.
RemoteReply RemoteRequest(AppState& state, int code, std::string_view payload);
inline RemoteReply RemoteRequest(AppState& state, MessageCode code, std::string_view payload) {
    return RemoteRequest(state, codeOf(code), payload);
}

struct ReceivedReply {
    std::string text;
    bool damaged = false;
    std::string statusPrefix;  // empty on success, else the letter and error ("C 5")
    StopCause stop = StopCause::None;
    // The code the message came with: the awaited one, or a Test (10) that a
    // peer still searching sent in its place.
    int code = 0;
};
// Waits for a reply of one or more blocks with the given code.
ReceivedReply ReceiveMessage(AppState& state, int code);
// One block of a reply; `part` counts from 1.
ReceivedReply ReceiveReplyPart(AppState& state, int code, int part);

void putUpSlowPanel(AppState& state);
void takeDownSlowPanel(AppState& state);
void TimedOutBox(AppState& state, const QString& text);
// -1 enables the main window with the normal pointer, 0 disables it with
// the hourglass; any other value does nothing.
void setMainReadyFlag(AppState& state, int flag);

// Damaged replies in a row after which the user is offered Stop.
constexpr int DamagedResendsBeforeStop = 4;
// Damaged replies in a row after which a copy nobody attends gives up.
constexpr int UnattendedDamagedLimit = 30;

}  // namespace tandrel
