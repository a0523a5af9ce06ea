#include "app/transfer/transfer_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "app/catalogue/command_payloads.h"
#include "app/catalogue/info_payloads.h"
#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/link_busy.h"
#include "app/files/display_texts.h"
#include "app/files/drive_ready.h"
#include "app/files/file_changes.h"
#include "app/files/file_queries.h"
#include "app/files/number_form.h"
#include "app/files/path_names.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"
#include "app/transfer/remote_file_info.h"
#include "app/transfer/transfer_display.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_texts.h"
#include "platform/windows_errors.h"
#include "platform/windows_path.h"

namespace tandrel {
namespace {

using Clock = std::chrono::steady_clock;

// A file this large may have wrapped over its own start on a peer that
// keeps 32-bit positions; its size is checked after the transfer.
constexpr uint64_t CheckedSize = uint64_t(1) << 32;

void cannotSend(AppState& state, const char* key) {
    state.prompts().messageBox(GetText(state, "Text", key), GetText(state, "Text", "Cannot Send"),
                               MsgButtons::Ok, MsgIcon::Exclamation);
}

// UpdateSpeed and ShowTimeLeft: the speed of the current file, shown once
// half a second of its data has passed; the last speed stays for the
// estimate, which is blank while the speed is.
class SpeedMeter {
  public:
    SpeedMeter(TransferDisplay& display, const NumberForm& numbers)
        : m_display(display), m_numbers(numbers) {}
    void startFile() {
        m_display.showSpeed(QString());
        m_shown = false;
        m_start = Clock::now();
        m_bytes = 0;
    }
    void add(int64_t bytes) {
        m_bytes += bytes;
        const double elapsed = std::chrono::duration<double>(Clock::now() - m_start).count();
        if (elapsed < 0.5) return;
        m_speed = double(m_bytes) / elapsed;
        m_shown = true;
        m_display.showSpeed(speedText(m_numbers, m_speed));
    }
    void showTimeLeft(int64_t bytesLeft) {
        m_display.showTimeLeft(m_shown ? timeLeftText(bytesLeft, m_speed) : QString());
    }

  private:
    TransferDisplay& m_display;
    const NumberForm& m_numbers;
    Clock::time_point m_start;
    int64_t m_bytes = 0;
    double m_speed = 0;
    bool m_shown = false;
};

// What is known of the destination before the copy. `stopped` is set only by the remote query, and
// then `exists` is no real answer.
struct Target {
    bool exists = false;
    bool stopped = false;
    QString sizeText, dateText;
    QString dosName;
};

Target remoteTarget(AppState& state, const std::string& path) {
    Target target;
    // The callback notes the stop in `target` because the returned information has no field for
    // it. If the path is too short to be asked about, the callback does not run and `stopped`
    // stays false.
    const RemoteFileInformation info =
        RemoteFileInfo(state, path, [&state, &target](const std::string& payload) {
            const RemoteReply reply = RemoteRequest(state, MessageCode::GetFileInfo, payload);
            target.stopped = reply.outcome.stopped();
            return PeerReply{reply.text, target.stopped};
        });
    target.exists = info.exists && !target.stopped;
    target.sizeText = info.sizeText;
    target.dateText = info.dateText;
    target.dosName = QString::fromStdString(info.dosName);
    return target;
}

Target localTarget(const AppState& state, const std::string& path) {
    Target target;
    FileInformation info;
    FileInfo(state, path, info);
    target.exists = info.exists;
    target.sizeText = info.sizeText;
    target.dateText = info.dateText;
    return target;
}

// The size the destination has now, as far as it can be told: the local
// file's bytes, or whether the peer's size text fits.
bool destinationHasSize(AppState& state, bool send, const std::string& path, uint64_t size) {
    if (!send) {
        FileInformation info;
        return FileInfo(state, path, info) == 0 && info.exists && info.size == size;
    }
    const RemoteReply reply = RemoteRequest(state, MessageCode::GetFileInfo, path);
    FileInfoReply info;
    return reply.ok() && readFileInfoReply(reply.text, info) && info.exists &&
           sizeTextMatches(state.codePage.toUnicode(info.sizeText), size);
}

// What the log says of a file that came over: that it went on from a
// partial file; with a peer that cannot check files, that it was not
// verified; after a damaged copy, that it was sent again.
QString checkNote(AppState& state, const NumberForm& numbers, const CopyResult& result) {
    QStringList notes;
    if (result.resumedAt > 0)
        notes << GetText(state, "Text", "Resumed At")
                     .replace(QLatin1String("%1"), sizeText(numbers, uint64_t(result.resumedAt)));
    if (!result.verified)
        notes << GetText(state, "Text", "Not Verified");
    else if (result.tries > 1)
        notes << GetText(state, "Text", "Sent Again");
    return notes.join(QStringLiteral("; "));
}

class Session {
  public:
    Session(AppState& state, TransferDisplay& display, TransferLog& log,
            const SessionRequest& request, const SessionLists& lists)
        : m_state(state),
          m_session(state.transfer),
          m_display(display),
          m_log(log),
          m_request(request),
          m_lists(lists),
          m_numbers(NumberFormOf(state)),
          m_speed(display, m_numbers),
          m_stop(state.work, StopScope::Nesting::Joined) {}

