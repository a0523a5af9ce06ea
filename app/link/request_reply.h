#pragma once
// The acting side's half of the link: send an order until the peer takes it,
// wait for its reply, send it again when either side found it damaged, and
// show the user the errors the peer reports for its drives.

#include <string>
#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

// Sends one message, trying until the peer takes it (or the user stops, or
// 120 tries have failed). The result is state.StopRequested.
void PostMessageToPeer(AppState& state, int code, std::string_view payload);

struct RemoteReply {
    std::string text;    // the reply's payload with its status prefix removed
    std::string status;  // "", an error number ("5"), "Skip" or "Cancel"
};
// An order and its reply (code + 1).
RemoteReply RemoteRequest(AppState& state, int code, std::string_view payload);

struct ReceivedReply {
    std::string text;
    bool damaged = false;
    std::string statusPrefix;  // empty on success, else the letter and error ("C 5")
};
// Waits for a reply of one or more blocks with the given code.
ReceivedReply ReceiveMessage(AppState& state, int code);
// One block of a reply; `part` counts from 1.
ReceivedReply ReceiveReplyPart(AppState& state, int code, int part);

void ShowSlowPanel(AppState& state);
void HideSlowPanel(AppState& state);
void TimedOutBox(AppState& state, const QString& text);
// -1 enables the main window with the normal pointer, 0 disables it with
// the hourglass; any other value does nothing.
void SetMainReady(AppState& state, int flag);

// Damaged replies in a row after which the user is offered Stop.
constexpr int DamagedResendsBeforeStop = 4;

}  // namespace tandrel
