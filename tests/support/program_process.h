#pragma once
// A program of the build (Tandrel, tdclient) run as a copy of its own, the
// way a person or a script starts it: in a home of its own (HOME and the
// XDG folders), in the C locale, its windows on the offscreen platform, its
// port map only what its options say. Its standard error goes to a file,
// which the test reads while it runs: a pipe nobody reads would fill and
// stop the copy in mid-order.

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace tandrel::test {

class ProgramProcess {
  public:
    // `folder` holds the home and the log; it must exist.
    explicit ProgramProcess(const QString& folder) : m_folder(folder) {}
    ~ProgramProcess() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished();
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // `program` is the name of a program in the build's bin folder; its
    // standard input is `input`, then closed.
    bool start(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
        const QDir folder(m_folder);
        const QString home = folder.filePath(QStringLiteral("home"));
        for (const char* sub : {"", "/.config", "/.local/share", "/.cache", "/runtime"})
            QDir().mkpath(home + QLatin1String(sub));
        ::chmod(QFile::encodeName(home + QStringLiteral("/runtime")).constData(), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"TDLINK_PORTS", "TANDREL_FOLDER", "TANDREL_WINDOWS_FOLDER"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_log = folder.filePath(program + QStringLiteral(".log"));
        QFile::remove(m_log);
        m_process.setStandardErrorFile(m_log);
        m_process.setStandardOutputFile(folder.filePath(program + QStringLiteral(".out")));
        m_process.start(QStringLiteral(TANDREL_BIN_DIR "/") + program, arguments);
        if (!m_process.waitForStarted(10000)) return false;
        m_process.write(input);
        m_process.closeWriteChannel();
        return true;
    }

    qint64 pid() const { return m_process.processId(); }
    // Everything it wrote to standard error so far.
    QString log() const {
        QFile file(m_log);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    // Until `text` is in its log; false once it ended or 20 s passed without.
    bool waitForLog(const QString& text) {
        QDeadlineTimer deadline(20000);
        while (!log().contains(text)) {
            // The short wait for its end is the pause between two looks.
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning ||
                m_process.waitForFinished(10))
                return log().contains(text);
        }
        return true;
    }
    // Only to a copy that runs: the pid of one that ended is 0, which would
    // reach the test's whole process group.
    void signal(int number) {
        if (m_process.state() != QProcess::NotRunning && pid() > 0) ::kill(pid_t(pid()), number);
    }
    // Until it has ended, at most `ms`.
    bool waitForEnd(int ms = 20000) {
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms);
    }
    bool endedNormally() const { return m_process.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return m_process.exitCode(); }

    template <class F>
    static bool waitUntil(F done, int ms = 20000) {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QThread::msleep(10);
        }
        return true;
    }

  private:
    QString m_folder;
    QString m_log;
    QProcess m_process;
};

}  // namespace tandrel::test
