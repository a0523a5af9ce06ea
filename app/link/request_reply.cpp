#include "app/link/request_reply.h"

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/user_interface.h"
#include "app/catalogue/frame_header.h"
#include "app/link/framing.h"
#include "app/link/order_listener.h"
#include "app/catalogue/message_catalogue.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {
namespace {

constexpr int SendTriesBeforePanel = 4;
constexpr int SendTriesBeforeGivingUp = 120;
constexpr int ReceiveFailuresBeforeGivingUp = 121;

void setListenerEnabled(AppState& state, bool on) {
    if (state.listener) state.listener->setTimerEnabled(on);
}

void statusText(AppState& state, const QString& text) {
    if (state.ui) state.ui->setStatusText(2, text);
}

// Receives one block with the short drain wait and throws it away: whatever
// the peer still had on the line. ReceiveBlock blanks the buffer first.
void drainOneBlock(AppState& state) {
    ReceiveBlock(state, DrainWait, state.PortBase);
}

int allowedReplyTries(AppState& state, int code) {
    if (code == 33 || code == 37 || code == 39 || code == 41) return 30;
    const std::string drive = state.blockBuffer.mid(6, 3);
    if (drive == "A:\\" || drive == "B:\\") return 20;
    return 4;
}

QString largeListingNote(int code) {
    const char* word = nullptr;
    if (code == 33 || code == 37 || code == 41) word = "folders";
    if (code == 39) word = "files";
    if (!word) return QStringLiteral("Remote PC is busy. Please wait.");
    return QStringLiteral("Remote PC is reading a very large number of %1. Please wait.")
        .arg(QLatin1String(word));
}

// A block's code and payload: from its frame header when it has one.
struct BlockMessage {
    int code = 0;
    int64_t blocks = 0;
    std::string_view payload;
};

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
    part.text = trimmedNumber(message.blocks) + "*" + check.payload;
    return part;
}

}  // namespace

void PostMessageToPeer(AppState& state, int code, std::string_view payload) {
    state.StopRequested = false;
    for (int tries = 1;;) {
        if (SendFrame(state, code, payload, SendWait, state.PortBase) == BlockOk) break;
        ++tries;
        if (tries > SendTriesBeforePanel) {
            ShowSlowPanel(state);
            state.ui->processEvents();
            if (state.StopRequested) break;
        }
        if (tries > SendTriesBeforeGivingUp) {
            TimedOutBox(state, QStringLiteral("Code: Send %1").arg(code));
            state.StopRequested = true;
            break;
        }
    }
    HideSlowPanel(state);
}

