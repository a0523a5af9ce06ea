#pragma once
// How an exchange with the peer ended, as the acting side's callers see it.

namespace tandrel {

enum class ReplyStatus {
    Ok,          // the peer reported success
    Unreported,  // the peer reported an error that is not shown (free space; a folder that exists)
    Failed,      // the peer reported `error`, the user saw it and did not retry
    Cancel,      // error 123 or 183, shown with OK only
    Skip,        // a sharing violation (32), and the user chose Cancel
    Stopped,     // the exchange was stopped before a reply came (its token was stopped)
    Refused,     // not sent: the peer's rule for the order would drop it unanswered
};

// Why an exchange was stopped.
enum class StopCause {
    None,
    User,           // the Stop button, or a signal
    TimedOut,       // the retry counts ran out (the time-out box was shown)
    NoAnswer,       // an unattended copy heard nothing for NoAnswerSeconds
    Damaged,        // an unattended copy got nothing but damaged replies
    PeerSearching,  // the peer went back to its connection search
};

struct ReplyOutcome {
    ReplyStatus status = ReplyStatus::Ok;
    int error = 0;  // the peer's error number; 123 for a refused order
    StopCause stop = StopCause::None;

    // The order did what was asked (a failure that is not reported counts).
    bool ok() const { return status == ReplyStatus::Ok || status == ReplyStatus::Unreported; }
    bool stopped() const { return status == ReplyStatus::Stopped; }
};

}  // namespace tandrel
