/*
 * Runs one transfer session inside a modal dialog and serves as the display that the session
 * reports to. runSession() stores the work and enters exec(), the show event starts a one-shot
 * timer, and startTick() calls the work and accepts the dialog when it returns. Meanwhile the show
 * functions put ready-made texts and numbers into the controls, and askReplace() opens a question
 * over the window. The Stop button, Esc and the frame's close button all end in stop(), which only
 * requests a stop, so the window stays open until the work has returned.
 */
#include "app/ui/transfer/transfer_window.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/number_form.h"
#include "app/transfer/transfer_texts.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/kit/eliding_label.h"
#include "app/ui/transfer/confirm_replace_window.h"
#include "app/ui/transfer/progress_bar.h"

namespace tandrel {
namespace {

// What lblTimeLeft shows until the session has a first estimate.
const QString NoEstimate = QStringLiteral("---------");

// Widths in average characters: the paths and the name are cut in the
// middle beyond these; the numbers have room for their longest texts.
constexpr int PathChars = 52;
constexpr int NameChars = 30;
constexpr int ActionChars = 36;

// For instance lbl and 4 give lbl(4), which serves both as the key of a language text and as the
// object name of its label.
QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Hands the same pointer back with its own type, so that a control can be made, named and stored
// in one expression.
template <typename Label>
Label* named(Label* label, const QString& name) {
    label->setObjectName(name);
    return label;
}

// A counter or a reading: right-aligned, wide enough for `sample`.
QLabel* valueLabel(const QString& name, const QString& sample, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Measured in the label's own font, with 4 pixels to spare. The window's size is fixed later,
    // so a longer text than the sample could not widen it.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sample) + 4);
    return label;
}

}  // namespace

TransferWindow::TransferWindow(AppState& state, ToolTips& tips, bool send, bool move,
                               const QString& sourceFolder, const QString& destinationFolder,
                               QWidget* main)
    : QDialog(main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_tips(tips) {
    setObjectName(QStringLiteral("Transfer"));
    setModal(true);
    // Odd numbers are for sending and even ones for receiving: 1 and 2 for a copy, 3 and 4 for a
    // move.
    const int caption = (move ? 3 : 1) + (send ? 0 : 1);
    setWindowTitle(
        GetText(state, "Transfer", QStringLiteral("Caption%1").arg(caption).toStdString()));
    // Must come before the show calls below, which write through the control pointers set here.
    buildControls(send);
    m_sourcePath->setFullText(sourceFolder);
    m_destinationPath->setFullText(destinationFolder);

    m_start = new QTimer(this);
    m_start->setObjectName(QStringLiteral("tmrStart"));
    m_start->setSingleShot(true);
    m_start->setInterval(50);
    connect(m_start, &QTimer::timeout, this, &TransferWindow::startTick);

    // What the session carries in (a folder copy's counters and bytes).
    const TransferSessionState& session = state.transfer;
    showFile(QString(), fileOfNText(state, 0, session.FilesToTransfer));
    showAction(QString());
    // Held at 0 before the cast to unsigned: with 100 bytes in total and 120 done, the -20 would
    // otherwise turn into 18446744073709551596.
    showBytes(sizeText(NumberFormOf(state),
                       uint64_t(std::max<int64_t>(session.TotalBytes - session.BytesDone, 0))),
              session.BytesDone, session.TotalBytes);
    showSpeed(QString());
    showTimeLeft(NoEstimate);
    showCounters(session.TransferCount, session.OverwriteCount, session.SkipCount);
    // The button stays off until the session enables it, but Esc and the frame's close button can
    // request a stop before that, because reject() does not look at the button.
    setStopEnabled(false);

    adjustSize();
    setFixedSize(sizeHint());
    // Lays the controls out now instead of at the first show, so that the bar already has its
    // final size when showProgress() sets it.
    layout()->activate();
    showProgress();
    // Needs the class name, since the constructor's bool parameter move hides the function.
    if (main) QWidget::move(main->geometry().center() - rect().center());
}

void TransferWindow::buildControls(bool send) {
    auto text = [this](const char* section, const QString& key) {
        return GetText(m_state, section, key.toStdString());
    };
    auto caption = [&](int index, QWidget* parent) {
        return named(new QLabel(text("Transfer", indexed("lbl", index)), parent),
                     indexed("lbl", index));
    };

    auto* paths = new QGridLayout;
    paths->setColumnStretch(1, 1);
    // In these keys 1 stands for the local side and 2 for the remote one: sending takes From1 and
    // To2, receiving From2 and To1. The object names are the same both ways.
    const QString from =
        send ? QStringLiteral("lblTransferFrom1") : QStringLiteral("lblTransferFrom2");
    const QString to = send ? QStringLiteral("lblTransferTo2") : QStringLiteral("lblTransferTo1");
    paths->addWidget(
        named(new QLabel(text("Transfer", from), this), QStringLiteral("lblTransferFrom")), 0, 0);
    paths->addWidget(named(new QLabel(text("Transfer", to), this), QStringLiteral("lblTransferTo")),
                     1, 0);
    m_sourcePath = named(new ElidingLabel(PathChars, this), QStringLiteral("lblSrcPath"));
    m_destinationPath = named(new ElidingLabel(PathChars, this), QStringLiteral("lblDestPath"));
    paths->addWidget(m_sourcePath, 0, 1);
    paths->addWidget(m_destinationPath, 1, 1);

    auto* file = new QGridLayout;
    file->setColumnStretch(1, 1);
    file->addWidget(caption(4, this), 0, 0);
    m_fileName = named(new ElidingLabel(NameChars, this), QStringLiteral("lblFName"));
    QFont bold = m_fileName->font();
    bold.setBold(true);
    m_fileName->setFont(bold);
    file->addWidget(m_fileName, 0, 1);
    // The sample is the text for file 88888 of 88888, built by the same function as the real one,
    // so the width also fits the wording of the current language.
    m_fileOfN =
        valueLabel(QStringLiteral("lblFileOfNFiles"), fileOfNText(m_state, 88888, 88888), this);
    file->addWidget(m_fileOfN, 0, 2);
    file->addWidget(caption(5, this), 1, 0);
    m_action = named(new ElidingLabel(ActionChars, this), QStringLiteral("lblAction"));
    file->addWidget(m_action, 1, 1, 1, 2);
    file->addWidget(caption(6, this), 2, 0);
    m_bytesLeft = named(new QLabel(this), QStringLiteral("lblBytesLeft"));
    file->addWidget(m_bytesLeft, 2, 1, 1, 2);

    m_progress = named(new ProgressBar(this), QStringLiteral("lblProgress"));
    // Bold, as the run of "l" the bar counts its steps in always was.
    m_progress->setFont(bold);

    auto* results = named(new QGroupBox(text("Transfer", QStringLiteral("frmResults")), this),
                          QStringLiteral("frmResults"));
    auto* counters = new QGridLayout(results);
    counters->setHorizontalSpacing(24);
    const QString wide = QStringLiteral("888888");
    m_transfers = valueLabel(QStringLiteral("lblNTransfers"), wide, results);
    m_overwrites = valueLabel(QStringLiteral("lblNOverwrites"), wide, results);
    m_skips = valueLabel(QStringLiteral("lblNSkips"), wide, results);
    int row = 0;
    // The row is also the index of the caption, so the order of this list must match the texts
    // lbl(0) to lbl(2).
    for (QLabel* counter : {m_transfers, m_overwrites, m_skips}) {
        counters->addWidget(caption(row, results), row, 0);
        counters->addWidget(counter, row, 1);
        ++row;
    }

    auto* readings = new QVBoxLayout;
    readings->addWidget(caption(3, this));
    m_speed =
        valueLabel(QStringLiteral("lblSpeed"), speedText(NumberFormOf(m_state), 88'888'800), this);
    readings->addWidget(m_speed);
    readings->addSpacing(6);
    readings->addWidget(caption(7, this));
    m_timeLeft = valueLabel(QStringLiteral("lblTimeLeft"), QStringLiteral("88d 88:88:88"), this);
    readings->addWidget(m_timeLeft);
    readings->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(results);
    middle->addStretch();
    middle->addLayout(readings);

    m_stop = named(new QPushButton(text("Buttons", QStringLiteral("Stop")), this),
                   QStringLiteral("cmdStop"));
    // Push buttons in a dialog are auto-default, so without this Enter could press Stop.
    m_stop->setAutoDefault(false);
    m_tips.watch(m_stop);
    m_tips.watch(m_speed);
    connect(m_stop, &QPushButton::clicked, this, &TransferWindow::stop);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(8, this), 1);
    bottom->addWidget(m_stop, 0, Qt::AlignBottom);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(paths);
    outer->addSpacing(4);
    outer->addLayout(file);
    outer->addWidget(m_progress);
    outer->addLayout(middle);
    outer->addLayout(bottom);
}

void TransferWindow::runSession(std::function<void()> work) {
    m_work = std::move(work);
    // Set before exec(), because the show event that starts the timer looks at it and reject()
    // depends on it from the first moment.
    m_pending = true;
    // The session's Stop, from the window's opening: a Stop or Esc before
    // its first file ends it too.
    const StopScope session(m_state.work);
    exec();
}

void TransferWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Sets the bar again from the last figures stored, as no new ones need arrive around a show.
    showProgress();
    // The test of m_work keeps a second show during the session from starting the timer again,
    // since startTick() has emptied it by then while m_pending is still set.
    if (m_pending && !m_start->isActive() && m_work) m_start->start();
}

