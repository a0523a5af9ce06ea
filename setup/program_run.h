#pragma once
// Runs an outside program without blocking the window, with a time limit.

#include <functional>

#include <QObject>
#include <QString>
#include <QStringList>

namespace tandrel::setup {

struct ProgramOutcome {
    bool started = false;
    bool timedOut = false;
    bool crashed = false;
    int exitCode = -1;
    QString output;  // standard output and error together
    QString error;   // why it did not start or end

    bool ok() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Starts `program`; `done` is called once, from the event loop, when it
// ends, fails to start or passes `limitMs` (it is killed then).
void runProgram(QObject* owner, const QString& program, const QStringList& arguments, int limitMs,
                const std::function<void(const ProgramOutcome&)>& done);

}  // namespace tandrel::setup
