/*
 * Asks in a modal dialog whether the peer may overwrite a file, and hands the choice back as a
 * return value. askRemoteReplace owns both the dialog and the answer variable; buildControls fills
 * the dialog and gives the buttons references to the two, so a click writes the answer and ends
 * exec(). The size and date texts arrive ready made in the question. Most captions come from the
 * language section ConfirmReplaceXfer, but the window title has its own section.
 */
#include "app/ui/transfer/confirm_replace_remote_window.h"

#include <array>

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/transfer/replace_question_parts.h"

namespace tandrel {
namespace {

constexpr int IconSize = 32;
constexpr int FileIndent = 24;

// The answers of cmd(0)..cmd(3), captioned from section Buttons.
constexpr std::array<RemoteReplaceAnswer, 4> Answers{
    RemoteReplaceAnswer::Yes, RemoteReplaceAnswer::YesToAll, RemoteReplaceAnswer::No,
    RemoteReplaceAnswer::Cancel};

// The existing file's rows, "with this one?", then the new file's rows.
void addFileRows(QGridLayout* grid, AppState& state, const RemoteReplaceQuestion& q,
                 QWidget* parent) {
    // Size and date go in column 2, while the sentence in row 4 starts in column 1; the minimum
    // width of column 1 is what indents them by at least 24 pixels.
    auto row = [&](int at, const char* name, const QString& text) {
        grid->addWidget(namedLabel(QLatin1String(name), text, parent), at, 2);
    };
    row(2, "lblSizeDest", q.destinationSize);
    row(3, "lblDateDest", q.destinationDate);
    grid->addWidget(namedLabel(QStringLiteral("lbl(4)"),
                               GetText(state, "ConfirmReplaceXfer", "lbl(4)"), parent),
                    4, 1, 1, 2);
    row(5, "lblSizeSrc", q.sourceSize);
    row(6, "lblDateSrc", q.sourceDate);
    grid->setRowMinimumHeight(4, parent->fontMetrics().height() * 2);
    grid->setColumnMinimumWidth(1, FileIndent);
}

void buildControls(QDialog& window, AppState& state, ToolTips& tips, const RemoteReplaceQuestion& q,
                   RemoteReplaceAnswer& answer) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(2, 1);

    auto* replace = namedLabel(QStringLiteral("imgReplace"), QString(), &window);
    replace->setFixedSize(IconSize, IconSize);
    replace->setPixmap(window.style()
                           ->standardIcon(QStyle::SP_MessageBoxQuestion)
                           .pixmap(QSize(IconSize, IconSize), window.devicePixelRatioF()));
    grid->addWidget(replace, 0, 0, 2, 1, Qt::AlignTop);

    grid->addLayout(fileNameLine(state, q.name, &window), 0, 1, 1, 2);
    grid->addWidget(namedLabel(QStringLiteral("lbl(1)"),
                               GetText(state, "ConfirmReplaceXfer", "lbl(1)"), &window),
                    1, 1, 1, 2);
    addFileRows(grid, state, q, &window);

    // The captions must stay in the order of Answers, because only the index links them: the third
    // button passes 2, and Answers[2] is No. Capturing by reference works since window and answer
    // both outlive exec() in askRemoteReplace.
    QHBoxLayout* buttons = answerButtons(state, tips, {"Yes", "Yes To All", "No", "Cancel"},
                                         &window, [&window, &answer](int index) {
                                             answer = Answers[size_t(index)];
                                             window.accept();
                                         });
    auto* outer = new QVBoxLayout(&window);
    outer->addLayout(grid);
    outer->addSpacing(8);
    outer->addLayout(buttons);
}

}  // namespace

RemoteReplaceAnswer askRemoteReplace(AppState& state, ToolTips& tips,
                                     const RemoteReplaceQuestion& q, QWidget* main) {
    QDialog window(main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setObjectName(QStringLiteral("ConfirmReplaceRemote"));
    window.setModal(true);
    window.setWindowTitle(GetText(state, "ConfirmReplaceRemote", q.cut ? "Caption1" : "Caption2"));
    // Closed by its frame or by Esc, the window leaves the answer Yes.
    RemoteReplaceAnswer answer = RemoteReplaceAnswer::Yes;
    buildControls(window, state, tips, q, answer);
    window.adjustSize();
    // The size has to be final before the move below, which subtracts half of it to put the middle
    // of the dialog on the middle of the main window.
    window.setFixedSize(window.sizeHint());
    if (main) window.move(main->geometry().center() - window.rect().center());

    // The normal pointer while the person decides, the one before afterwards.
    UserPrompts& prompts = state.prompts();
    // The old state is saved rather than assumed, so a pointer that was not busy before the
    // question does not become busy after it.
    const bool busy = prompts.busyPointer();
    prompts.setBusyPointer(false);
    window.exec();
    prompts.setBusyPointer(busy);
    return answer;
}

}  // namespace tandrel
