#pragma once
// Dates and times as the user's locale writes them (QLocale's default
// locale), and the name of the system's time zone.

#include <cstdint>
#include <string>
#include <vector>

#include <QLocale>
#include <QString>

namespace tandrel {

// The locale's time format with seconds and without a time-zone field, the
// way Windows' time format reads ("HH:mm:ss", "h:mm:ss AP").
QString windowsTimeFormat(const QLocale& locale);

// The short date and the time of a local file time, joined by one blank,
// in the default locale or in `locale`.
QString localDateTimeText(uint64_t localFileTime);
QString localDateTimeText(uint64_t localFileTime, const QLocale& locale);

// Dates and times that between them hold the widest texts the locale can
// write: a two-digit day in every month, before and after noon. A column
// sized for the widest of them fits any date, whatever today is.
std::vector<QString> localDateTimeSamples();

// The name of the time zone's standard time (the C library's, from TZ),
// also while daylight saving time is in force.
std::string standardTimeZoneName();

}  // namespace tandrel
