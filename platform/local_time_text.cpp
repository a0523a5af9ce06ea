#include "platform/local_time_text.h"

#include <ctime>
#include <optional>

#include <QDate>
#include <QTime>

#include "platform/file_time.h"

namespace tandrel {

QString windowsTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        // Some locales put the zone in brackets ("H:mm:ss (t)"): without
        // the zone the brackets would stand empty at the end of every date.
        if (!quoted && c == u')' && result.trimmed().endsWith(u'(')) {
            result = result.trimmed();
            result.chop(1);
            continue;
        }
        result += c;
    }
    return result.simplified();
}

QString localDateTimeText(uint64_t localFileTime) {
    return localDateTimeText(localFileTime, QLocale());
}

QString localDateTimeText(uint64_t localFileTime, const QLocale& locale) {
    const timespec at = timespecFromFileTime(localFileTime);
    const time_t seconds = at.tv_sec;
    tm f{};
    if (!::gmtime_r(&seconds, &f)) return {};
    const QDate date(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
    const QTime time(f.tm_hour, f.tm_min, f.tm_sec);
    // A list of many files asks for the same locale's format every time.
    // Keyed by the locale itself: the C locale and en_US share a BCP 47
    // name ("en") but not a time format.
    thread_local std::optional<QLocale> formatLocale;
    thread_local QString timeFormat;
    if (!formatLocale || *formatLocale != locale) {
        formatLocale = locale;
        timeFormat = windowsTimeFormat(locale);
    }
    return locale.toString(date, QLocale::ShortFormat) + u' ' + locale.toString(time, timeFormat);
}

std::vector<QString> localDateTimeSamples() {
    std::vector<QString> samples;
    for (int month = 1; month <= 12; ++month) {
        for (const int hour : {10, 22}) {
            tm at{};
            at.tm_year = 2028 - 1900;
            at.tm_mon = month - 1;
            at.tm_mday = 28;
            at.tm_hour = hour;
            at.tm_min = 58;
            at.tm_sec = 58;
            samples.push_back(localDateTimeText(fileTimeFromTimespec({::timegm(&at), 0})));
        }
    }
    return samples;
}

std::string standardTimeZoneName() {
    ::tzset();
    return tzname[0] ? std::string(tzname[0]) : std::string();
}

}  // namespace tandrel
