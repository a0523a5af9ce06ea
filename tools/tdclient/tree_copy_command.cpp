#include "tree_copy_command.h"

#include <cstdio>

#include "app/core/app_state.h"
#include "app/transfer/folder_copy.h"
#include "app/transfer/listing_panes.h"
#include "app/transfer/transfer_log.h"
#include "box_recorder.h"
#include "check_report.h"
#include "terminal_text.h"

namespace tandrel {
namespace {

// A line per folder as the copy reaches it.
class FolderLines : public FolderCopyDisplay {
  public:
    explicit FolderLines(const FolderCopyPlan& plan) : m_plan(plan) {}
    void showFolderNumber(int number) override {
        m_number = number;
        std::printf("folder %d of %zu: %s\n", number, m_plan.work.size(),
                    qPrintable(terminalText(m_plan.work[size_t(number) - 1].source)));
        std::fflush(stdout);
    }
    // The folder the copy reached last, from 1; 0 before the first.
    int number() const { return m_number; }

  private:
    const FolderCopyPlan& m_plan;
    int m_number = 0;
};

int notStarted(const BoxRecorder& boxes) {
    const BoxRecorder::Declined declined = boxes.lastDeclined();
    if (!declined.text.isEmpty()) {
        std::fprintf(stderr,
                     "tdclient: the folder copy did not start: nobody is here to answer \"%s\" "
                     "(taken as %s)\n",
                     qPrintable(terminalText(declined.text)), qPrintable(declined.answer));
    } else if (!boxes.lastText().isEmpty()) {
        std::fprintf(stderr, "tdclient: the folder copy did not start: %s\n",
                     qPrintable(terminalText(boxes.lastText())));
    } else {
        std::fprintf(stderr, "tdclient: the folder copy did not start: the exchange was stopped\n");
    }
    return 1;
}

// Why a copy that ran is not complete, in the order that explains most.
QString shortfall(const AppState& state, const FolderCopyPlan& plan, const FolderCopyResult& result,
                  const FolderLines& lines, const ListingPanes& panes, const BoxRecorder& boxes) {
    const TransferSessionState& session = state.transfer;
    const int total = int(plan.work.size());
    const int at = lines.number();
    QString where = QStringLiteral("folder %1 of %2").arg(at).arg(total);
    if (at > 0) {
        const FolderPair& pair = plan.work[size_t(at) - 1];
        where += QStringLiteral(" (%1 to %2)").arg(pair.source, pair.destination);
    }
    QString why;
    if (result.stopped) {
        why = QStringLiteral("stopped in ") + where +
              QStringLiteral(": interrupted, or the other PC stopped answering");
    } else if (result.cancelled) {
        why = QStringLiteral("cancelled in ") + where;
    } else if (!plan.links.empty()) {
        why = QStringLiteral("%1 linked folder(s) not followed, such as %2")
                  .arg(plan.links.size())
                  .arg(plan.links.front());
    } else if (!result.leftOut.empty()) {
        why = QStringLiteral("%1 file(s) or folder(s) left out for their names, such as %2")
                  .arg(result.leftOut.size())
                  .arg(result.leftOut.front());
    } else if (session.SkipCount > 0) {
        why = QStringLiteral("%1 file(s) skipped").arg(session.SkipCount);
        if (!session.lastSkipReason.isEmpty())
            why += QStringLiteral(", such as ") + session.lastSkipReason;
    } else {
        why = QStringLiteral("it ended in ") + where;
    }
    const QString detail =
        !panes.lastError().isEmpty() ? panes.lastError() : boxes.lastDeclined().text;
    if (!detail.isEmpty()) why += QStringLiteral(": ") + detail;
    return why;
}

}  // namespace

int copyFolderTree(AppState& state, bool send, const QString& source, const QString& destination) {
    BoxRecorder boxes(state);
    FolderCopyRequest request;
    request.send = send;
    request.source = source;
    request.destination = destination;
    request.confirmOverwrite = false;
    FolderCopyPlan plan;
    if (!prepareFolderCopy(state, request, plan)) return notStarted(boxes);

    FolderLines lines(plan);
    ListingPanes panes(state);
    TransferLog log(state);
    state.transfer.uncheckedCount = state.transfer.resentCount = 0;
    const FolderCopyResult result = runFolderCopy(state, lines, panes, log, request, plan);
    const TransferSessionState& session = state.transfer;
    std::printf("%s %d of %d files in %zu folders: %d transferred, %d overwritten, %d skipped\n",
                send ? "sent" : "fetched", session.TransferCount + session.OverwriteCount,
                session.FilesToTransfer, plan.work.size(), session.TransferCount,
                session.OverwriteCount, session.SkipCount);
    reportChecks(state.transfer);
    if (result.complete) return 0;
    std::fprintf(stderr, "tdclient: the folder copy is not complete: %s\n",
                 qPrintable(terminalText(shortfall(state, plan, result, lines, panes, boxes))));
    return 1;
}

}  // namespace tandrel
