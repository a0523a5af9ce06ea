/*
 * Tests the conversions between Unix times, Windows file times and DOS dates, and between
 * universal and local time. File times count steps of 100 ns from 1601, DOS times steps of two
 * seconds from 1980. Tests that depend on the time zone set it through the fixture before they
 * convert anything.
 */
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "platform/file_time.h"
#include "support/zone_scope.h"

namespace tandrel {
namespace {

// Each test chooses its time zone; the old one comes back afterwards.
class ZoneTest : public ::testing::Test {
  protected:
    // A second call in one test ends the earlier scope before the new one begins.
    void useZone(const char* zone) { m_zone.emplace(zone); }

  private:
    std::optional<test::ZoneScope> m_zone;
};

constexpr uint64_t kSecond = 10000000;
constexpr uint64_t kHour = 3600 * kSecond;

uint64_t fileTimeOf(time_t unixSeconds) {
    return fileTimeFromTimespec({unixSeconds, 0});
}

TEST(FileTimeTest, CountsHundredNanosecondsSince1601) {
    EXPECT_EQ(fileTimeFromTimespec({0, 0}), 116444736000000000ULL);
    // 500 ns are five steps of 100 ns.
    EXPECT_EQ(fileTimeFromTimespec({1, 500}), 116444736000000000ULL + kSecond + 5);
    const timespec back = timespecFromFileTime(116444736000000000ULL + kSecond + 5);
    EXPECT_EQ(back.tv_sec, 1);
    EXPECT_EQ(back.tv_nsec, 500);
    // A file time of 0 lies before 1970, so the seconds have to come out negative.
    EXPECT_EQ(timespecFromFileTime(0).tv_sec, -11644473600);
}

TEST(FileTimeTest, DosDateAndTimeAsFatWritesThem) {
    struct Case {
        time_t seconds;  // as a local file time
        uint16_t date, time;
        bool ok;
    };
    // The date packs the years since 1980 from bit 9, the month from bit 5 and the day; the time
    // packs hours from bit 11, minutes from bit 5 and half the seconds. So 2024 is 44 and 6
    // seconds are 3. The year 2108 would need 128, one more than seven bits hold.
    const Case cases[] = {
        {1734703386, (44 << 9) | (12 << 5) | 20, (14 << 11) | (3 << 5) | 3,
         true},                                         // 2024-12-20 14:03:06
        {315532800, (0 << 9) | (1 << 5) | 1, 0, true},  // 1980-01-01 00:00:00
        {315532799, 0, 0, false},                       // 1979
        {4354819200, 0, 0, false},                      // 2108
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Start at 1 so that a refused time is seen to set both to 0.
        uint16_t date = 1, time = 1;
        EXPECT_EQ(dosDateTimeFromFileTime(fileTimeOf(c.seconds), date, time), c.ok);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
        if (!c.ok) continue;
        uint64_t back = 0;
        ASSERT_TRUE(fileTimeFromDosDateTime(date, time, back));
        // An odd second is lost in the two-second step, hence the rounding down.
        EXPECT_EQ(back, fileTimeOf(c.seconds - c.seconds % 2));
    }
}

TEST(FileTimeTest, InvalidDosDatesGiveNoTime) {
    uint64_t time = 1;
    EXPECT_FALSE(fileTimeFromDosDateTime(0, 0, time));  // month 0
    EXPECT_EQ(time, 0u);
    EXPECT_FALSE(fileTimeFromDosDateTime((44 << 9) | (2 << 5) | 31, 0, time));  // 31 February
    EXPECT_FALSE(fileTimeFromDosDateTime((44 << 9) | (1 << 5) | 1, 24 << 11, time));
}

TEST_F(ZoneTest, LocalTimeUsesTheOffsetInForceAtThatMoment) {
    // A POSIX rule: one hour ahead of UTC, two from the last Sunday of March to the last Sunday of
    // October.
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const uint64_t winter = fileTimeOf(1734703386);  // December
    const uint64_t summer = fileTimeOf(1721480000);  // July
    EXPECT_EQ(localFileTime(winter), winter + kHour);
    EXPECT_EQ(localFileTime(summer), summer + 2 * kHour);
    EXPECT_EQ(universalFileTime(winter + kHour), winter);
    // The 7 is a fraction of a second, which must survive the conversion.
    EXPECT_EQ(universalFileTime(summer + 2 * kHour + 7), summer + 7);
}

}  // namespace
}  // namespace tandrel
