#include <gtest/gtest.h>

#include <QLocale>

#include "app/files/display_texts.h"
#include "platform/file_time.h"
#include "platform/local_time_text.h"
#include "support/drive_fixture.h"
#include "support/numeric_locale_scope.h"

namespace tandrel {
namespace {

// Digits are cut off, not rounded: 123456 is 123.456 KB, whose first five characters give "123.4".
// TB is the largest unit, so 1234.567 TB keeps five characters too and ends in its point.
TEST(SizeTextTest, DecimalUnitsAndFiveCharacters) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 bytes"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1500, "1.5 KB"},
        {123456, "123.4 KB"},
        {999999, "999.9 KB"},
        {1000000, "1 MB"},
        {2500000000ULL, "2.5 GB"},
        {5368709120ULL, "5.368 GB"},
        {1000000000000ULL, "1 TB"},
        {1234567890123456ULL, "1234. TB"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(SizeText(bytes), QString::fromLatin1(text));
    }
}

// The program runs in the user's locale; a size shows its point there too.
TEST(SizeTextTest, IsTheSameInEveryLocale) {
    const test::NumericLocaleScope comma(test::CommaLocale);
    if (!comma.active()) GTEST_SKIP() << "no " << test::CommaLocale << " locale";
    EXPECT_EQ(SizeText(1500), QStringLiteral("1.5 KB"));
    EXPECT_EQ(SizeText(5368709120ULL), QStringLiteral("5.368 GB"));
}

// A German locale writes dd.MM.yy and HH:mm:ss, whatever the machine's locale.
class DateTextTest : public ::testing::Test {
  protected:
    // The default locale belongs to the whole process, so TearDown has to set it back for later
    // tests.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(DateTextTest, ShowsTheLocalTimeInTheLocalesShortDateAndTime) {
    test::ZoneScope zone(test::BerlinZone);
    // This is 14:03:06 UTC, one hour behind Berlin in winter; the July time below is two hours
    // behind.
    EXPECT_EQ(DateText(fileTimeFromTimespec({1734703386, 0})), QStringLiteral("20.12.24 15:03:06"));
    EXPECT_EQ(DateText(fileTimeFromTimespec({1721480000, 0})), QStringLiteral("20.07.24 14:53:20"));
}

// A change of locale changes the time format too, also between two locales
// that share a BCP 47 name (the C locale and en_US both say "en").
TEST_F(DateTextTest, FollowsEveryChangeOfLocale) {
    test::ZoneScope zone(test::BerlinZone);
    const uint64_t evening = fileTimeFromTimespec({1734703386, 0});
    QLocale::setDefault(QLocale::c());
    EXPECT_FALSE(DateText(evening).contains(QStringLiteral("PM")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(DateText(evening).endsWith(QStringLiteral("3:03:06 PM")))
        << DateText(evening).toStdString();
}

TEST(WindowsTimeFormatTest, DropsTheZoneField) {
    EXPECT_FALSE(
        windowsTimeFormat(QLocale(QLocale::English, QLocale::UnitedStates)).contains(u't'));
    EXPECT_TRUE(windowsTimeFormat(QLocale(QLocale::English, QLocale::UnitedStates)).contains(u's'));
}

}  // namespace
}  // namespace tandrel
