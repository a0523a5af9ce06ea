/*
 * Builds the modal question about overwriting a file during a transfer and keeps the chosen answer
 * in m_answer. The constructor lays out the controls, fixes the size and centres the window; ask()
 * then runs it and returns what the clicked button stored. The grid holds the question in rows 0
 * and 1, the existing file in rows 2 and 3, a linking sentence in row 4 and the new file in rows 5
 * and 6. The direction of the transfer decides which file carries the picture and label of this
 * PC.
 */
#include "app/ui/transfer/confirm_replace_window.h"

#include <array>

#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/transfer/transfer_display.h"
#include "app/ui/transfer/replace_question_parts.h"

namespace tandrel {
namespace {

constexpr int IconSize = 32;

// The answers of cmd(0)..cmd(4), captioned from section Buttons.
constexpr std::array<ReplaceAnswer, 5> Answers{ReplaceAnswer::Yes, ReplaceAnswer::YesToAll,
                                               ReplaceAnswer::No, ReplaceAnswer::NoToAll,
                                               ReplaceAnswer::Cancel};

// An icon cell of fixed size, so that both file rows line up with or
// without a picture.
QLabel* iconLabel(const QString& name, const QIcon& icon, QWidget* parent) {
    auto* label = namedLabel(name, QString(), parent);
    label->setFixedSize(IconSize, IconSize);
    // A null icon leaves the label blank, but its fixed 32 by 32 pixels still hold the column
    // open.
    if (!icon.isNull())
        label->setPixmap(icon.pixmap(QSize(IconSize, IconSize), parent->devicePixelRatioF()));
    return label;
}

// "Local" or "Remote", blue, beside the rows of the file on that PC.
QLabel* sideLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = namedLabel(name, text, parent);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(blue);
    return label;
}

}  // namespace

ConfirmReplaceWindow::ConfirmReplaceWindow(AppState& state, ToolTips& tips,
                                           const ReplaceQuestion& question, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("ConfirmReplaceXfer"));
    setModal(true);
    setWindowTitle(GetText(state, "ConfirmReplaceXfer", "Caption"));
    buildControls(state, tips, question);
    adjustSize();
    // Fixing the size comes after buildControls, when the layout knows its needs, and before the
    // move, which uses the final rectangle to find the middle.
    setFixedSize(sizeHint());
    if (owner) move(owner->geometry().center() - rect().center());
}

void ConfirmReplaceWindow::buildControls(AppState& state, ToolTips& tips,
                                         const ReplaceQuestion& question) {
    auto text = [&state](const char* key) { return GetText(state, "ConfirmReplaceXfer", key); };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Column 3 holds the sizes and dates and takes all spare width, so the pictures and side
    // labels stay close to the left.
    grid->setColumnStretch(3, 1);

    auto* replace = iconLabel(QStringLiteral("imgReplace"),
                              style()->standardIcon(QStyle::SP_MessageBoxQuestion), this);
    grid->addWidget(replace, 0, 0, 2, 1, Qt::AlignTop);

    grid->addLayout(fileNameLine(state, question.name, this), 0, 1, 1, 3);

    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    second->addWidget(namedLabel(QStringLiteral("lbl(1)"), text("lbl(1)"), this));
    auto* dosName =
        namedLabel(QStringLiteral("lblDOSName"),
                   QStringLiteral("(DOS Name: ") + question.dosName + QLatin1Char(')'), this);
    // The label is created even without a DOS name, but hidden, so that empty brackets do not
    // show; a hidden widget takes no room in the layout.
    dosName->setVisible(!question.dosName.isEmpty());
    second->addWidget(dosName);
    second->addStretch();
    grid->addLayout(second, 1, 1, 1, 3);

    // The file on this PC is the source of a send and the existing
    // destination of a fetch; the other one is on the remote PC.
    const QIcon localIcon = QFileIconProvider().icon(QFileInfo(question.localNativePath));
    QLabel* localPicture = iconLabel(QStringLiteral("imgLocalFile"), localIcon, this);
    QLabel* remotePicture = iconLabel(QStringLiteral("picRemoteFile"),
                                      style()->standardIcon(QStyle::SP_FileIcon), this);
    QLabel* local = sideLabel(QStringLiteral("lblLocal"), text("lblLocal"), this);
    QLabel* remote = sideLabel(QStringLiteral("lblRemote"), text("lblRemote"), this);
    // Places one file: the picture spans two rows, with the side label and size in the first and
    // the date in the second. The suffix completes the object names, so "Dest" gives lblSizeDest
    // and lblDateDest.
    auto fileRows = [&](int row, QLabel* picture, QLabel* side, const char* suffix,
                        const QString& size, const QString& date) {
        grid->addWidget(picture, row, 1, 2, 1, Qt::AlignVCenter);
        grid->addWidget(side, row, 2);
        grid->addWidget(namedLabel(QStringLiteral("lblSize") + QLatin1String(suffix), size, this),
                        row, 3);
        grid->addWidget(namedLabel(QStringLiteral("lblDate") + QLatin1String(suffix), date, this),
                        row + 1, 3);
    };
    // For a send, the destination rows get the remote picture and label and the source rows the
    // local ones; for a fetch it is the reverse. The two calls must test question.send in opposite
    // ways, since each picture and label is a single widget that can sit in only one cell.
    fileRows(2, question.send ? remotePicture : localPicture, question.send ? remote : local,
             "Dest", question.destinationSize, question.destinationDate);
    grid->addWidget(namedLabel(QStringLiteral("lbl(4)"), text("lbl(4)"), this), 4, 1, 1, 3);
    fileRows(5, question.send ? localPicture : remotePicture, question.send ? local : remote, "Src",
             question.sourceSize, question.sourceDate);
    grid->setRowMinimumHeight(4, fontMetrics().height() * 2);

    // The order of these keys must match Answers: "No To All" is the fourth, so its index 3 picks
    // ReplaceAnswer::NoToAll. The answer is stored before accept() ends the exec() in ask().
    QHBoxLayout* buttons = answerButtons(
        state, tips, {"Yes", "Yes To All", "No", "No To All", "Cancel"}, this, [this](int index) {
            m_answer = Answers[size_t(index)];
            accept();
        });

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addSpacing(8);
    outer->addLayout(buttons);
}

ReplaceAnswer ConfirmReplaceWindow::ask() {
    // Reset on each call, so closing the window without a button gives Cancel even if an earlier
    // ask() stored something else.
    m_answer = ReplaceAnswer::Cancel;
    exec();
    return m_answer;
}

}  // namespace tandrel
