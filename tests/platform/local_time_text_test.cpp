// Dates and times in the locales of the fourteen languages: each reads as
// that country writes a date and a time, with seconds, and nothing left of
// the time-zone field that a file list has no room or use for.

#include <ctime>

#include <gtest/gtest.h>
#include <QLocale>
#include <QString>

#include "platform/file_time.h"
#include "platform/local_time_text.h"

namespace tandrel {
namespace {

uint64_t fileTimeAt(int year, int month, int day, int hour, int minute, int second) {
    tm at{};
    at.tm_year = year - 1900;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = second;
    return fileTimeFromTimespec({::timegm(&at), 0});
}

struct DateCase {
    const char* locale;
    const char* morning;  // 5 March 2024, 09:07:05
    const char* evening;  // 20 December 2024, 15:03:06
};

// A single-digit day, month and hour show whether a locale pads them; the
// evening shows a 24-hour clock or the afternoon mark.
const DateCase DateCases[] = {
    {"da_DK", "05.03.2024 09.07.05", "20.12.2024 15.03.06"},
    {"de_DE", "05.03.24 09:07:05", "20.12.24 15:03:06"},
    {"en_US", "3/5/24 9:07:05 AM", "12/20/24 3:03:06 PM"},
    {"es_ES", "5/3/24 9:07:05", "20/12/24 15:03:06"},
    {"fi_FI", "5.3.2024 9.07.05", "20.12.2024 15.03.06"},
    {"fr_FR", "05/03/2024 09:07:05", "20/12/2024 15:03:06"},
    {"hr_HR", "05. 03. 2024. 09:07:05", "20. 12. 2024. 15:03:06"},
    {"id_ID", "05/03/24 09.07.05", "20/12/24 15.03.06"},
    {"it_IT", "05/03/24 09:07:05", "20/12/24 15:03:06"},
    {"nl_NL", "05-03-2024 09:07:05", "20-12-2024 15:03:06"},
    {"nb_NO", "05.03.2024 09:07:05", "20.12.2024 15:03:06"},
    {"pt_PT", "05/03/24 09:07:05", "20/12/24 15:03:06"},
    {"sl_SI", "5. 03. 24 09:07:05", "20. 12. 24 15:03:06"},
    {"sv_SE", "2024-03-05 09:07:05", "2024-12-20 15:03:06"},
};

TEST(LocalDateTimeTextTest, ReadsCleanlyInTheLocaleOfEveryLanguage) {
    const uint64_t morning = fileTimeAt(2024, 3, 5, 9, 7, 5);
    const uint64_t evening = fileTimeAt(2024, 12, 20, 15, 3, 6);
    for (const DateCase& c : DateCases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(localDateTimeText(morning, locale), QString::fromUtf8(c.morning));
        EXPECT_EQ(localDateTimeText(evening, locale), QString::fromUtf8(c.evening));
    }
}

// The zone field goes with whatever only framed it, whether the locale
// writes it bare, in brackets or behind the afternoon mark.
TEST(WindowsTimeFormatTest, LeavesNothingOfTheZoneField) {
    for (const DateCase& c : DateCases) {
        SCOPED_TRACE(c.locale);
        const QString format = windowsTimeFormat(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_FALSE(format.contains(u't'));
        EXPECT_FALSE(format.contains(u'('));
        EXPECT_FALSE(format.contains(u')'));
        EXPECT_TRUE(format.endsWith(u's') || format.endsWith(QLatin1String("AP")))
            << format.toStdString();
    }
}

}  // namespace
}  // namespace tandrel
