#pragma once
// A virtual X display of the run's own (Xvfb), for the window instances that the
// benchmark must work like a user: fetch a file from the remote list, close
// the window from its File menu. It presses keys and clicks through xdotool,
// since the program takes no such orders from outside.

#include <sys/types.h>

#include <string>

#include <QStringList>

#include "program_instance.h"

namespace tandrel::bench {

class XDisplay {
  public:
    // Starts Xvfb on a display number nobody uses, its log at `logPath`;
    // false with `error` when Xvfb or xdotool is missing or no display came up.
    bool start(const std::string& logPath, std::string& error);
    bool running() const { return m_server.running(); }
    // ":N", for DISPLAY.
    std::string name() const { return ":" + std::to_string(m_number); }

    // The main window of window instance `pid` ("Tandrel - ..."), 0 when it shows none.
    unsigned long mainWindow(pid_t pid) const;
    // Its title, which ends in "(Connected)" once the instances found each other.
    std::string title(unsigned long window) const;
    // Right-clicks the first row of the remote file list and takes the context
    // menu's Send item (its key S): the file comes over to this PC.
    bool sendFirstRemoteFile(pid_t pid) const;
    // File, Close, from the keyboard.
    bool closeFromFileMenu(pid_t pid) const;

  private:
    // Runs xdotool with `arguments` on this display; its output, or nothing
    // with `ok` false when it failed or took longer than a few seconds.
    std::string xdotool(const QStringList& arguments, bool* ok = nullptr) const;

    ProgramInstance m_server;
    int m_number = -1;
};

}  // namespace tandrel::bench
