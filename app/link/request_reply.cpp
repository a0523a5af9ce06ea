#include "app/link/request_reply.h"

#include <chrono>

#include <QMetaObject>

#include "app/catalogue/frame_header.h"
#include "app/catalogue/message_catalogue.h"
#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/link_busy.h"
#include "app/link/framing.h"
#include "app/link/link_session.h"
#include "app/link/peer_search_watch.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

constexpr int SendTriesBeforePanel = 4;
constexpr int SendTriesBeforeGivingUp = 120;
constexpr int ReceiveFailuresBeforeGivingUp = 121;
constexpr int FloppyReplyTries = 20;
constexpr int UsualReplyTries = 4;

void statusText(AppState& state, const QString& text) {
    state.views.setStatusText(ViewState::MessagePanel, text);
}

StopCause stopExchange(AppState& state, StopCause cause) {
    state.work.requestStop();
    return cause;
}

// The silence of one wait, against the limit of a copy nobody attends.
class Silence {
  public:
    explicit Silence(AppState& state)
        : m_clock(state.clock()),
          m_limit(std::chrono::seconds(state.NoAnswerSeconds)),
          m_start(m_clock.now()) {}
    bool over() const { return m_limit.count() > 0 && m_clock.now() - m_start >= m_limit; }

  private:
    LinkClock& m_clock;
    std::chrono::seconds m_limit;
    LinkClock::time_point m_start;
};

// A try that failed: when the peer is back in its connection search, this
// exchange cannot end well; it stops, and (in normal work) this side
// searches too, as a Test from the peer would have made it. Queued, so that
// the exchange and its callers end before the search begins.
bool peerWentSearching(AppState& state, StopCause& stop) {
    if (!peerIsSearching(state, state.PortBase)) return false;
    stop = stopExchange(state, StopCause::PeerSearching);
    if (!state.SearchingForPeer) {
        ViewState* views = &state.views;
        QMetaObject::invokeMethod(
            views, [views] { views->requestConnectionSearch(); }, Qt::QueuedConnection);
    }
    return true;
}

// Receives one block with the short drain wait and throws it away: whatever
// the peer still had on the line. ReceiveBlock blanks the buffer first.
void drainOneBlock(AppState& state) {
    ReceiveBlock(state, DrainWait, state.PortBase);
}

// A count in the catalogue goes before the drive test. The test reads the block buffer, which
// ReceiveBlock also fills, so ReceiveReplyPart calls this before it receives anything.
int allowedReplyTries(AppState& state, int code) {
    const MessageProperties* message = messageProperties(code);
    if (message && message->replyTries > 0) return message->replyTries;
    // Characters 6 to 8 of the order still in the buffer name its drive.
    const std::string drive = state.blockBuffer.mid(6, 3);
    return drive == "A:\\" || drive == "B:\\" ? FloppyReplyTries : UsualReplyTries;
}

QString largeListingNote(int code) {
    const MessageProperties* message = messageProperties(code);
    const ListingNote note = message ? message->note : ListingNote::None;
    if (note == ListingNote::None) return QStringLiteral("Remote PC is busy. Please wait.");
    return QStringLiteral("Remote PC is reading a very large number of %1. Please wait.")
        .arg(note == ListingNote::Folders ? QLatin1String("folders") : QLatin1String("files"));
}

// A block with any other code is treated like a failed receive: it is dropped and counts towards
// the limits in waitGivesUp.
bool acceptedBlock(const ReceivedBlock& block, int code) {
    return block.status == BlockOk &&
           (block.code == codeOf(MessageCode::Test) || block.code == codeOf(MessageCode::Corrupt) ||
            block.code == code);
}

// A block's code and payload: from its frame header when it has one.
struct BlockMessage {
    int code = 0;
    int64_t blocks = 0;
    std::string_view payload;
};

