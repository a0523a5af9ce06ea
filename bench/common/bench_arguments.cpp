/*
 * Looks options up by name in a plain list of strings and turns the string that follows into a
 * number or text.
 */
#include "bench_arguments.h"

#include <cstdio>

#include <QtGlobal>

namespace tandrel::bench {

QString Arguments::value(const char* name) const {
    const qsizetype at = m_arguments.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < m_arguments.size() ? m_arguments[at + 1] : QString();
}

int Arguments::integer(const char* name, int fallback) const {
    // Only a null string means not given. A value that is present but no number gives 0, not the
    // fallback; real() works the same way.
    const QString given = value(name);
    return given.isNull() ? fallback : given.toInt();
}

double Arguments::real(const char* name, double fallback) const {
    const QString given = value(name);
    return given.isNull() ? fallback : given.toDouble();
}

std::string Arguments::text(const char* name) const {
    return value(name).toStdString();
}

void prepareWindowedRun() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

}  // namespace tandrel::bench
