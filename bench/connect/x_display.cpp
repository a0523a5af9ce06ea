/*
 * Brings up a private Xvfb server and works program windows on it by running xdotool once for each
 * step. Starting looks for a free display number and waits for the server's socket; the number
 * found then goes into the DISPLAY of the xdotool processes, so start must succeed before the
 * other methods are of use. The window actions first look up the main window by process id, then
 * send clicks or keys with short pauses between them. They give up at the first step that fails,
 * and their success means that the input was sent, not that the program acted on it.
 */
#include "x_display.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace tandrel::bench {
namespace {

// Where the first row of the remote file list lies in a main window of the
// size a fresh program folder gives it (608 x 456 at 96 dpi): the window's
// panes keep their proportions, so the point is a share of its size.
constexpr double FirstRemoteRowX = 311.0 / 608;
constexpr double FirstRemoteRowY = 280.0 / 456;

// Either file is enough to pass a number over, even one left behind by a server that is gone.
bool displayInUse(int number) {
    const std::string n = std::to_string(number);
    return std::filesystem::exists("/tmp/.X" + n + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + n);
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

bool XDisplay::start(const std::string& logPath, std::string& error) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
        error = "Xvfb and xdotool are needed (apt-get install xvfb xdotool)";
        return false;
    }
    // Tries the numbers 150 to 249 in turn. A server process that cannot be launched ends the
    // search at once, while one that runs without its socket showing up costs only its number.
    for (int number = 150; number < 250; ++number) {
        if (displayInUse(number)) continue;
        if (!m_server.start(
                "Xvfb",
                {":" + QString::number(number), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
                {}, logPath, error))
            return false;
        // Up to 200 looks 50 ms apart, about ten seconds, cut short when the server exits.
        for (int wait = 0; wait < 200 && m_server.running(); ++wait) {
            // The socket was absent when the number was chosen, so its appearance is the sign that
            // a server now listens there.
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
                m_number = number;
                return true;
            }
            sleepSeconds(0.05);
        }
        // Another server took the number meanwhile, or this one failed: the next.
        m_server.stop();
    }
    error = "no virtual X display came up";
    return false;
}

// Blocks the caller until the tool ends or five seconds have passed. DISPLAY is set for the child
// process only; the benchmark's own environment stays as it was.
std::string XDisplay::xdotool(const QStringList& arguments, bool* ok) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(name()));
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    const bool done = tool.waitForFinished(5000) && tool.exitStatus() == QProcess::NormalExit &&
                      tool.exitCode() == 0;
    // Also reached when the tool could not be started or returned an error code. A tool that is
    // still running is killed and given a second to end before its QProcess is destroyed.
    if (!done) {
        tool.kill();
        tool.waitForFinished(1000);
    }
    if (ok) *ok = done;
    return done ? tool.readAllStandardOutput().toStdString() : std::string();
}

// --all asks for windows that match both the process id and the name. The first id printed is
// taken; with no output the extraction fails and the result stays 0.
unsigned long XDisplay::mainWindow(pid_t pid) const {
    std::istringstream found(
        xdotool({"search", "--all", "--pid", QString::number(pid), "--name", "^Tandrel - "}));
    unsigned long window = 0;
    found >> window;
    return window;
}

std::string XDisplay::title(unsigned long window) const {
    std::string text = xdotool({"getwindowname", QString::number(window)});
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

bool XDisplay::sendFirstRemoteFile(pid_t pid) const {
    const unsigned long window = mainWindow(pid);
    if (!window) return false;
    bool ok = false;
    std::istringstream shell(
        xdotool({"getwindowgeometry", "--shell", QString::number(window)}, &ok));
    int x = 0, y = 0, width = 0, height = 0;
    // The output has one KEY=value pair to a line, such as WIDTH=608; other lines are skipped, and
    // a size that never came stays 0 and fails the check below.
    for (std::string line; std::getline(shell, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        if (key == "X") x = value;
        if (key == "Y") y = value;
        if (key == "WIDTH") width = value;
        if (key == "HEIGHT") height = value;
    }
    if (!ok || width <= 0 || height <= 0) return false;
    // An 800 x 600 window with its corner at (100, 50) gives the point (509, 418), cut to whole
    // pixels.
    const int rowX = x + int(FirstRemoteRowX * width);
    const int rowY = y + int(FirstRemoteRowY * height);
    // The right click selects the row and opens its menu; S is its Send item.
    xdotool({"mousemove", QString::number(rowX), QString::number(rowY), "click", "1"}, &ok);
    if (!ok) return false;
    sleepSeconds(0.2);
    xdotool({"click", "3"}, &ok);
    if (!ok) return false;
    // The menu needs time to open, or the key would reach the window without it.
    sleepSeconds(0.4);
    xdotool({"key", "s"}, &ok);
    return ok;
}

bool XDisplay::closeFromFileMenu(pid_t pid) const {
    const unsigned long window = mainWindow(pid);
    if (!window) return false;
    // Without a window manager the keyboard goes where it is sent.
    bool ok = false;
    // --sync holds xdotool until the window has the focus, so the keys that follow do not go
    // elsewhere.
    xdotool({"windowfocus", "--sync", QString::number(window)}, &ok);
    if (!ok) return false;
    xdotool({"key", "alt+f"}, &ok);
    if (!ok) return false;
    sleepSeconds(0.4);
    xdotool({"key", "c"}, &ok);
    return ok;
}

}  // namespace tandrel::bench
