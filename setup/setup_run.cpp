#include "setup/setup_run.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "setup/port_library.h"
#include "setup/setup_texts.h"
#include "setup/setup_window.h"
#include "setup/shared/desktop_entries.h"
#include "setup/shared/install_places.h"

namespace tandrel::setup {

SetupRun::SetupRun(SetupWindow& window, SetupOptions options, QObject* parent)
    : QObject(parent), m_window(window), m_options(std::move(options)) {}

void SetupRun::start() {
    m_window.centreOnScreen();
    m_window.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_window.showArrow(0);
    after(m_options.pauseMs, &SetupRun::findSystemKind);
}

void SetupRun::after(int ms, void (SetupRun::*step)()) {
    QTimer::singleShot(ms, this, step);
}

QString SetupRun::programPath(const QString& name) const {
    return m_options.programFolder + QLatin1Char('/') + name;
}

// Linux takes the NT family's path: the driver, the all-users shortcut when
// run as root; no reboot.
void SetupRun::findSystemKind() {
    m_systemKind = QStringLiteral("XP");
    m_window.showArrow(1);
    takeFolders();
}

void SetupRun::takeFolders() {
    QDir::setCurrent(m_options.programFolder);
    after(m_options.pauseMs, &SetupRun::checkProgram);
}

// No controls to register here: what the program needs is the Qt libraries,
// and starting it shows whether they load.
void SetupRun::checkProgram() {
    m_window.showArrow(2);
    runProgram(this, programPath(QStringLiteral("Tandrel")), {QStringLiteral("--version")},
               m_options.programCheckLimitMs,
               [this](const ProgramOutcome& outcome) { reportProgramCheck(outcome); });
}

void SetupRun::reportProgramCheck(const ProgramOutcome& outcome) {
    if (!outcome.ok())
        showBox(QMessageBox::Warning, QStringLiteral("Warning"),
                programCheckWarning(m_options.programFolder, outcome), QMessageBox::Ok);
    after(m_options.pauseMs, &SetupRun::installSystemFiles);
}

// Nothing to copy: the driver installer puts the rule file in place itself.
void SetupRun::installSystemFiles() {
    m_window.showArrow(3);
    after(m_options.pauseMs, &SetupRun::placeOnMenu);
}

void SetupRun::placeOnMenu() {
    m_window.showArrow(4);
    m_onMenu = install::writeMenuEntries(m_options.programFolder, install::runAsRoot());
    beginCleanup();
}

void SetupRun::beginCleanup() {
    m_window.showArrow(5);
    after(m_options.pauseMs, &SetupRun::installDriver);
}

// Waited for, with a limit, so that the service key exists before its start
// value is written.
void SetupRun::installDriver() {
    runProgram(this, programPath(QStringLiteral("Instdrv")),
               {QStringLiteral("MapMemP"), programPath(QStringLiteral("MapMemP.Sys"))},
               m_options.driverLimitMs,
               [this](const ProgramOutcome& outcome) { switchDriverOn(outcome); });
}

void SetupRun::switchDriverOn(const ProgramOutcome& installed) {
    PortLibrary library(m_options.programFolder);
    bool written = library.load();
    if (written)
        written =
            library.writeRegistryValue(QString::fromLatin1(DriverKey), QStringLiteral("Start"), 2);
    if (!written) {
        // The installer's own words say which command a root user must run.
        QString details = installed.output.trimmed();
        if (!installed.started) details = QStringLiteral("Instdrv: ") + installed.error;
        if (!library.error().isEmpty()) details = library.error() + "\n" + details;
        showBox(QMessageBox::Critical, QStringLiteral("Cannot Proceed"),
                QStringLiteral("Must sign on as Administrator to install Tandrel drivers"),
                QMessageBox::Ok, details.trimmed());
        end(1);
        return;
    }
    noteDriverFault(installed);
    applyDriver();
}

// Run as root the installer may still fail (no ppdev module in this kernel,
// udev absent): the installation goes on, and the closing message says so.
void SetupRun::noteDriverFault(const ProgramOutcome& outcome) {
    if (outcome.ok()) return;
    const QString said = outcome.started ? outcome.output.trimmed() : outcome.error;
    m_driverFault += (said.isEmpty() ? QStringLiteral("Instdrv failed") : said) + '\n';
}

// The start value is now 2: the installer makes the module load at boot.
void SetupRun::applyDriver() {
    runProgram(this, programPath(QStringLiteral("Instdrv")),
               {QStringLiteral("MapMemP"), QStringLiteral("--apply")}, m_options.driverLimitMs,
               [this](const ProgramOutcome& outcome) {
                   noteDriverFault(outcome);
                   offerShortcut();
               });
}

// An old shortcut goes either way; run as root it is the desktop of the
// user who ran sudo.
void SetupRun::offerShortcut() {
    install::removeDesktopShortcut();
    const auto answer = showBox(QMessageBox::Question, QStringLiteral("Tandrel5"),
                                QStringLiteral("Do you want a shortcut icon on your desktop?"),
                                QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) install::writeDesktopShortcut(m_options.programFolder);
    finish();
}

// Instdrv and the rule file stay in the program folder: the uninstaller and
// a second setup need them.
void SetupRun::finish() {
    showBox(QMessageBox::Information, QStringLiteral("Tandrel 5"),
            finalMessage(m_onMenu, m_driverFault.isEmpty(), m_options.setupName), QMessageBox::Ok,
            m_driverFault.trimmed());
    end(0);
}

void SetupRun::end(int exitCode) {
    QApplication::restoreOverrideCursor();
    m_window.close();
    emit finished(exitCode);
}

QMessageBox::StandardButton SetupRun::showBox(QMessageBox::Icon icon, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              const QString& details) {
    QMessageBox box(icon, title, text, buttons, &m_window);
    if (!details.isEmpty()) box.setDetailedText(details);
    // The hourglass is for the steps, not for a question.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    QApplication::restoreOverrideCursor();
    return answer;
}

}  // namespace tandrel::setup