// Text without a valid header is passed on whole, with the block's own code and a count of 0. The
// payload is a view into the block buffer, so it must be used or copied before the next receive.
BlockMessage messageOf(std::string_view blockText, int blockCode) {
    const FrameHeader header = readFrameHeader(blockText);
    if (!header.valid) return {blockCode, 0, blockText};
    return {header.code, header.blocks, header.payload};
}

// The first block of a reply: the reply check splits the status prefix off,
// and the part's text is n "*" and what the check left of the payload.
ReceivedReply firstPart(const BlockMessage& message) {
    const OrderCheck check = IsValidOrder(message.code, message.payload);
    ReceivedReply part;
    part.statusPrefix = check.status;
    // The count is put in front again for ReceiveMessage, which splits it off: 3 blocks and the
    // payload "abc" give "3*abc".
    part.text = trimmedNumber(message.blocks) + "*" + check.payload;
    return part;
}

// The wait of one part ran out of patience: Stop and Continue, the time-out
// box, the search's early give-up, an unattended copy's limit. Returns true
// when the wait is over; `stop` says why.
bool waitGivesUp(AppState& state, int code, int& failures, int allowed, const Silence& silence,
                 StopCause& stop) {
    if (failures >= 10) statusText(state, largeListingNote(code));
    ++failures;
    if (failures > allowed) {
        putUpSlowPanel(state);
        state.prompts().processEvents();
        if (state.work.StopRequested()) {
            stop = StopCause::User;
            return true;
        }
        if (state.ContinueRequested) {
            state.ContinueRequested = false;
            takeDownSlowPanel(state);
            state.prompts().setBusyPointer(true);
            failures = 0;
        }
    }
    if (failures >= ReceiveFailuresBeforeGivingUp) {
        TimedOutBox(state, QStringLiteral("Code: response %1").arg(code));
        stop = stopExchange(state, StopCause::TimedOut);
        takeDownSlowPanel(state);
        return true;
    }
    if (failures >= 6 && state.SearchingForPeer) {
        statusText(state, QStringLiteral("Trying again..."));
        stop = stopExchange(state, StopCause::TimedOut);
        return true;
    }
    if (silence.over()) {
        stop = stopExchange(state, StopCause::NoAnswer);
        takeDownSlowPanel(state);
        return true;
    }
    if (peerWentSearching(state, stop)) {
        takeDownSlowPanel(state);
        return true;
    }
    return false;
}

}  // namespace

StopCause PostMessageToPeer(AppState& state, int code, std::string_view payload) {
    LinkBusyScope busy(state);
    const StopScope exchange(state.work);
    StopCause cause = StopCause::None;
    const Silence silence(state);
    for (int tries = 1;;) {
        if (SendFrame(state, code, payload, SendWait, state.PortBase) == BlockOk) break;
        ++tries;
        if (tries > SendTriesBeforePanel) {
            putUpSlowPanel(state);
            state.prompts().processEvents();
            if (exchange.StopRequested()) {
                cause = StopCause::User;
                break;
            }
        }
        if (tries > SendTriesBeforeGivingUp) {
            TimedOutBox(state, QStringLiteral("Code: Send %1").arg(code));
            cause = stopExchange(state, StopCause::TimedOut);
            break;
        }
        if (silence.over()) {
            cause = stopExchange(state, StopCause::NoAnswer);
            break;
        }
        if (peerWentSearching(state, cause)) break;
    }
    takeDownSlowPanel(state);
    return cause;
}

