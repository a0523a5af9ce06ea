#pragma once
// The setup's steps, one after the other from the event loop, with a pause
// between them so that the window shows each arrow as its step begins.

#include <QMessageBox>
#include <QObject>
#include <QString>

#include "setup/program_run.h"

namespace tandrel::setup {

class SetupWindow;

struct SetupOptions {
    QString programFolder;
    QString setupName = QStringLiteral("TD5Setup");
    int pauseMs = 400;
    int programCheckLimitMs = 5000;
    int driverLimitMs = 30000;
};

class SetupRun : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* DriverKey =
        "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP";

    SetupRun(SetupWindow& window, SetupOptions options, QObject* parent = nullptr);

    void start();
    // The system kind the steps follow: the NT family's path on Linux.
    QString systemKind() const { return m_systemKind; }

  signals:
    // 0 when every step ran, 1 when setup ended early.
    void finished(int exitCode);

  private:
    void after(int ms, void (SetupRun::*step)());
    void findSystemKind();
    void takeFolders();
    void checkProgram();
    void reportProgramCheck(const ProgramOutcome& outcome);
    void installSystemFiles();
    void placeOnMenu();
    void beginCleanup();
    void installDriver();
    void switchDriverOn(const ProgramOutcome& installed);
    void applyDriver();
    void noteDriverFault(const ProgramOutcome& outcome);
    void offerShortcut();
    void finish();
    void end(int exitCode);

    QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        const QString& details = {});
    QString programPath(const QString& name) const;

    SetupWindow& m_window;
    SetupOptions m_options;
    QString m_systemKind;
    bool m_onMenu = false;
    QString m_driverFault;  // what the driver's installer said when it failed
};

}  // namespace tandrel::setup
