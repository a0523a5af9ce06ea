/*
 * Checks the identity that tells one process from another even when its number is used again:
 * system, boot, process number and start time. ownerText and parseOwnerText must be exact
 * opposites, since the text is kept in file names and journals. ownerIsGone may say yes only when
 * the process has surely ended, because files are deleted on that answer.
 */
#include "app/core/process_owner.h"

#include <string>

#include <sys/prctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/gone_process.h"

namespace tandrel {
namespace {

TEST(ProcessOwnerTest, TheOwnerTextReadsBackAndNothingElseParses) {
    const ProcessOwner self = thisProcess();
    EXPECT_EQ(self.pid, ::getpid());
    // Zero stands for an unknown start time, so a real one must differ from it.
    EXPECT_NE(self.startTime, 0u);
    EXPECT_EQ(parseOwnerText(ownerText(self)), self);
    // The largest values the two decimal fields hold, and a zero that must still fill eight hex
    // digits.
    const ProcessOwner largest{0xdeadbeef, 0, 2147483647, 18446744073709551615ull};
    EXPECT_EQ(ownerText(largest), "deadbeef-00000000-2147483647-18446744073709551615");
    EXPECT_EQ(parseOwnerText(ownerText(largest)), largest);

    // The hex fields need exactly eight digits, and the numbers allow no sign, blank or trailing
    // character. 2147483648 and 18446744073709551616 are each one above the largest value
    // accepted.
    const char* const malformed[] = {
        "",
        "deadbeef-00000000-12",
        "deadbeef-00000000-12-",
        "deadbeef-00000000-0-5",  // PID 0 would name a process group
        "deadbeef-00000000--5-5",
        "deadbeef-00000000-+5-5",
        "deadbee-00000000-12-5",
        "deadbeef0-0000000-12-5",
        "deadbeeg-00000000-12-5",
        "deadbeef-00000000-12-5-",
        "deadbeef-00000000-12-5x",
        "deadbeef-00000000-2147483648-5",
        "deadbeef-00000000-12-18446744073709551616",
        " deadbeef-00000000-12-5",
    };
    for (const char* text : malformed) EXPECT_EQ(parseOwnerText(text), std::nullopt) << text;
}

TEST(ProcessOwnerTest, OnlyAProcessThatSurelyRunsNoMoreIsGone) {
    const ProcessOwner self = thisProcess();
    const ProcessOwner killed = test::killedProcess();
    ASSERT_NE(killed.pid, self.pid);
    EXPECT_EQ(runningProcess(self.pid), self);
    // Takes the owner by value, so each case alters a copy and self and killed stay as they are.
    const auto changed = [](ProcessOwner owner, auto change) {
        change(owner);
        return owner;
    };
    struct Case {
        const char* what;
        ProcessOwner owner;
        bool gone;
    };
    // The system is compared first: on a foreign one no owner counts as gone, even with a
    // different boot. On this system another boot means gone, and so does a start time that
    // differs from the running process's. An unknown boot or start time, given as 0, proves
    // nothing, so the answer is no.
    const Case cases[] = {
        {"this process", self, false},
        {"a killed child", killed, true},
        {"this PID taken by a later process",
         changed(self, [](ProcessOwner& o) { o.startTime -= 1; }), true},
        {"this PID, its start unknown", changed(self, [](ProcessOwner& o) { o.startTime = 0; }),
         false},
        {"this PID in an earlier boot", changed(self, [](ProcessOwner& o) { o.boot ^= 1; }), true},
        {"this PID, the boot unknown", changed(self, [](ProcessOwner& o) { o.boot = 0; }), false},
        {"a killed child's PID on another system",
         changed(killed, [](ProcessOwner& o) { o.system ^= 1; }), false},
        {"this PID on another system, earlier boot",
         changed(self,
                 [](ProcessOwner& o) {
                     o.system ^= 1;
                     o.boot ^= 1;
                 }),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(ownerIsGone(c.owner), c.gone) << c.what;
}

TEST(ProcessOwnerTest, AForkedChildIsItsOwnOwnerWhateverItsCommandName) {
    // The variable hides the function of the same name, hence "::pipe". The pipe carries out what
    // the child saw of itself before it is killed.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const ProcessOwner child = test::killedProcess([&] {
        // Taken before the name changes, so the reading afterwards can be compared with it. The
        // kernel puts the command name in parentheses before the other fields of the stat entry,
        // where a parser could stop at the wrong one.
        const ProcessOwner before = thisProcess();
        // Blanks and parentheses in the name must not shift the fields after it.
        ::prctl(PR_SET_NAME, "x) 1 2 (3 4)", 0, 0, 0);
        const std::string text =
            ownerText(before) + (runningProcess(::getpid()) == before ? " same" : " shifted");
        (void)!::write(pipe[1], text.data(), text.size());
    });
    ::close(pipe[1]);
    // Zeroed and read one byte short of its size, so the text always ends in a zero byte.
    char buffer[128] = {};
    // The child is already gone, but its text waits in the pipe. With the parent's write end
    // closed, a child that wrote nothing gives 0 here instead of a read that never returns.
    const ssize_t n = ::read(pipe[0], buffer, sizeof buffer - 1);
    ::close(pipe[0]);
    ASSERT_GT(n, 0);
    // The owner read by the parent from the zombie must equal the one the child found for itself.
    EXPECT_EQ(std::string(buffer), ownerText(child) + " same");
    EXPECT_NE(child.pid, thisProcess().pid);
}

}  // namespace
}  // namespace tandrel
