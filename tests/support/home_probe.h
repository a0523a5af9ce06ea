#pragma once
// Runs home_probe, a program that carries the test programs' own home and
// locale, and reads what it reports.

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace tandrel::test {

// NAME to value, "<unset>" for a variable the probe did not have; compared
// as std::string, so that a failure prints the values as text.
using ProbeReport = std::map<std::string, std::string>;

inline ProbeReport runProbe(const QProcessEnvironment& environment,
                            const QStringList& arguments = {}) {
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(HOME_PROBE), arguments);
    ProbeReport report;
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        ADD_FAILURE() << "the probe failed: " << probe.readAllStandardError().toStdString();
        return report;
    }
    for (const QString& line : QString::fromLocal8Bit(probe.readAllStandardOutput()).split('\n')) {
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at > 0) report[line.left(at).toStdString()] = line.mid(at + 1).toStdString();
    }
    return report;
}

// The environment of this process without the home it was given, as a
// program that no test started sees it.
inline QProcessEnvironment freshEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TANDREL_TEST_HOME"));
    return environment;
}

}  // namespace tandrel::test
