// Reading TDLINK_PORTS and TDLINK_FAULTS.

#include <gtest/gtest.h>

#include <string>

#include "ports/cable_end.h"
#include "ports/cable_faults.h"
#include "ports/port_map.h"

namespace tandrel::test {
namespace {

// Checks how the text of TDLINK_PORTS becomes a list of addresses and devices, and how that of
// TDLINK_FAULTS becomes the settings CableFaults applies to register writes. The parsers treat bad
// input differently: parsePortMap() notes a bad entry in problems and goes on, while
// parseFaultSettings() refuses the whole text and leaves the target alone. The CableFaults tests
// fill the settings directly, with certain faults or a fixed seed, so that their results repeat.
TEST(PortMap, Entries) {
    const PortMap map = parsePortMap(
        "378=cable:demo, 0x278=cable:/tmp/x#B,3BC=parport:/dev/parport0,0X2BC=cable:a/b#A");
    EXPECT_TRUE(map.problems.empty());
    ASSERT_EQ(map.entries.size(), 4u);
    EXPECT_EQ(map.entries[0].address, 0x378);
    EXPECT_EQ(map.entries[0].device.path, defaultCableFolder() + "/demo");
    EXPECT_EQ(map.entries[0].device.end, cable::End::Any);
    EXPECT_EQ(map.entries[1].address, 0x278);
    EXPECT_EQ(map.entries[1].device.path, "/tmp/x");
    EXPECT_EQ(map.entries[1].device.end, cable::End::B);
    EXPECT_EQ(map.entries[2].device.kind, DeviceSpec::Kind::Parport);
    EXPECT_EQ(map.entries[2].device.path, "/dev/parport0");
    EXPECT_EQ(map.entries[3].address, 0x2BC);
    EXPECT_EQ(map.entries[3].device.path, "a/b");
    EXPECT_EQ(map.entries[3].device.end, cable::End::A);
}

TEST(PortMap, UnreadableEntriesAreNamedAndSkipped) {
    // The last two are range errors: addresses are hexadecimal, and 100000000 is 2^32, one more
    // than 32 bits hold.
    for (const char* bad :
         {"378", "=cable:x", "xyz=cable:x", "378=serial:x", "378=cable:", "378=cable:x#C",
          "378=cable:#A", "378=parport:", "-1=cable:x", "100000000=cable:x"}) {
        SCOPED_TRACE(bad);
        // The good entry after the bad one shows that parsing goes on.
        const PortMap map = parsePortMap(std::string(bad) + ",278=cable:good");
        ASSERT_EQ(map.problems.size(), 1u);
        EXPECT_NE(map.problems[0].find(bad), std::string::npos);
        ASSERT_EQ(map.entries.size(), 1u);
        EXPECT_EQ(map.entries[0].address, 0x278);
    }
}

TEST(PortMap, FirstEntryOfAnAddressWins) {
    const PortMap map = parsePortMap("378=cable:one,,378=cable:two");
    ASSERT_NE(map.find(0x378), nullptr);
    EXPECT_EQ(map.find(0x378)->device.path, defaultCableFolder() + "/one");
    // Lookup is by the exact address in the entry; the neighbouring register address is not
    // matched here.
    EXPECT_EQ(map.find(0x379), nullptr);
}

TEST(FaultSettings, Items) {
    FaultSettings s;
    std::string message;
    ASSERT_EQ(parseFaultSettings("flip=0.001,stall=0.0002,seed=7", s, message), 0) << message;
    EXPECT_DOUBLE_EQ(s.flip, 0.001);
    EXPECT_DOUBLE_EQ(s.stall, 0.0002);
    EXPECT_EQ(s.holdMs, 1300);
    EXPECT_TRUE(s.seeded);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_TRUE(s.active());
    // Parsing into the same object starts from the defaults again, or the flip of 0.001 from above
    // would keep it active.
    ASSERT_EQ(parseFaultSettings("", s, message), 0);
    EXPECT_FALSE(s.active());
    ASSERT_EQ(parseFaultSettings("hold=250,seed=1", s, message), 0);
    EXPECT_EQ(s.holdMs, 250);
    // A hold time and a seed cause no fault by themselves; it takes a flip or stall chance.
    EXPECT_FALSE(s.active());
}

TEST(FaultSettings, BadItemsAreRefused) {
    for (const char* bad : {"flip", "flip=x", "flip=1.5", "stall=-0.1", "hold=-5", "seed=a",
                            "drop=0.1", "flip=0.1;stall=0.1"}) {
        SCOPED_TRACE(bad);
        FaultSettings s;
        // A value that differs from the default, so that a reset on failure would be noticed as
        // well as a partial change.
        s.flip = 0.25;
        std::string message;
        EXPECT_EQ(parseFaultSettings(bad, s, message), 87);
        EXPECT_NE(message.find("TDLINK_FAULTS"), std::string::npos);
        EXPECT_DOUBLE_EQ(s.flip, 0.25);  // untouched
    }
}

TEST(CableFaults, FlipsOneNibbleBitAndNeverTheStrobe) {
    FaultSettings s;
    s.flip = 1;
    CableFaults faults(s, 0);
    for (int i = 0; i < 200; ++i) {
        const uint8_t value = static_cast<uint8_t>(i % 2 ? 0x10 | (i & 0x0F) : i & 0x0F);
        // The XOR leaves just the altered bits. For i = 3 the value is 0x13, and a result of 0x11
        // gives 2. A 0x10 here would mean the strobe had changed, which would upset the handshake
        // and not just the data.
        const uint8_t changed = faults.onWrite(value) ^ value;
        ASSERT_TRUE(changed == 1 || changed == 2 || changed == 4 || changed == 8) << int(changed);
    }
    EXPECT_EQ(faults.flips(), 200u);
}

TEST(CableFaults, SameSeedSameSequence) {
    FaultSettings s;
    s.flip = 0.3;
    s.seed = 42;
    s.seeded = true;
    // The second argument is the end. It enters the sequence too, so the two ends of a cable do
    // not suffer the same faults under one seed.
    CableFaults one(s, 1), two(s, 1), otherEnd(s, 0);
    std::string a, b, c;
    for (int i = 0; i < 64; ++i) {
        a += static_cast<char>(one.onWrite(0));
        b += static_cast<char>(two.onWrite(0));
        c += static_cast<char>(otherEnd.onWrite(0));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GT(one.flips(), 0u);
}

TEST(CableFaults, StallsHoldTheWriteButKeepItsValue) {
    FaultSettings s;
    s.stall = 1;
    // No hold time, so the certain stall is counted without slowing the test.
    s.holdMs = 0;
    CableFaults faults(s, 0);
    EXPECT_EQ(faults.onWrite(0x13), 0x13);
    EXPECT_EQ(faults.stalls(), 1u);
    EXPECT_EQ(faults.flips(), 0u);
}

}  // namespace
}  // namespace tandrel::test
