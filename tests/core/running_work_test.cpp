// Which work a Stop ends: the work it was pressed for and the work around
// it, never work that starts after it, and a piece that runs Apart alone.

#include "app/core/running_work.h"

#include <gtest/gtest.h>

namespace tandrel {
namespace {

using Nesting = StopScope::Nesting;

// A Stop pressed inside a piece of work, by how the piece nests in the
// outer work: what the outer work sees, and what the outer work's next
// piece sees.
TEST(RunningWorkTest, AStopOfAPieceReachesTheOuterWorkAsItsNestingSays) {
    struct Case {
        Nesting nesting;
        bool outerStopped;
    } cases[] = {{Nesting::Inside, true}, {Nesting::Joined, true}, {Nesting::Apart, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.nesting));
        RunningWork work;
        const StopScope outer(work);
        {
            const StopScope piece(work, c.nesting);
            work.requestStop();
            EXPECT_TRUE(piece.StopRequested());
        }
        EXPECT_EQ(outer.StopRequested(), c.outerStopped);
        EXPECT_EQ(work.StopRequested(), c.outerStopped) << "the outer work runs again";
        const StopScope next(work);
        EXPECT_FALSE(next.StopRequested()) << "the next piece starts fresh";
        EXPECT_FALSE(work.StopRequested());
    }
}

// An earlier Stop of the outer work, by how the piece that starts after it
// nests: only a piece that shares the outer token sees it, and the outer
// work stays stopped whatever the piece does.
TEST(RunningWorkTest, OnlyAJoinedPieceSeesAStopThatCameBeforeIt) {
    for (const Nesting nesting : {Nesting::Inside, Nesting::Apart, Nesting::Joined}) {
        SCOPED_TRACE(int(nesting));
        RunningWork work;
        const StopScope outer(work);
        work.requestStop();
        {
            const StopScope piece(work, nesting);
            EXPECT_EQ(piece.StopRequested(), nesting == Nesting::Joined);
            EXPECT_EQ(work.StopRequested(), nesting == Nesting::Joined);
        }
        EXPECT_TRUE(outer.StopRequested());
        EXPECT_TRUE(work.StopRequested());
    }
}

// With no work around it, a piece's token stays the running one after it
// ends (its caller reads how it ended); a Stop pressed then does not reach
// the next piece.
TEST(RunningWorkTest, WorkOnItsOwnLeavesItsStopForItsCallerOnly) {
    RunningWork work;
    {
        const StopScope piece(work);
        work.requestStop();
    }
    EXPECT_TRUE(work.StopRequested());
    work.requestStop();  // pressed while nothing runs
    const StopScope second(work);
    EXPECT_FALSE(second.StopRequested());
    EXPECT_FALSE(work.StopRequested());
    work.requestStop();
    EXPECT_TRUE(second.StopRequested());
}

// Three levels: a Stop of the innermost ends all three; a Stop of the
// middle one after the innermost ended leaves a new innermost alone.
TEST(RunningWorkTest, AStopClimbsThroughEveryLevel) {
    RunningWork work;
    const StopScope copy(work);
    const StopScope session(work);
    {
        const StopScope exchange(work);
        exchange.token().requestStop();
    }
    EXPECT_TRUE(session.StopRequested());
    EXPECT_TRUE(copy.StopRequested());
    const StopScope closeFile(work);
    EXPECT_FALSE(closeFile.StopRequested());
}

}  // namespace
}  // namespace tandrel
