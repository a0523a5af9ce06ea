/*
 * Starts a child process and turns whichever comes first, its end, a failed start or the time
 * limit, into one ProgramOutcome for the callback. The three signal handlers share a RunState and
 * one report step, which ignores every call after the first, stops the timer, reads the output and
 * schedules the process for deletion.
 */
#include "setup/program_run.h"

#include <memory>

#include <QProcess>
#include <QTimer>

namespace tandrel::setup {
namespace {

struct RunState {
    bool reported = false;
    bool overTime = false;
};

}  // namespace

void runProgram(QObject* owner, const QString& program, const QStringList& arguments, int limitMs,
                const std::function<void(const ProgramOutcome&)>& done) {
    auto* process = new QProcess(owner);
    process->setProcessChannelMode(QProcess::MergedChannels);
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    auto state = std::make_shared<RunState>();
    auto report = [process, limit, state, done](ProgramOutcome outcome) {
        if (state->reported) return;
        state->reported = true;
        limit->stop();
        outcome.timedOut = state->overTime;
        // Replaces the crash text that a killed process leaves here; crashed itself may still be
        // set.
        if (outcome.timedOut) outcome.error = QStringLiteral("did not end in time");
        outcome.output = QString::fromLocal8Bit(process->readAll());
        process->deleteLater();
        done(outcome);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int code, QProcess::ExitStatus status) {
                         ProgramOutcome outcome;
                         outcome.started = true;
                         outcome.exitCode = code;
                         outcome.crashed = status == QProcess::CrashExit;
                         if (outcome.crashed) outcome.error = process->errorString();
                         report(outcome);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report](QProcess::ProcessError error) {
                         // A crash also arrives through finished, with its exit status, so only a
                         // failed start, which finished does not follow, is reported here.
                         if (error != QProcess::FailedToStart) return;
                         ProgramOutcome outcome;
                         outcome.error = process->errorString();
                         report(outcome);
                     });
    QObject::connect(limit, &QTimer::timeout, process, [process, state, report] {
        state->overTime = true;
        process->kill();
        // Its end, now, is reported as over time.
        if (process->waitForFinished(1000)) return;
        // The killed process has not ended within a second: the callback still gets its answer,
        // with exitCode left at -1.
        ProgramOutcome outcome;
        outcome.started = true;
        report(outcome);
    });
    // Started before the process, so that a report made during start() can still stop it.
    limit->start(limitMs);
    process->start(program, arguments);
}

}  // namespace tandrel::setup
