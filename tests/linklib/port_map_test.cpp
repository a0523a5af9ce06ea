// Reading TDLINK_PORTS and TDLINK_FAULTS, and what the fault injector does
// to the writes and to a block on a cable.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "block_exchange.h"
#include "fake_line.h"
#include "ports/cable_end.h"
#include "ports/cable_faults.h"
#include "ports/cable_port.h"
#include "ports/port_map.h"
#include "ticks.h"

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
    ASSERT_EQ(parseFaultSettings("", s, message), 0);
    EXPECT_FALSE(s.active());
    ASSERT_EQ(parseFaultSettings("hold=250,seed=1", s, message), 0);
    EXPECT_EQ(s.holdMs, 250);
    EXPECT_FALSE(s.active());
    // A pair alone makes the injector active.
    ASSERT_EQ(parseFaultSettings("pair=0.25,seed=3", s, message), 0) << message;
    EXPECT_DOUBLE_EQ(s.pair, 0.25);
    EXPECT_DOUBLE_EQ(s.flip, 0);
    EXPECT_TRUE(s.active());
    ASSERT_EQ(parseFaultSettings("pair=0,flip=0", s, message), 0) << message;
    EXPECT_FALSE(s.active());
    ASSERT_EQ(parseFaultSettings("pair=1", s, message), 0) << message;
    EXPECT_DOUBLE_EQ(s.pair, 1);
}

TEST(FaultSettings, BadItemsAreRefused) {
    for (const char* bad : {"flip", "flip=x", "flip=1.5", "stall=-0.1", "hold=-5", "seed=a",
                            "drop=0.1", "flip=0.1;stall=0.1", "pair", "pair=", "pair=-0.1",
                            "pair=1.01", "pair=0.1x", "pairs=0.1"}) {
        SCOPED_TRACE(bad);
        FaultSettings s;
        s.flip = 0.25;
        std::string message;
        EXPECT_EQ(parseFaultSettings(bad, s, message), 87);
        EXPECT_NE(message.find("TDLINK_FAULTS"), std::string::npos);
        EXPECT_NE(message.find("pair=P"), std::string::npos) << message;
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

// The nibbles a sender writes with its strobe bit, as the handshake does.
std::vector<uint8_t> strobed(const std::vector<uint8_t>& nibbles) {
    std::vector<uint8_t> writes;
    for (size_t i = 0; i < nibbles.size(); ++i)
        writes.push_back(static_cast<uint8_t>(nibbles[i] | (i % 2 == 0 ? 0x10 : 0)));
    return writes;
}

// A pair flips one bit and, an even number of writes later, the same bit of
// a nibble that has it the other way: the same half of a byte changes by
// the same amount up and down, so a sum of the bytes stays as it was.
TEST(CableFaults, APairChangesTwoNibblesOfOneHalfInOppositeDirections) {
    FaultSettings s;
    s.pair = 0.05;
    s.seed = 9;
    s.seeded = true;
    CableFaults faults(s, 0);
    std::mt19937 random(4);
    std::vector<uint8_t> nibbles(4000);
    for (uint8_t& nibble : nibbles) nibble = static_cast<uint8_t>(random() & 0x0F);
    const std::vector<uint8_t> sent = strobed(nibbles);
    std::vector<size_t> changed;
    int64_t lowSum = 0, highSum = 0;  // the change of the low and of the high nibbles
    for (size_t i = 0; i < sent.size(); ++i) {
        const uint8_t line = faults.onWrite(sent[i]);
        ASSERT_EQ(line & 0x10, sent[i] & 0x10) << "the strobe changed at write " << i;
        const int delta = int(line & 0x0F) - int(sent[i] & 0x0F);
        if (delta == 0) continue;
        changed.push_back(i);
        (i % 2 == 0 ? lowSum : highSum) += delta;
    }
    EXPECT_EQ(faults.flips(), 0u);
    ASSERT_GT(faults.pairs(), 10u);
    EXPECT_EQ(lowSum, 0);
    EXPECT_EQ(highSum, 0);
    // Every pair changed two writes: none was given up or left pending
    // with this seed.
    EXPECT_EQ(changed.size(), 2 * faults.pairs());
}

// A block from `faults`' end of a fresh cable to the other end, through the
// send and receive workers on two threads. Each block gets its own cable:
// a block cut short leaves the two handshakes out of step.
struct CableBlock {
    int32_t sent = -1;
    ReceiveResult received;
    std::string text;
};

CableBlock sendOverCable(const FaultSettings& settings, const std::string& text, uint64_t& pairs) {
    TemporaryFolder folder;
    std::string why;
    std::unique_ptr<CableEnd> a, b;
    CableBlock block;
    if (CableEnd::attach(folder.file("cable"), cable::End::A, a, why) != 0 ||
        CableEnd::attach(folder.file("cable"), cable::End::B, b, why) != 0) {
        ADD_FAILURE() << why;
        return block;
    }
    CableFaults faults(settings, 0);
    CablePort sender(a->dataRegister(), a->peerDataRegister(), &faults);
    CablePort receiver(b->dataRegister(), b->peerDataRegister(), nullptr);
    // Waits long enough that a busy machine only makes the block slower.
    constexpr int32_t Wait = 60;
    std::thread sending([&] {
        SteadyTicks clock;
        block.sent =
            sendBlock(sender, clock, 60, static_cast<int32_t>(text.size()), text.data(), Wait);
    });
    SteadyTicks clock;
    block.text.assign(MaxBlockLength, '\0');
    block.received = receiveBlock(receiver, clock, block.text.data(), Wait);
    sending.join();
    block.text.resize(static_cast<size_t>(std::max(0, block.received.length)));
    pairs = faults.pairs();
    return block;
}

// What the pair knob is for: a block damaged in a way its sum cannot see.
// One flip of the same rate and seed is caught by the sum.
TEST(CableFaults, APairedFlipPassesTheBlockSumWithOtherBytes) {
    std::mt19937 random(17);
    std::string text(300, '\0');
    for (char& c : text) c = static_cast<char>(random());
    FaultSettings paired;
    paired.pair = 0.004;
    paired.seed = 1;  // its pairs all land within the text
    paired.seeded = true;
    uint64_t pairs = 0;
    const CableBlock damaged = sendOverCable(paired, text, pairs);
    EXPECT_EQ(damaged.sent, StatusOk);
    ASSERT_EQ(damaged.received.status, StatusOk);
    EXPECT_EQ(damaged.received.code, 60);
    ASSERT_EQ(damaged.text.size(), text.size());
    EXPECT_NE(damaged.text, text);
    EXPECT_EQ(byteSum(damaged.text), byteSum(text));
    EXPECT_GE(pairs, 1u);

    FaultSettings single = paired;
    single.pair = 0;
    single.flip = paired.pair;
    const CableBlock flipped = sendOverCable(single, text, pairs);
    EXPECT_EQ(flipped.received.status, StatusDamaged);

    FaultSettings clean;
    const CableBlock intact = sendOverCable(clean, text, pairs);
    EXPECT_EQ(intact.received.status, StatusOk);
    EXPECT_EQ(intact.text, text);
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
