// The hidden record of a list item: size*low*high, the halves of the file
// time signed, read back whatever the sign of each half.

#include <gtest/gtest.h>

#include "app/files/list_item_record.h"
#include "platform/file_time.h"
#include "support/zone_scope.h"

namespace tandrel {
namespace {

TEST(ListItemRecordTest, WritesPlainNumbersWithSignedHalves) {
    // 2024-12-20 14:03:06 UTC: the low half has its top bit set.
    const uint64_t time = fileTimeFromTimespec({1734703386, 0});
    EXPECT_EQ(itemRecord(1500, time), " 1500*-463451904* 31150823");
    EXPECT_EQ(itemRecord(0, 0), " 0* 0* 0");
}

TEST(ListItemRecordTest, ReadsBackSizesAndTimesOfEveryRange) {
    // 4294967295 and 4294967296 lie on either side of the 32-bit edge, so a size cut to 32 bits
    // would come back as 0 for the second.
    const uint64_t sizes[] = {0, 1, 4294967295ULL, 4294967296ULL, 5368709120ULL, 1099511627776ULL};
    // The largest time has the low half 0xFFFFFFFF, written as -1; reading must not let that sign
    // spill into the high half.
    const uint64_t times[] = {0, fileTimeFromTimespec({1734703386, 0}),
                              fileTimeFromTimespec({1000000000, 500}), 0x7FFFFFFFFFFFFFFFULL};
    for (uint64_t size : sizes) {
        for (uint64_t time : times) {
            ItemRecord read;
            ASSERT_TRUE(readItemRecord(itemRecord(size, time), read));
            EXPECT_EQ(read.size, size);
            EXPECT_EQ(read.lastWrite, time) << itemRecord(size, time);
        }
    }
}

TEST(ListItemRecordTest, ALowHalfWrittenUnsignedReadsTheSame) {
    ItemRecord read;
    ASSERT_TRUE(readItemRecord(" 10* 3831515392* 31150823", read));
    EXPECT_EQ(read.lastWrite, fileTimeFromTimespec({1734703386, 0}));
    EXPECT_EQ(read.size, 10u);
}

TEST(ListItemRecordTest, ARecordWithoutItsFieldsIsRefused) {
    ItemRecord read;
    EXPECT_FALSE(readItemRecord("", read));
    EXPECT_FALSE(readItemRecord(" 10", read));
    EXPECT_FALSE(readItemRecord(" 10* 5", read));
    // The second star is what makes a record complete: the field after it may be empty.
    EXPECT_TRUE(readItemRecord(" 10* 5*", read));
}

TEST(ListItemRecordTest, TheDateKeyIsTheLocalTimeInSortableDigits) {
    test::ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(dateSortKey(fileTimeFromTimespec({1734703386, 0})), "20241220150306");
    // 12:00:00 UTC in July becomes 14:00:00, two hours ahead instead of the one hour of winter.
    EXPECT_EQ(dateSortKey(fileTimeFromTimespec({1719835200, 0})), "20240701140000");  // summer
    // One second before midnight UTC is already the next day, month and year in this zone, and the
    // fraction leaves no trace in the key.
    EXPECT_EQ(dateSortKey(fileTimeFromTimespec({946684799, 9999999})), "20000101005959");
}

}  // namespace
}  // namespace tandrel
