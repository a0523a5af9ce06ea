/*
 * Lays out a fixed-size window by hand: a column of step labels, each with a hidden arrow, and
 * below it a block of centred lines. The constructor sets the colours, then an optional picture,
 * then builds the labels. After that showArrow reveals arrows by step number, and nothing here
 * hides them again, so the arrows on view mark the progress so far.
 */
#include "setup/setup_window.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#ifndef TANDREL_VERSION
// Must be a string literal, since QStringLiteral below accepts nothing else.
#define TANDREL_VERSION ""
#endif

namespace tandrel::setup {
namespace {

constexpr int WindowWidth = 480;
constexpr int WindowHeight = 330;
constexpr int ArrowLeft = 40;
constexpr int StepLeft = 64;
constexpr int FirstStepTop = 28;
constexpr int StepPitch = 30;
constexpr int LineHeight = 22;

}  // namespace

SetupWindow::SetupWindow(const QString& programFolder, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TD5Setup"));
    setWindowTitle(QStringLiteral("Tandrel 5.0 Setup"));
    setFixedSize(WindowWidth, WindowHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 128));
    // The child labels inherit this palette, which gives them their white text.
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    // Needs the palette above in place: it copies that palette and swaps only the window brush, so
    // the text stays white.
    loadBackground(programFolder);

    const QStringList steps{QStringLiteral("Installing Program files"),
                            QStringLiteral("Testing System Compatibility"),
                            QStringLiteral("Installing OCX files"),
                            QStringLiteral("Installing System files"),
                            QStringLiteral("Placing program on Start menu"),
                            QStringLiteral("Cleanup")};
    // The last label is named with index 6, while its arrow keeps the plain step number.
    for (int step = 0; step < StepCount; ++step)
        addStep(step, step == StepCount - 1 ? 6 : step, steps[step]);
    addProgramLines();
}

void SetupWindow::addStep(int step, int labelIndex, const QString& text) {
    const int top = FirstStepTop + step * StepPitch;
    auto* arrow = new QLabel(QStringLiteral(">"), this);
    arrow->setObjectName(QStringLiteral("lblProgress(%1)").arg(step));
    arrow->setGeometry(ArrowLeft, top, StepLeft - ArrowLeft, LineHeight);
    QFont bold = arrow->font();
    bold.setBold(true);
    arrow->setFont(bold);
    // Hidden explicitly; otherwise it would appear together with the window.
    arrow->hide();
    // Steps are added in order, so the list index equals the step number that showArrow takes.
    m_arrows << arrow;
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lbl(%1)").arg(labelIndex));
    label->setGeometry(StepLeft, top, WindowWidth - StepLeft - ArrowLeft, LineHeight);
}

// The program's own lines, where the window's lower part has room.
void SetupWindow::addProgramLines() {
    const QStringList lines{
        QStringLiteral("Tandrel 5"),
        QStringLiteral("Tandrel moves files between two PCs joined by a parallel cable."),
        QStringLiteral("Version %1").arg(QStringLiteral(TANDREL_VERSION)),
        QStringLiteral("Run this setup on each PC that takes part in file transfer.")};
    // With six steps this is 28 + 180 + 14 = 222, and four lines of 22 end at 310, inside the
    // height of 330.
    const int top = FirstStepTop + StepCount * StepPitch + 14;
    for (int i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(lines[i], this);
        label->setObjectName(QStringLiteral("lblAbout(%1)").arg(i));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setGeometry(16, top + i * LineHeight, WindowWidth - 32, LineHeight);
        if (i == 0) {
            QFont title = label->font();
            title.setBold(true);
            label->setFont(title);
        }
    }
}

// A picture an installation brings is the window's background.
void SetupWindow::loadBackground(const QString& programFolder) {
    const QPixmap picture(programFolder + QStringLiteral("/Tandrel.Bmp"));
    // A missing or unreadable file gives a null pixmap, and the plain colour stays.
    if (picture.isNull()) return;
    QPalette colours = palette();
    colours.setBrush(QPalette::Window, QBrush(picture));
    setPalette(colours);
}

void SetupWindow::showArrow(int step) {
    if (step >= 0 && step < m_arrows.size()) m_arrows[step]->show();
}

bool SetupWindow::arrowShown(int step) const {
    // isHidden reflects the arrow's own state, so the answer also holds before the window itself
    // is shown.
    return step >= 0 && step < m_arrows.size() && !m_arrows[step]->isHidden();
}

void SetupWindow::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // On a free area of 1920 by 1080 at the origin, (959, 539) - (239, 164) puts the corner at
    // (720, 375).
    move(area.center() - rect().center());
}

}  // namespace tandrel::setup