ReceivedReply ReceiveReplyPart(AppState& state, int code, int part) {
    const int allowed = allowedReplyTries(state, code);
    const bool pointer = state.ui->busyPointer();
    statusText(state, QString());
    state.StopRequested = false;
    ReceivedReply result;
    for (int failures = 0;;) {
        const ReceivedBlock block = ReceiveBlock(state, ReplyWait, state.PortBase);
        if (block.status == BlockDamaged) {
            result.damaged = true;
            return result;
        }
        const bool accepted =
            block.status == BlockOk && (block.code == 10 || block.code == 21 || block.code == code);
        if (accepted) {
            const BlockMessage message = messageOf(block.text, block.code);
            if (message.code == 21 && message.payload == CorruptText) {
                result.damaged = true;
                return result;
            }
            if (part == 1) {
                result = firstPart(message);
            } else {
                result.text.assign(block.text);
            }
            break;
        }
        if (failures >= 10) statusText(state, largeListingNote(code));
        ++failures;
        if (failures > allowed) {
            ShowSlowPanel(state);
            state.ui->processEvents();
            if (state.StopRequested) break;
            if (state.ContinueRequested) {
                state.ContinueRequested = false;
                HideSlowPanel(state);
                state.ui->setBusyPointer(true);
                failures = 0;
            }
        }
        if (failures >= ReceiveFailuresBeforeGivingUp) {
            TimedOutBox(state, QStringLiteral("Code: response %1").arg(code));
            state.StopRequested = true;
            HideSlowPanel(state);
            break;
        }
        if (failures >= 6 && state.SearchingForPeer) {
            statusText(state, QStringLiteral("Trying again..."));
            state.StopRequested = true;
            break;
        }
    }
    if (state.StopRequested && code != 33) {
        state.ui->messageBox(
            QStringLiteral("Note - You may need to restart Tandrel 5 on the Remote PC"),
            QStringLiteral("Tandrel"), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    HideSlowPanel(state);
    state.ui->setBusyPointer(pointer);
    statusText(state, QString());
    return result;
}

ReceivedReply ReceiveMessage(AppState& state, int code) {
    ReceivedReply reply = ReceiveReplyPart(state, code, 1);
    if (state.StopRequested || reply.damaged) return reply;
    const size_t star = reply.text.find('*');
    const int64_t blocks = numericValue(reply.text);
    reply.text.erase(0, star == std::string::npos ? reply.text.size() : star + 1);
    for (int64_t part = 2; part <= blocks; ++part) {
        const ReceivedReply next = ReceiveReplyPart(state, code, static_cast<int>(part));
        if (state.StopRequested || next.damaged) {
            reply.damaged = next.damaged;
            return reply;
        }
        reply.text += next.text;
    }
    return reply;
}

namespace {

// The peer found our order damaged, or we found its reply damaged: clear the
// line and say so. After a few in a row the user may stop the exchange.
bool resendAfterDamage(AppState& state, int& damagedInARow) {
    drainOneBlock(state);
    statusText(state, QStringLiteral("Corrupt packet - Resending"));
    if (++damagedInARow >= DamagedResendsBeforeStop) {
        ShowSlowPanel(state);
        state.ui->processEvents();
        if (state.StopRequested) return false;
    }
    return true;
}

// The peer reported an error for one of its drives: tell the user. Returns
// true when the order is to be sent again.
bool reportPeerError(AppState& state, int code, const std::string& prefix, std::string& status) {
    const char letter = prefix.empty() ? '?' : prefix[0];
    const int error = static_cast<int>(numericValue(std::string_view(prefix).substr(1)));
    status = trimmedNumber(error);
    if (error == 21 && state.ui) {
        state.ui->setRemoteDriveText(letter,
                                     QStringLiteral("(%1) Not Ready").arg(QLatin1Char(letter)));
    }
    if (code == 74 && error == 183) {
        status.clear();
        return false;
    }
    const QString title = QStringLiteral("Error On Drive %1 (Remote PC)").arg(QLatin1Char(letter));
    const bool okOnly = error == 123 || error == 183;
    const MsgAnswer answer = state.ui->messageBox(ErrorText(state, error), title,
                                                  okOnly ? MsgButtons::Ok : MsgButtons::RetryCancel,
                                                  MsgIcon::Exclamation);
    if (okOnly) status = "Cancel";
    if (answer == MsgAnswer::Cancel && error == 32) status = "Skip";
    return answer == MsgAnswer::Retry;
}

}  // namespace

RemoteReply RemoteRequest(AppState& state, int code, std::string_view payload) {
    setListenerEnabled(state, false);
    RemoteReply result;
    int damagedInARow = 0;
    for (bool again = true; again;) {
        again = false;
        result.status.clear();
        PostMessageToPeer(state, code, payload);
        if (state.StopRequested) break;
        ReceivedReply reply = ReceiveMessage(state, code + 1);
        if (state.SearchingForPeer && state.StopRequested) {
            again = true;
            continue;
        }
        if (state.StopRequested) break;
        if (reply.damaged) {
            again = resendAfterDamage(state, damagedInARow);
            continue;
        }
        damagedInARow = 0;
        result.text = std::move(reply.text);
        if (code == 44 && !reply.statusPrefix.empty()) break;
        if (reply.statusPrefix.empty()) break;
        again = reportPeerError(state, code, reply.statusPrefix, result.status);
    }
    state.ui->processEvents();
    setListenerEnabled(state, true);
    return result;
}

void ShowSlowPanel(AppState& state) {
    if (state.SearchingForPeer || state.ui->slowPanelShowing()) return;
    drainOneBlock(state);
    state.ui->showSlowPanel();
    SetMainReady(state, -1);
    state.ui->setBusyPointer(false);
}

void HideSlowPanel(AppState& state) {
    state.ui->hideSlowPanel();
}

void TimedOutBox(AppState& state, const QString& text) {
    const QString message = QStringLiteral("This process has timed out.     ") + text +
                            QStringLiteral("\n\nIf you do not know the reason, please contact\n") +
                            QStringLiteral("Tandrel support (see Help, About Tandrel)\n") +
                            QStringLiteral("with a description of what led to this message.");
    state.ui->messageBox(message, QStringLiteral("Timed Out"), MsgButtons::Ok, MsgIcon::None);
}

void SetMainReady(AppState& state, int flag) {
    if (flag == -1) state.ui->setMainReady(true);
    if (flag == 0) state.ui->setMainReady(false);
}

}  // namespace tandrel
