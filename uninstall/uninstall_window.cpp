/*
 * Shows the window and drives the whole removal from its Uninstall button. uninstall() starts with
 * two checks that can still back out, then disables the buttons and turns the driver off; if that
 * fails, the run ends with code 1 before the files are touched. Otherwise the remaining steps run
 * in a fixed order and the run ends with code 0. The result is kept in m_exitCode, which outlives
 * the event loop so that the program can return it.
 */
#include "uninstall_window.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "driver_switch.h"
#include "removal_steps.h"
#include "setup/shared/installation_files.h"

namespace tandrel::uninstall {
namespace {

const QLatin1String Title("Tandrel");
const QColor Face(192, 192, 192);

// The picture an older installation may have left beside the program.
QPixmap backgroundPicture(const QString& folder) {
    // The filter ignores letter case, so TANDREL.BMP is found too. Without a match the pixmap
    // stays null and paintEvent() skips it.
    const QStringList found = QDir(folder).entryList({QStringLiteral("Tandrel.Bmp")}, QDir::Files);
    return found.isEmpty() ? QPixmap() : QPixmap(folder + QLatin1Char('/') + found.first());
}

QFont titleFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(48);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

}  // namespace

UninstallWindow::UninstallWindow(const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      m_programFolder(programFolder),
      m_background(backgroundPicture(programFolder)) {
    setObjectName(QStringLiteral("Uninstall"));
    setWindowTitle(QStringLiteral("Tandrel 5 Uninstall"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Face);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    buildControls();
    // The controls sit at fixed coordinates, so the size must not change: the Exit button ends at
    // 352 + 104 = 456, which leaves the same 24 pixels on the right as the first label has on the
    // left.
    setFixedSize(480, 230);
    centreOnScreen();
}

void UninstallWindow::buildControls() {
    m_lbl = new QLabel(QStringLiteral("Removing The Installation At:"), this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setGeometry(24, 84, 432, 22);
    m_lblInstalled = new QLabel(QDir::toNativeSeparators(m_programFolder), this);
    m_lblInstalled->setObjectName(QStringLiteral("lblInstalled"));
    m_lblInstalled->setGeometry(40, 108, 416, 50);
    m_lblInstalled->setWordWrap(true);
    m_lblInstalled->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = m_lblInstalled->font();
    bold.setBold(true);
    m_lblInstalled->setFont(bold);

    m_cmdUninstall = new QPushButton(QStringLiteral("&Uninstall"), this);
    m_cmdUninstall->setObjectName(QStringLiteral("cmdUninstall"));
    m_cmdUninstall->setGeometry(236, 176, 104, 30);
    connect(m_cmdUninstall, &QPushButton::clicked, this, &UninstallWindow::uninstall);
    m_cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_cmdExit->setGeometry(352, 176, 104, 30);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void UninstallWindow::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres within the area that panels leave free. For an available area of 1920 x 1040 at
        // the origin, the 480 x 230 window lands at (720, 405). With no primary screen, placement
        // is left to the window system.
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void UninstallWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (!m_background.isNull()) painter.drawPixmap(0, 0, m_background);
    painter.setFont(titleFont());
    // This is the left end of the text's baseline, not its top corner, so the letters rise from y
    // = 60.
    const QPoint at(18, 60);
    painter.setPen(Qt::white);
    painter.drawText(at, Title);
    painter.setPen(Qt::darkGray);
    // Drawn second, at (21, 63), the grey text covers most of the white, which remains as a light
    // edge at the upper left.
    painter.drawText(at + QPoint(3, 3), Title);
}

bool UninstallWindow::askLastChance() {
    const QString text = QStringLiteral("Deleting the files in ") +
                         QDir::toNativeSeparators(m_programFolder) +
                         QStringLiteral("\nDo you wish to continue ?");
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Last Chance"), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("LastChance"));
    // Escape or closing the box counts as No, so only an explicit Yes goes on.
    return box.exec() == QMessageBox::Yes;
}

bool UninstallWindow::switchDriverOff() {
    QString detail;
    const SwitchResult result = writeDriverStartOff(m_programFolder, this, detail);
    if (result == SwitchResult::Done) return true;
    // Takes back the wait cursor set by uninstall() before the message box appears. On success it
    // stays set, and uninstall() restores it later; each path must restore it exactly once.
    QApplication::restoreOverrideCursor();
    const QString text =
        result == SwitchResult::LibraryMissing
            ? QStringLiteral("The port library cannot be loaded:\n%1").arg(detail)
            : QStringLiteral("Must sign on as Administrator to uninstall Tandrel drivers");
    QMessageBox::critical(this, QStringLiteral("Cannot Proceed"), text);
    return false;
}

bool UninstallWindow::mayRemoveHere() {
    if (!install::isRefusedFolder(m_programFolder)) return true;
    // Programs installed among the system's own are the package manager's.
    QMessageBox::critical(this, QStringLiteral("Cannot Proceed"),
                          QStringLiteral("%1 is a system or personal folder, which the "
                                         "uninstaller does not empty. An installed package is "
                                         "removed with the system's package manager.")
                              .arg(QDir::toNativeSeparators(m_programFolder)));
    return false;
}

void UninstallWindow::uninstall() {
    // A refused folder is reported without asking for confirmation. Either way out leaves the
    // window open and its buttons usable.
    if (!mayRemoveHere() || !askLastChance()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are still handled while later steps wait, so an enabled button could start a second
    // run or close the window midway. They are not enabled again, because both paths from here end
    // in endRun().
    m_cmdUninstall->setEnabled(false);
    m_cmdExit->setEnabled(false);
    if (!switchDriverOff()) {
        endRun(1);
        return;
    }
    applyDriverState(m_programFolder);
    removeDeviceRule();
    removeMenus();
    // Cleanup is one of the files about to go: its copy runs from elsewhere.
    const QString copy = makeCleanupCopy(m_programFolder);
    deleteInstallationFiles(m_programFolder);
    pause(1000);
    QApplication::restoreOverrideCursor();
    // The result is not checked: when no copy could be made or started, the run still ends with 0.
    startCleanup(copy, m_programFolder);
    endRun(0);
}

void UninstallWindow::endRun(int exitCode) {
    m_exitCode = exitCode;
    close();
}

void UninstallWindow::pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // A nested loop keeps the window painting, which a plain sleep would not, while mouse and
    // keyboard input is held back.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tandrel::uninstall