ReceivedReply ReceiveReplyPart(AppState& state, int code, int part) {
    const int allowed = allowedReplyTries(state, code);
    const bool pointer = state.prompts().busyPointer();
    statusText(state, QString());
    const StopScope wait(state.work);
    const Silence silence(state);
    ReceivedReply result;
    for (int failures = 0;;) {
        const ReceivedBlock block = ReceiveBlock(state, ReplyWait, state.PortBase);
        if (block.status == BlockDamaged) {
            result.damaged = true;
            return result;
        }
        if (acceptedBlock(block, code)) {
            const BlockMessage message = messageOf(block.text, block.code);
            if (message.code == codeOf(MessageCode::Corrupt) && message.payload == CorruptText) {
                result.damaged = true;
                return result;
            }
            if (part == 1) {
                result = firstPart(message);
                result.code = message.code;
            } else {
                result.text.assign(block.text);
            }
            break;
        }
        if (waitGivesUp(state, code, failures, allowed, silence, result.stop)) break;
    }
    if (wait.StopRequested() && result.stop == StopCause::None) result.stop = StopCause::User;
    // A peer that searches again has been restarted already.
    if (wait.StopRequested() && code != codeOf(MessageCode::HelloReply) &&
        result.stop != StopCause::PeerSearching) {
        state.prompts().messageBox(
            QStringLiteral("Note - You may need to restart Tandrel 5 on the Remote PC"),
            QStringLiteral("Tandrel"), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    takeDownSlowPanel(state);
    state.prompts().setBusyPointer(pointer);
    statusText(state, QString());
    return result;
}

ReceivedReply ReceiveMessage(AppState& state, int code) {
    ReceivedReply reply = ReceiveReplyPart(state, code, 1);
    if (reply.stop != StopCause::None || reply.damaged) return reply;
    const size_t star = reply.text.find('*');
    const int64_t blocks = numericValue(reply.text);
    reply.text.erase(0, star == std::string::npos ? reply.text.size() : star + 1);
    // No real reply comes near the ceiling: a count beyond it is damage.
    if (exceedsMessageCeiling(blocks, state.LinkMode)) {
        reply.text.clear();
        reply.damaged = true;
        return reply;
    }
    for (int64_t part = 2; part <= blocks; ++part) {
        const ReceivedReply next = ReceiveReplyPart(state, code, static_cast<int>(part));
        if (next.stop != StopCause::None || next.damaged) {
            reply.damaged = next.damaged;
            reply.stop = next.stop;
            return reply;
        }
        reply.text += next.text;
    }
    return reply;
}

namespace {

// The peer found our order damaged, or we found its reply damaged: clear the
// line and say so. After a few in a row the user may stop the exchange; a
// copy nobody attends gives up after many.
bool resendAfterDamage(AppState& state, int& damagedInARow, ReplyOutcome& outcome) {
    drainOneBlock(state);
    statusText(state, QStringLiteral("Corrupt packet - Resending"));
    ++damagedInARow;
    ++state.damagedBlocksResent;
    if (!state.prompts().attended() && damagedInARow >= UnattendedDamagedLimit) {
        outcome = {ReplyStatus::Stopped, 0, stopExchange(state, StopCause::Damaged)};
        return false;
    }
    if (damagedInARow >= DamagedResendsBeforeStop) {
        putUpSlowPanel(state);
        state.prompts().processEvents();
        if (state.work.StopRequested()) {
            outcome = {ReplyStatus::Stopped, 0, StopCause::User};
            return false;
        }
    }
    return true;
}

// The peer reported an error for one of its drives: tell the user. Returns
// true when the order is to be sent again.
bool reportPeerError(AppState& state, int code, std::string_view prefix, ReplyOutcome& outcome) {
    const char letter = prefix.empty() ? '?' : prefix[0];
    const int error = prefix.empty() ? 0 : numericInt(prefix.substr(1));
    outcome = {ReplyStatus::Failed, error, StopCause::None};
    // The digests' failures and a block refused as damaged are the
    // transfer's to handle: it sends the file again.
    if (code == codeOf(MessageCode::ExpectDigest) || code == codeOf(MessageCode::SourceDigest) ||
        code == codeOf(MessageCode::ResumePoint) ||
        (code == codeOf(MessageCode::WriteBlock) && error == WinError::Crc))
        return false;
    // Free-space failures are not reported.
    if (code == codeOf(MessageCode::GetFreeSpace)) {
        outcome.status = ReplyStatus::Unreported;
        return false;
    }
    if (error == WinError::NotReady)
        state.views.setDriveState(Side::Remote, letter, DriveNodeState::NotReady);
    // A folder that exists already is what a folder creation wanted.
    if (code == codeOf(MessageCode::MakeFolder) && error == WinError::AlreadyExists) {
        outcome.status = ReplyStatus::Unreported;
        return false;
    }
    const QString title = QStringLiteral("Error On Drive %1 (Remote PC)").arg(QLatin1Char(letter));
    const bool okOnly = error == WinError::InvalidName || error == WinError::AlreadyExists;
    const MsgAnswer answer = state.prompts().messageBox(
        ErrorText(state, error), title, okOnly ? MsgButtons::Ok : MsgButtons::RetryCancel,
        MsgIcon::Exclamation);
    if (okOnly) outcome.status = ReplyStatus::Cancel;
    if (answer == MsgAnswer::Cancel && error == WinError::SharingViolation)
        outcome.status = ReplyStatus::Skip;
    return answer == MsgAnswer::Retry;
}

// The exchange ended because it was stopped.
ReplyOutcome stoppedBy(StopCause cause) {
    return {ReplyStatus::Stopped, 0, cause == StopCause::None ? StopCause::User : cause};
}

}  // namespace

RemoteReply RemoteRequest(AppState& state, int code, std::string_view payload) {
    RemoteReply result;
    if (!passesOrderRule(code, payload)) {
        result.outcome = {ReplyStatus::Refused, WinError::InvalidName, StopCause::None};
        return result;
    }
    LinkSession session(state);
    int damagedInARow = 0;
    for (bool again = true; again;) {
        result.outcome = {};
        const StopCause sent = PostMessageToPeer(state, code, payload);
        if (sent != StopCause::None) {
            result.outcome = stoppedBy(sent);
            break;
        }
        ReceivedReply reply = ReceiveMessage(state, code + 1);
        const bool stopped = reply.stop != StopCause::None;
        if (state.SearchingForPeer && stopped && reply.stop != StopCause::PeerSearching) {
            again = true;
            continue;
        }
        if (stopped) {
            result.outcome = stoppedBy(reply.stop);
            break;
        }
        if (reply.damaged) {
            again = resendAfterDamage(state, damagedInARow, result.outcome);
            continue;
        }
        damagedInARow = 0;
        result.text = std::move(reply.text);
        if (reply.statusPrefix.empty()) break;
        again = reportPeerError(state, code, reply.statusPrefix, result.outcome);
    }
    state.prompts().processEvents();
    return result;
}

void putUpSlowPanel(AppState& state) {
    UserPrompts& prompts = state.prompts();
    if (state.SearchingForPeer || prompts.slowPanelShowing()) return;
    drainOneBlock(state);
    prompts.showSlowPanel();
    setMainReadyFlag(state, -1);
    prompts.setBusyPointer(false);
}

void takeDownSlowPanel(AppState& state) {
    state.prompts().hideSlowPanel();
}

// Only shows the box. The callers set StopRequested and the cause themselves once it has been
// closed.
void TimedOutBox(AppState& state, const QString& text) {
    const QString message = QStringLiteral("This process has timed out.     ") + text +
                            QStringLiteral("\n\nIf you do not know the reason, please contact\n") +
                            QStringLiteral("Tandrel support (see Help, About Tandrel)\n") +
                            QStringLiteral("with a description of what led to this message.");
    state.prompts().messageBox(message, QStringLiteral("Timed Out"), MsgButtons::Ok, MsgIcon::None);
}

void setMainReadyFlag(AppState& state, int flag) {
    if (flag == -1) state.prompts().setMainReady(true);
    if (flag == 0) state.prompts().setMainReady(false);
}

}  // namespace tandrel