    SessionResult run();

  private:
    enum class Step { Done, Cancelled };
    struct FileRun {
        FileActionCode action = FileActionCode::Skip;
        QString actionText;
        QString note;
        bool copied = false;  // the data went over and the size is right
    };

    Step handle(int index);
    Step transferStep(const SessionFile& file, const std::string& source,
                      const std::string& destination, FileRun& run);
    CopyResult copy(const std::string& source, const std::string& destination, int64_t start);
    // The file is skipped with a box that names it and says why.
    Step skipWithBox(const SessionFile& file, FileRun& run, const char* textKey);
    void showBytes();
    void finishFile(int index, const SessionFile& file, const FileRun& run);
    void deleteSource(const std::string& source, FileRun& run);
    void askAboutReplace(const SessionFile& file, const Target& target, const std::string& local);

    AppState& m_state;
    TransferSessionState& m_session;
    TransferDisplay& m_display;
    TransferLog& m_log;
    const SessionRequest& m_request;
    const SessionLists& m_lists;
    // The language's number marks and words, read once for the session.
    const NumberForm m_numbers;
    SpeedMeter m_speed;
    // What the Stop button ends: the session after its current file (the
    // token of its window, when one opened it).
    StopScope m_stop;
    bool m_peerClosed = false;  // the copy told the peer to close its file
    bool m_deleteFailedShown = false;
    SessionResult m_result;
};

SessionResult Session::run() {
    LinkBusyScope busy(m_state);
    if (!m_session.folderCopyRunning) {
        m_session.replaceAnswer = ReplaceAnswer::None;
        m_log.start();
    }
    m_display.showAction(QString());
    m_display.showCounters(m_session.TransferCount, m_session.OverwriteCount, m_session.SkipCount);
    for (int i = 0; i < int(m_request.files.size()); ++i) {
        if (handle(i) == Step::Cancelled) {
            m_result.cancelled = true;
            break;
        }
        if (m_stop.StopRequested()) m_result.stopped = true;
        if (m_result.stopped || m_session.replaceAnswer == ReplaceAnswer::Cancel) break;
    }
    if (m_lists.refreshDestination) {
        // A Stop was for the files, not for the listing.
        const StopScope listing(m_state.work, StopScope::Nesting::Apart);
        m_lists.refreshDestination();
    }
    if (!m_session.folderCopyRunning) m_log.close();
    m_session.logFailed = m_log.failed();
    const int moved = m_session.TransferCount + m_session.OverwriteCount;
    QString status = transferredText(m_state, moved);
    if (m_log.failed())
        status += QStringLiteral("  ") + GetText(m_state, "Text", "Log Not Written");
    m_state.views.setStatusText(ViewState::MessagePanel, status);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_display.showTimeLeft(QStringLiteral("0"));
    m_display.setStopEnabled(false);
    return m_result;
}

Session::Step Session::handle(int index) {
    const SessionFile& file = m_request.files[size_t(index)];
    const std::string name = m_state.codePage.fromUnicode(file.name);
    const std::string source = JoinPath(m_state.codePage.fromUnicode(m_request.sourceFolder), name);
    const std::string destination =
        JoinPath(m_state.codePage.fromUnicode(m_request.destinationFolder), name);
    m_session.FileCounter += 1;
    // A folder copy counts its files from the walk, which the folders may
    // have outgrown since (or the peer may have misstated): the total never
    // falls below the files met.
    m_session.FilesToTransfer = std::max(m_session.FilesToTransfer, m_session.FileCounter);
    m_display.showFile(file.name,
                       fileOfNText(m_state, m_session.FileCounter, m_session.FilesToTransfer));
    FileRun run;
    // A peer's name that this PC cannot hold would fail the copy with a
    // Retry/Cancel box, and Cancel ends the whole session: it is skipped,
    // and the log says why.
    std::string native;
    if (const int error = m_request.send ? 0 : nativeNameOf(m_state.codePage, name, native)) {
        run.actionText = GetText(m_state, "Text", "Skipping");
        run.note = ErrorText(m_state, error).trimmed();
        finishFile(index, file, run);
        return Step::Done;
    }
    const Target target =
        m_request.send ? remoteTarget(m_state, destination) : localTarget(m_state, destination);
    m_session.TargetExists = target.exists;
    if (target.stopped) {
        run.actionText = GetText(m_state, "Text", "Skipping");
    } else {
        askAboutReplace(file, target, m_request.send ? source : destination);
        if (transferStep(file, source, destination, run) == Step::Cancelled) return Step::Cancelled;
    }
    finishFile(index, file, run);
    if (run.copied && m_request.move) deleteSource(source, run);
    return Step::Done;
}

// `local` is the file of this PC: a send's source, a fetch's destination.
void Session::askAboutReplace(const SessionFile& file, const Target& target,
                              const std::string& local) {
    const ReplaceAnswer answer = m_session.replaceAnswer;
    if (m_request.synchronizing || !m_request.confirmOverwrite || !target.exists ||
        answer == ReplaceAnswer::YesToAll || answer == ReplaceAnswer::NoToAll)
        return;
    ReplaceQuestion question;
    question.send = m_request.send;
    question.name = file.name;
    question.sourceSize = sizeText(m_numbers, file.size);
    question.sourceDate = DateText(file.lastWrite);
    question.destinationSize = shownSizeText(m_numbers, target.sizeText);
    question.destinationDate = target.dateText;
    if (m_request.send && m_state.LinkMode == 16 &&
        target.dosName.compare(file.name.toUpper()) != 0)
        question.dosName = target.dosName;
    NativePath native;
    if (nativePathOf(m_state, local, native) == 0)
        question.localNativePath = QString::fromStdString(native.path);
    m_session.replaceAnswer = m_display.askReplace(question);
}

// The decision and the copy, again after a Retry.
Session::Step Session::transferStep(const SessionFile& file, const std::string& source,
                                    const std::string& destination, FileRun& run) {
    const int64_t start = m_session.BytesDone;
    for (;;) {
        const FileAction decided =
            DecideFileAction(m_session.replaceAnswer, m_session.TargetExists);
        run.action = decided.action;
        if (decided.textKey) run.actionText = GetText(m_state, "Text", decided.textKey);
        m_display.showAction(run.actionText);
        if (run.action == FileActionCode::Skip) return Step::Done;
        // A Stop pressed while the existence query ended: the copy does
        // not start.
        if (m_stop.StopRequested()) {
            run.action = FileActionCode::Skip;
            return Step::Done;
        }
        m_display.setStopEnabled(true);
        std::string target = destination;
        if (m_request.send && m_state.LinkMode == 16)
            target =
                JoinPath(SplitPath(destination).folder, SplitPath(ShortPath(m_state, source)).name);
        const CopyResult result = copy(source, target, start);
        m_session.BytesDone = start;
        if (m_stop.StopRequested() || result.stopped) {
            // A copy that stopped itself told the peer to close its file;
            // the session ends after this file either way.
            m_peerClosed = result.stopped;
            m_stop.token().requestStop();
            run.action = FileActionCode::Skip;
            return Step::Done;
        }
        if (result.error == 0) {
            const bool check = m_request.move || file.size >= CheckedSize;
            if (!check || destinationHasSize(m_state, m_request.send, target, file.size)) {
                run.copied = true;
                run.note = checkNote(m_state, m_numbers, result);
                if (!result.verified) m_session.uncheckedCount += 1;
                if (result.tries > 1) m_session.resentCount += 1;
                return Step::Done;
            }
            return skipWithBox(file, run, "Size Mismatch");
        }
        // No damaged copy was kept; the others may still come over whole.
        if (result.error == WinError::Crc) return skipWithBox(file, run, "Arrived Damaged");
        // The peer's error was shown by the request layer; the file is skipped.
        if (result.error < 0) {
            run.action = FileActionCode::Skip;
            run.note = ErrorText(m_state, result.peer.error);
            return Step::Done;
        }
        if (result.error == WinError::FileNotFound || result.error == WinError::PathNotFound) {
            run.action = FileActionCode::Skip;
            return Step::Done;
        }
        const std::string local = m_request.send ? source : destination;
        const QString title = driveProblemTitle(m_state, QChar::fromLatin1(local[0]));
        if (m_state.prompts().messageBox(ErrorText(m_state, result.error), title,
                                         MsgButtons::RetryCancel,
                                         MsgIcon::Exclamation) != MsgAnswer::Retry)
            return Step::Cancelled;
    }
}

Session::Step Session::skipWithBox(const SessionFile& file, FileRun& run, const char* textKey) {
    run.action = FileActionCode::Skip;
    run.note = GetText(m_state, "Text", textKey);
    m_state.prompts().messageBox(file.name + QLatin1Char('\r') + run.note,
                                 QStringLiteral("Tandrel"), MsgButtons::Ok, MsgIcon::Exclamation);
    return Step::Done;
}

CopyResult Session::copy(const std::string& source, const std::string& destination, int64_t start) {
    m_speed.startFile();
    int64_t last = 0;
    const CopyProgress progress = [&](int64_t done, int64_t) {
        m_session.BytesDone = start + done;
        showBytes();
        m_speed.add(done - last);
        last = done;
        m_speed.showTimeLeft(m_session.TotalBytes - m_session.BytesDone);
    };
    // The bytes a kept partial file already holds are done, but not moved now.
    const CopyResumed resumed = [&](int64_t kept) {
        last = kept;
        m_display.showAction(
            GetText(m_state, "Text", "Resumed At")
                .replace(QLatin1String("%1"), sizeText(m_numbers, uint64_t(kept))));
    };
    return m_request.send ? sendFile(m_state, source, destination, progress, resumed)
                          : fetchFile(m_state, source, destination, progress, resumed);
}

void Session::showBytes() {
    const int64_t left = std::max<int64_t>(0, m_session.TotalBytes - m_session.BytesDone);
    m_display.showBytes(sizeText(m_numbers, uint64_t(left)), m_session.BytesDone,
                        m_session.TotalBytes);
}

void Session::finishFile(int index, const SessionFile& file, const FileRun& run) {
    if (m_stop.StopRequested() && !m_peerClosed) {
        // The peer may still hold the file open. The message goes out on a
        // token of its own: the session's Stop does not cut it short.
        PostMessageToPeer(m_state, codeOf(MessageCode::CloseFile), CloseFileText);
    }
    switch (run.action) {
        case FileActionCode::NewFile:
            m_session.TransferCount += 1;
            if (m_lists.arrived) m_lists.arrived(file);
            break;
        case FileActionCode::Overwrite:
            m_session.OverwriteCount += 1;
            break;
        default:
            m_session.SkipCount += 1;
            if (!run.note.isEmpty())
                m_session.lastSkipReason = file.name + QStringLiteral(": ") + run.note;
            break;
    }
    m_session.BytesDone += int64_t(file.size);
    showBytes();
    m_display.showCounters(m_session.TransferCount, m_session.OverwriteCount, m_session.SkipCount);
    m_log.line(file.name, m_request.sourceFolder, m_request.destinationFolder,
               m_session.TransferDirection, run.action, run.actionText, run.note);
    m_state.prompts().processEvents();
    if (m_lists.handled) m_lists.handled(index);
}

// A moved local source is deleted outright; a remote one goes to the
// peer's recycle bin.
void Session::deleteSource(const std::string& source, FileRun& run) {
    if (!m_request.send) {
        const RemoteReply reply =
            RemoteRequest(m_state, MessageCode::Delete, deletePayload(-1, {source}));
        if (reply.outcome.status == ReplyStatus::Unreported ||
            reply.outcome.status == ReplyStatus::Refused)
            m_state.prompts().messageBox(ErrorText(m_state, reply.outcome.error),
                                         GetText(m_state, "Text", "Remote Cannot Delete File"),
                                         MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (ShellDelete(m_state, {source}, DeleteOutright, 16) == 0) return;
    run.note = GetText(m_state, "Text", "Source Not Deleted");
    if (m_deleteFailedShown) return;
    m_deleteFailedShown = true;
    m_state.prompts().messageBox(QString::fromStdString(source) + QLatin1Char('\r') + run.note,
                                 QStringLiteral("Tandrel"), MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace

bool destinationFolderShown(AppState& state, bool send, const QString& destination) {
    if (!destination.isEmpty()) return true;
    state.prompts().messageBox(selectDestinationText(state, send),
                               GetText(state, "Text", "Cannot Send"), MsgButtons::Ok,
                               MsgIcon::Exclamation);
    return false;
}

bool prepareTransferSession(AppState& state, const SessionRequest& request,
                            const QString& localFolder, const QString& remoteFolder) {
    if (!destinationFolderShown(state, request.send, request.send ? remoteFolder : localFolder))
        return false;
    TransferSessionState& session = state.transfer;
    if (!session.folderCopyRunning) {
        session.resetCounts();
        session.FilesToTransfer = int32_t(request.files.size());
        for (const SessionFile& file : request.files) session.TotalBytes += int64_t(file.size);
    }
    if (session.FilesToTransfer == 0) {
        cannotSend(state, "Must first select files");
        return false;
    }
    if (!DriveReady(state, state.codePage.fromUnicode(localFolder), false)) return false;
    session.TransferDirection = request.send ? 1 : -1;
    return true;
}

SessionResult RunTransferSession(AppState& state, TransferDisplay& display, TransferLog& log,
                                 const SessionRequest& request, const SessionLists& lists) {
    return Session(state, display, log, request, lists).run();
}

// Tells whether a rounded size text can stand for `bytes`. It must be a number and a unit with
// white space between; anything else, or an unknown unit, does not match.
bool sizeTextMatches(const QString& text, uint64_t bytes) {
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 2) return false;
    QString number = parts[0];
    // A decimal comma is read as a point, so "12,5 KB" counts as 12.5 KB.
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return false;
    static const std::pair<const char*, double> units[] = {
        {"bytes", 1}, {"KB", 1e3}, {"MB", 1e6}, {"GB", 1e9}, {"TB", 1e12}};
    for (const auto& [name, scale] : units) {
        if (parts[1] != QLatin1String(name)) continue;
        const qsizetype point = number.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : int(number.size() - point - 1);
        // A count of bytes is exact; a larger unit is cut after its last digit.
        const double step = scale == 1 ? 0 : scale * std::pow(10.0, -decimals);
        // For "1.23 MB" the step is 1,000,000 × 0.01 = 10,000, so 1,238,999 bytes match and
        // 1,250,000 do not. For plain bytes the step is 0 and the count must be equal.
        return std::fabs(value * scale - double(bytes)) <= step;
    }
    return false;
}

}  // namespace tandrel
