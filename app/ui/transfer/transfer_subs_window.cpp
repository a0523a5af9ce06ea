/*
 * Runs a folder copy inside a modal dialog and shows which folder it has reached. runCopy() stores
 * the work and enters exec(), the show event starts a one-shot timer, and tick() calls the work
 * and then accepts the dialog, which lets runCopy() return. While m_pending is set, closing the
 * window only asks for a stop through the state's work object, and the window stays until the work
 * has returned.
 */
#include "app/ui/transfer/transfer_subs_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/kit/eliding_label.h"

namespace tandrel {
namespace {

constexpr int PathChars = 52;
// 480 twips at 15 twips a pixel, and 60 twips between a caption and its value.
constexpr int GapAbove = 32;
constexpr int CaptionGap = 4;

QString indexed(int index) {
    return QStringLiteral("lbl(%1)").arg(index);
}

template <typename Label>
Label* named(Label* label, const QString& name) {
    label->setObjectName(name);
    return label;
}

}  // namespace

TransferSubsWindow::TransferSubsWindow(AppState& state, const FolderCopyRequest& request,
                                       const FolderCopyPlan& plan, QWidget* main)
    : QDialog(main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state) {
    setObjectName(QStringLiteral("TransferSubs"));
    setModal(true);
    // Gives 1 for a copy that sends, 2 for a copy that receives, 3 for a move that sends and 4 for
    // a move that receives.
    const int caption = (request.move ? 3 : 1) + (request.send ? 0 : 1);
    setWindowTitle(
        GetText(state, "TransferSubs", QStringLiteral("Caption%1").arg(caption).toStdString()));
    buildControls(request, plan);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrTransfer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &TransferSubsWindow::tick);
    adjustSize();
    // The size must be settled before placeAbove(), which reckons with width() and height().
    setFixedSize(sizeHint());
    placeAbove(main);
}

void TransferSubsWindow::buildControls(const FolderCopyRequest& request,
                                       const FolderCopyPlan& plan) {
    auto caption = [this](int index) {
        return named(
            new QLabel(GetText(m_state, "TransferSubs", indexed(index).toStdString()), this),
            indexed(index));
    };
    auto path = [this](const QString& name, const QString& text) {
        auto* label = named(new ElidingLabel(PathChars, this), name);
        label->setFullText(text);
        return label;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(CaptionGap);
    grid->setColumnStretch(1, 1);
    auto* name = path(QStringLiteral("lblSubName"), plan.name);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    grid->addWidget(caption(0), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(caption(1), 1, 0);
    grid->addWidget(path(QStringLiteral("lblSrcPath"), plan.containing), 1, 1);
    grid->addWidget(caption(2), 2, 0);
    grid->addWidget(path(QStringLiteral("lblDestPath"), request.destination), 2, 1);

    // The two number lines, centred as a whole.
    auto* numbers = new QGridLayout;
    numbers->setHorizontalSpacing(CaptionGap);
    m_number = named(new QLabel(QStringLiteral("0"), this), QStringLiteral("lblNthSub"));
    auto* count =
        named(new QLabel(QString::number(plan.work.size()), this), QStringLiteral("lblNSubs"));
    // Room for seven digits is taken now, since the window's size is fixed before the copy counts
    // up from 0.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("8888888")) + 4;
    m_number->setMinimumWidth(width);
    count->setMinimumWidth(width);
    // The captions are numbered against the order of the rows: 4 belongs to the running number, 3
    // to the number of folders below it.
    numbers->addWidget(caption(4), 0, 0, Qt::AlignRight);
    numbers->addWidget(m_number, 0, 1);
    numbers->addWidget(caption(3), 1, 0, Qt::AlignRight);
    numbers->addWidget(count, 1, 1);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(numbers);
    centred->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addSpacing(6);
    outer->addLayout(centred);
}

// Centred across the main window, its own height and a little more above
// the middle, so that each folder's Transfer window opens beneath it.
void TransferSubsWindow::placeAbove(QWidget* main) {
    if (!main) return;
    const QRect frame = main->geometry();
    // With the main window's middle at 960, 540 and this window 400 by 150, it goes to x 760 and y
    // 540 - 150 - 32 = 358.
    move(frame.center().x() - width() / 2, frame.center().y() - height() - GapAbove);
}

void TransferSubsWindow::runCopy(std::function<void()> work) {
    m_work = std::move(work);
    m_pending = true;
    // The copy's Stop, from the window's opening: Esc before the first
    // folder ends it too.
    const StopScope copy(m_state.work);
    exec();
}

void TransferSubsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Starts the timer only for work that still waits: a window shown without runCopy(), or shown
    // again after tick() took the work, starts nothing.
    if (m_pending && m_work && !m_timer->isActive()) m_timer->start();
}

void TransferSubsWindow::tick() {
    // The work is taken out before it runs, so a show event during the copy finds m_work empty and
    // cannot start it twice. The explicit nullptr is needed because a moved-from std::function is
    // left in an unspecified state.
    std::function<void()> work = std::move(m_work);
    m_work = nullptr;
    if (work) work();
    // From here on reject() closes the window in the ordinary way again.
    m_pending = false;
    QDialog::accept();
}

void TransferSubsWindow::showFolderNumber(int number) {
    m_number->setNum(number);
    // Painted at once, because the work runs within tick() and a queued paint would have to wait
    // for the next turn of an event loop.
    if (m_number->isVisible()) m_number->repaint();
}

void TransferSubsWindow::reject() {
    // Also true before the timer's tick. The work is then still called, with the stop already
    // requested, and tick() closes the window afterwards.
    if (m_pending) {
        m_state.work.requestStop();
        return;
    }
    QDialog::reject();
}

}  // namespace tandrel
