/*
 * Checks the rule for keeping a stretch, the averaged bound, the summary and the median, with
 * numbers small enough to work out by hand.
 */
#include "stretch_figures.h"

#include <gtest/gtest.h>

namespace tandrel::bench {
namespace {

Stretch stretch(double bytes, double seconds, double before, double after) {
    return Stretch{bytes, seconds, before, after};
}

TEST(StretchTest, KeptOnlyWhenTheBoundBeforeAndAfterAgreeWithinTenPercent) {
    // 110 against 100 sits on the limit and still counts; 110.5 and 111 lie past it. Both orders
    // are tried because the rule goes by the smaller value, wherever it stands.
    struct Case {
        double before, after;
        bool kept;
    } const cases[] = {
        {100, 100, true},  {100, 110, true},  {110, 100, true}, {100, 110.5, false},
        {111, 100, false}, {100, 500, false}, {0, 100, false},  {100, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stretch(1000, 1, c.before, c.after).kept(), c.kept)
            << c.before << " before, " << c.after << " after";
    }
    EXPECT_FALSE(stretch(1000, 0, 100, 100).kept()) << "a stretch that took no time";
}

TEST(StretchTest, BoundIsTheMeanTimePerByteOfBeforeAndAfter) {
    // 1/100 and 1/120 seconds per byte average to 11/1200.
    EXPECT_DOUBLE_EQ(stretch(1, 1, 100, 120).bound(), 1200.0 / 11);
    // 600 bytes in 10 s make 60 bytes/s, and 60 / 100 is 0.6.
    EXPECT_DOUBLE_EQ(stretch(600, 10, 100, 100).ratio(), 0.6);
}

TEST(StretchSummaryTest, FiguresComeFromTheKeptStretchesOnly) {
    // The kept ratios come unsorted, so the median has to sort them first: 0.5, 0.7, 0.8.
    const std::vector<Stretch> stretches = {
        stretch(50, 1, 100, 100),   // ratio 0.5
        stretch(900, 1, 100, 500),  // moved: left out
        stretch(160, 2, 100, 100),  // ratio 0.8
        stretch(70, 1, 100, 100),   // ratio 0.7
    };
    const StretchSummary s = summarize(stretches);
    EXPECT_EQ(s.total, 4u);
    EXPECT_EQ(s.kept, 3u);
    EXPECT_DOUBLE_EQ(s.medianRatio, 0.7);
    EXPECT_DOUBLE_EQ(s.lowestRatio, 0.5);
    EXPECT_DOUBLE_EQ(s.highestRatio, 0.8);
    // 280 bytes at 100 bytes/s take 2.8 s; they took 4 s.
    EXPECT_DOUBLE_EQ(s.totalRatio, 0.7);
}

TEST(StretchSummaryTest, NoKeptStretchGivesNoRatio) {
    // 200 is twice 100, so the lone stretch drops out, and the ratios must be 0 and not the NaN of
    // 0 / 0.
    const StretchSummary s = summarize({stretch(50, 1, 100, 200)});
    EXPECT_EQ(s.total, 1u);
    EXPECT_EQ(s.kept, 0u);
    EXPECT_EQ(s.medianRatio, 0);
    EXPECT_EQ(s.totalRatio, 0);
}

TEST(MedianTest, OfOddAndEvenCountsAndOfNone) {
    EXPECT_EQ(median({3, 1, 2}), 2);
    // Sorted, the middle pair is 2 and 3.
    EXPECT_EQ(median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(median({}), 0);
}

}  // namespace
}  // namespace tandrel::bench
