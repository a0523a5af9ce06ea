/*
 * Switches the driver off for an uninstall, in separate steps the caller puts together.
 * writeDriverStartOff() loads the link library and writes the start value through it,
 * applyDriverState() runs Instdrv, and removeDeviceRule() deletes the udev rule and has udevadm
 * reload the rest. The first two take their files from the program's folder, so they must run
 * while it still holds them. Both programs run through runToEnd(), which keeps events going and
 * limits the wait.
 */
#include "driver_switch.h"

#include <dlfcn.h>

#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include "folder_files.h"
#include "linklib/tdlink32.h"
#include "setup/shared/install_places.h"

namespace tandrel::uninstall {
namespace {

const char* const ServiceKey = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP";
const int DriverOff = 4;
const int InstdrvLimitMs = 60000;
const int UdevadmLimitMs = 10000;
// The name Instdrv gives the rule it installs from MapMemP.Sys.
const char* const DeviceRuleName = "60-tandrel-parport.rules";

// The window the library's boxes belong to while a write runs.
QPointer<QWidget> boxParent;

void showLibraryBox(const char* title, const char* text, int icon) {
    QMessageBox box(icon == TDLINK_BOX_EXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromLocal8Bit(title), QString::fromLocal8Bit(text), QMessageBox::Ok,
                    boxParent.data());
    box.exec();
}

// Runs `program` to its end (at most `limitMs`) while events keep running.
void runToEnd(QProcess& process, const QString& program, const QStringList& arguments,
              int limitMs) {
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started reports errorOccurred and never finished, so both signals
    // have to end the loop.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The loop is the timer's receiver, so a timer still pending when the loop is destroyed calls
    // nothing.
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    // A start that fails at once has already signalled, and quit() does nothing to a loop not yet
    // running; exec() would then wait out the whole limit.
    if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still running after the loop, as when the limit has passed: the process is killed and given
    // a second to end before its QProcess is destroyed.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
}

}  // namespace

SwitchResult writeDriverStartOff(const QString& programFolder, QWidget* parent, QString& detail) {
    const QString file = findInFolder(programFolder, QStringLiteral("libTDLink32.so"));
    // When the file is not found the plain name still goes to dlopen(), whose error text then
    // fills `detail`.
    const QByteArray path = QFile::encodeName(
        file.isEmpty() ? programFolder + QStringLiteral("/libTDLink32.so") : file);
    void* library = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        detail = QString::fromLocal8Bit(::dlerror());
        return SwitchResult::LibraryMissing;
    }
    auto write = reinterpret_cast<decltype(&WRITEREGVALUE)>(::dlsym(library, "WRITEREGVALUE"));
    auto setHandler =
        reinterpret_cast<decltype(&TDLINK_SETBOXHANDLER)>(::dlsym(library, "TDLINK_SETBOXHANDLER"));
    if (!write || !setHandler) {
        detail = QStringLiteral("%1 lacks the registry writer").arg(QFile::decodeName(path));
        ::dlclose(library);
        return SwitchResult::LibraryMissing;
    }
    boxParent = parent;
    setHandler(&showLibraryBox);
    const int32_t value = DriverOff;
    const bool written = write(ServiceKey, "Start", &value) != 0;
    // setHandler points into the library, so the handler has to be taken back before dlclose().
    setHandler(nullptr);
    boxParent = nullptr;
    ::dlclose(library);
    // A refused write leaves `detail` as the caller passed it.
    return written ? SwitchResult::Done : SwitchResult::Refused;
}

// Without Instdrv in the folder nothing happens, and the caller gets no result either way.
void applyDriverState(const QString& programFolder) {
    const QString program = findInFolder(programFolder, QStringLiteral("Instdrv"));
    if (program.isEmpty()) return;
    QProcess instdrv;
    runToEnd(instdrv, program, {QStringLiteral("MapMemP"), QStringLiteral("--apply")},
             InstdrvLimitMs);
}

void removeDeviceRule() {
    if (!install::runAsRoot()) return;
    const QString rule = install::udevRulesFolder() + QLatin1Char('/') + DeviceRuleName;
    // With no rule removed there is nothing for udevadm to reload.
    if (!QFile::remove(rule)) return;
    QProcess udevadm;
    runToEnd(udevadm, install::udevadmProgram(),
             {QStringLiteral("control"), QStringLiteral("--reload")}, UdevadmLimitMs);
}

}  // namespace tandrel::uninstall
