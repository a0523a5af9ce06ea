#include "stretch_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandrel::bench {
namespace {

// A bound that hands out the given rates in turn and notes for which
// stretch start it was asked; the work's times are the real clock's and
// are not looked at.
struct ScriptedBound {
    std::vector<double> rates;
    std::vector<double> asked;

    double operator()(double from) {
        asked.push_back(from);
        const double rate = rates[asked.size() - 1];
        return rate;
    }
};

TEST(StretchClockTest, CutsAStretchOnceItHoldsItsShareAndLeavesAShortOneOut) {
    ScriptedBound bound{{100, 110, 120}, {}};
    StretchClock clock(100, [&](double from) { return bound(from); });
    ASSERT_TRUE(clock.begin());
    for (const double done : {40.0, 90.0, 130.0, 200.0, 230.0, 290.0}) clock.progress(done);

    ASSERT_EQ(clock.stretches().size(), 2u);
    EXPECT_EQ(clock.stretches()[0].bytes, 130);
    EXPECT_EQ(clock.stretches()[1].bytes, 100);
    // The measurement after a stretch is the one before the next.
    EXPECT_EQ(clock.stretches()[0].boundBefore, 100);
    EXPECT_EQ(clock.stretches()[0].boundAfter, 110);
    EXPECT_EQ(clock.stretches()[1].boundBefore, 110);
    EXPECT_EQ(clock.stretches()[1].boundAfter, 120);
    EXPECT_EQ(bound.asked, (std::vector<double>{0, 0, 130}));
    EXPECT_FALSE(clock.failed());
}

TEST(StretchClockTest, BeginsWhereTheWorkAlreadyIs) {
    // A transfer whose first block is no part of any stretch.
    ScriptedBound bound{{100, 100}, {}};
    StretchClock clock(12 * 52000, [&](double from) { return bound(from); });
    ASSERT_TRUE(clock.begin(52000));
    for (int block = 2; block <= 13; ++block) clock.progress(block * 52000.0);
    ASSERT_EQ(clock.stretches().size(), 1u);
    EXPECT_EQ(clock.stretches()[0].bytes, 12 * 52000);
    EXPECT_EQ(bound.asked, (std::vector<double>{52000, 52000}));
}

TEST(StretchClockTest, ABoundThatCannotBeMeasuredEndsTheCutting) {
    ScriptedBound first{{0}, {}};
    StretchClock never(100, [&](double from) { return first(from); });
    EXPECT_FALSE(never.begin());
    never.progress(500);
    EXPECT_TRUE(never.failed());
    EXPECT_TRUE(never.stretches().empty());
    EXPECT_EQ(first.asked.size(), 1u);

    ScriptedBound later{{100, 100, 0, 100}, {}};
    StretchClock clock(100, [&](double from) { return later(from); });
    ASSERT_TRUE(clock.begin());
    for (const double done : {100.0, 200.0, 300.0, 400.0}) clock.progress(done);
    // The stretch whose bound after it failed is not counted, nor any later.
    EXPECT_TRUE(clock.failed());
    EXPECT_EQ(clock.stretches().size(), 1u);
    EXPECT_EQ(later.asked.size(), 3u);
}

TEST(StretchClockTest, HooksRunAroundTheBoundAndProgressInsideItCutsNothing) {
    std::vector<std::string> events;
    StretchClock* running = nullptr;
    StretchClock clock(
        100,
        [&](double from) {
            events.push_back("bound " + std::to_string(int(from)));
            // The bound's own exchanges let the work's events run.
            running->progress(1000);
            return 100.0;
        },
        {[&] { events.emplace_back("settle"); },
         [&](double done) { events.push_back("started " + std::to_string(int(done))); },
         [&](double done) { events.push_back("ended " + std::to_string(int(done))); }});
    running = &clock;
    ASSERT_TRUE(clock.begin());
    clock.progress(130);
    EXPECT_EQ(events, (std::vector<std::string>{"bound 0", "started 0", "settle", "ended 130",
                                                "bound 0", "started 130"}));
    ASSERT_EQ(clock.stretches().size(), 1u);
    EXPECT_EQ(clock.stretches()[0].bytes, 130);
}

}  // namespace
}  // namespace tandrel::bench
