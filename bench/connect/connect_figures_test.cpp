/*
 * Checks the percentile's rank, the split between connects and stalls, and the exact text of table
 * rows, down to rounding, dashes and bold marks.
 */
#include "connect_figures.h"

#include <gtest/gtest.h>

namespace tandrel::bench {
namespace {

TEST(ConnectFiguresTest, NinetiethPercentileIsTheNearestRank) {
    EXPECT_EQ(percentile90({}), 0);
    EXPECT_EQ(percentile90({7}), 7);
    EXPECT_EQ(percentile90({1, 2}), 2);
    // Ten values: the ninth; eleven: the tenth.
    EXPECT_EQ(percentile90({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 9);
    // 0.9 * 11 is 9.9, rounded up to rank 10.
    EXPECT_EQ(percentile90({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 10);
}

TEST(ConnectFiguresTest, FiguresCoverTheConnectsThatCameAndCountTheStallsApart) {
    // Sorted, the times are 1, 2, 3 and 22: the median is the mean of 2 and 3, and rank 4 makes
    // the 90th percentile the longest time.
    const ConnectFigures f = connectFigures({3, 1, 2, 22}, 2);
    EXPECT_EQ(f.connects, 4u);
    EXPECT_EQ(f.median, 2.5);
    EXPECT_EQ(f.p90, 22);
    EXPECT_EQ(f.longest, 22);
    EXPECT_EQ(f.stalls, 2);

    const ConnectFigures none = connectFigures({}, 3);
    EXPECT_EQ(none.connects, 0u);
    EXPECT_EQ(none.longest, 0);
    EXPECT_EQ(none.stalls, 3);
}

TEST(ConnectFiguresTest, TableShowsDashesWithoutConnectsAndStallsInBold) {
    const std::string table = markdownTable({
        {"pair, gap 0 s", connectFigures({1.234, 2}, 0), 0.9, "", false},
        {"after a kill", connectFigures({}, 4), -1, "cut", false},
        {"all", connectFigures({1.234, 2}, 4), 0.9, "", true},
    });
    // The median of 1.234 and 2 is 1.617, printed as 1.62; empty notes leave two blanks between
    // the bars.
    EXPECT_NE(table.find("| pair, gap 0 s | 2 | 1.62 | 2.00 | 2.00 | 0 | 0.90 |  |\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("| after a kill | 0 | - | - | - | **4** | - | cut |\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("| **all** | 2 |"), std::string::npos) << table;
}

}  // namespace
}  // namespace tandrel::bench
