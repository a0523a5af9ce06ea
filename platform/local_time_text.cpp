/*
 * Turns a file time into text by splitting it into calendar fields with gmtime_r, which applies no
 * zone shift to a value that is already local, and formatting these through the default QLocale.
 * The time pattern is cached per thread until the locale's name changes.
 */
#include "platform/local_time_text.h"

#include <ctime>

#include <QDate>
#include <QTime>

#include "platform/file_time.h"

namespace tandrel {

QString windowsTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Letters inside quotes are literal text, so only an unquoted t is dropped: "HH:mm:ss t"
        // becomes "HH:mm:ss " and simplified() removes the blank left at the end.
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        result += c;
    }
    return result.simplified();
}

QString localDateTimeText(uint64_t localFileTime) {
    const timespec at = timespecFromFileTime(localFileTime);
    const time_t seconds = at.tv_sec;
    tm f{};
    if (!::gmtime_r(&seconds, &f)) return {};
    const QDate date(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
    const QTime time(f.tm_hour, f.tm_min, f.tm_sec);
    const QLocale locale;
    // A list of many files asks for the same locale's format every time.
    thread_local QString formatLocale, timeFormat;
    if (formatLocale.isEmpty() || formatLocale != locale.bcp47Name()) {
        formatLocale = locale.bcp47Name();
        timeFormat = windowsTimeFormat(locale);
    }
    return locale.toString(date, QLocale::ShortFormat) + u' ' + locale.toString(time, timeFormat);
}

std::string standardTimeZoneName() {
    ::tzset();
    return tzname[0] ? std::string(tzname[0]) : std::string();
}

}  // namespace tandrel