void TransferWindow::startTick() {
    // Taken out first: a second show of the window must not run it again.
    std::function<void()> work = std::move(m_work);
    // Moving from a std::function does not promise to leave it empty, and showEvent() relies on
    // that.
    m_work = nullptr;
    if (work) work();
    // Cleared only after the work has returned; until then reject() turns every attempt to close
    // into a stop request.
    m_pending = false;
    QDialog::accept();
}

void TransferWindow::stop() {
    // Called for Esc as well as for the button, so a tip still showing is put away in both cases.
    m_tips.hide();
    m_state.work.requestStop();
}

void TransferWindow::reject() {
    // The window stays until the session has wound down its file.
    if (m_pending) {
        stop();
        return;
    }
    QDialog::reject();
}

void TransferWindow::showFile(const QString& name, const QString& fileOfN) {
    m_fileName->setFullText(name);
    m_fileOfN->setText(fileOfN);
}

void TransferWindow::showAction(const QString& text) {
    m_action->setFullText(text);
}

void TransferWindow::showBytes(const QString& bytesLeft, int64_t done, int64_t total) {
    m_bytesLeft->setText(bytesLeft);
    // Kept so that showProgress() can set the bar again without the session, as the constructor
    // and showEvent() do.
    m_done = done;
    m_total = total;
    showProgress();
}

void TransferWindow::showProgress() {
    m_progress->setProgress(m_done, m_total);
}

void TransferWindow::showSpeed(const QString& text) {
    m_speed->setText(text);
}

void TransferWindow::showTimeLeft(const QString& text) {
    m_timeLeft->setText(text);
}

void TransferWindow::showCounters(int transfers, int overwrites, int skips) {
    m_transfers->setNum(transfers);
    m_overwrites->setNum(overwrites);
    m_skips->setNum(skips);
}

void TransferWindow::setStopEnabled(bool enabled) {
    m_stop->setEnabled(enabled);
}

// Called by the session from within startTick(), so the session waits here until ask() returns.
// The question has this window as its parent and is destroyed before the answer goes back.
ReplaceAnswer TransferWindow::askReplace(const ReplaceQuestion& question) {
    ConfirmReplaceWindow window(m_state, m_tips, question, this);
    return window.ask();
}

}  // namespace tandrel
