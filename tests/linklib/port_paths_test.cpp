// The driver flag chooses the path of every call; other flags touch nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "block_exchange.h"
#include "fake_line.h"
#include "port_paths.h"
#include "ports/direct_io.h"

namespace tandrel::test {
namespace {

// Checks how the port calls choose between two paths, and how the direct path behaves on fake
// hardware. The first tests pass a flag through the free functions and look at which recorder took
// the call: -1 reaches the driver, 0 the direct path, other values neither. The later tests run
// DirectPath over a fake port and a fake clock, whose outputs and read count land in the fixture.
// Expected logs are compared whole, so an extra call or a changed order fails too.
struct RecordingPath : PortPath {
    std::vector<std::string> calls;
    TdLinkArgs lastArgs{};
    int32_t read(int32_t address) override {
        calls.push_back("read " + std::to_string(address));
        return 0x1234;
    }
    void write(int32_t address, int32_t value) override {
        calls.push_back("write " + std::to_string(address) + " " + std::to_string(value));
    }
    void runSend(const TdLinkArgs& args) override {
        calls.emplace_back("send");
        // Keeps the argument list past the call. Its addresses point at the caller's variables, so
        // compare them while those are in scope.
        lastArgs = args;
    }
    void runReceive(const TdLinkArgs& args) override {
        calls.emplace_back("receive");
        lastArgs = args;
    }
    int open(int32_t base, std::string& message) override {
        calls.push_back("open " + std::to_string(base));
        message = openMessage;
        return openError;
    }
    int openError = 0;
    std::string openMessage;
};

class PortPathsTest : public ::testing::Test {
  protected:
    RecordingPath m_driver;
    RecordingPath m_direct;
    // Declared after both recorders because it is built from them. The driver comes first, the
    // direct path second; swapping them would invert what the flags select.
    PortPaths m_paths{m_driver, m_direct};
};

TEST_F(PortPathsTest, RegisterAccessFollowsTheFlag) {
    EXPECT_EQ(inp32(m_paths, 0x379, -1), 0x1234);  // the driver's value, unmasked
    out32(m_paths, 0x378, 0x110, -1);
    // Addresses and values are logged in decimal: 0x379 is 889, 0x378 is 888 and 0x110 is 272. The
    // value arrives whole; cutting it to eight bits is left to the path.
    EXPECT_EQ(m_driver.calls, (std::vector<std::string>{"read 889", "write 888 272"}));
    inp32(m_paths, 0x379, 0);
    EXPECT_EQ(m_direct.calls, std::vector<std::string>{"read 889"});
}

TEST_F(PortPathsTest, OtherFlagsTouchNothing) {
    for (const int32_t flag : {1, 5, -2, 0x7FFFFFFF}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(inp32(m_paths, 0x379, flag), 0);
        out32(m_paths, 0x378, 0x55, flag);
        int16_t sendStatus = 0x77;
        sendBlock32(m_paths, 1, 2, "AB", flag, 18, 0x378, &sendStatus);
        EXPECT_EQ(sendStatus, 0x77);
        int32_t code = 9, length = 9, status = 9;
        char area[4] = {'k', 'e', 'e', 'p'};
        receiveBlock32(m_paths, &code, &length, area, flag, 18, 0x378, &status);
        EXPECT_EQ(code + length + status, 27);
        EXPECT_EQ(std::string(area, 4), "keep");
    }
    EXPECT_TRUE(m_driver.calls.empty());
    EXPECT_TRUE(m_direct.calls.empty());
}

TEST_F(PortPathsTest, BlocksHandTheWorkerTheArgumentList) {
    int16_t sendStatus = 0;
    const char* text = "AB";
    sendBlock32(m_paths, 36, 2, text, -1, 18, 0x278, &sendStatus);
    EXPECT_EQ(m_driver.lastArgs.code, 36);
    EXPECT_EQ(m_driver.lastArgs.length, 2);
    // A send carries code and length as plain values, but text and status as addresses stored in
    // integers.
    EXPECT_EQ(m_driver.lastArgs.text, reinterpret_cast<intptr_t>(text));
    EXPECT_EQ(m_driver.lastArgs.timeout, 18);
    EXPECT_EQ(m_driver.lastArgs.port, 0x278);
    EXPECT_EQ(m_driver.lastArgs.status, reinterpret_cast<intptr_t>(&sendStatus));

    int32_t code = 0, length = 0, status = 0;
    char area[8];
    receiveBlock32(m_paths, &code, &length, area, 0, 4, 0x3BC, &status);
    EXPECT_EQ(m_direct.calls, std::vector<std::string>{"receive"});
    // For a receive, code and length are addresses as well, since they are results to be filled
    // in.
    EXPECT_EQ(m_direct.lastArgs.code, reinterpret_cast<intptr_t>(&code));
    EXPECT_EQ(m_direct.lastArgs.length, reinterpret_cast<intptr_t>(&length));
    EXPECT_EQ(m_direct.lastArgs.status, reinterpret_cast<intptr_t>(&status));
    EXPECT_EQ(m_direct.lastArgs.port, 0x3BC);
}

TEST_F(PortPathsTest, OpeningAPortTellsWhyItCannotBeUsed) {
    m_driver.openError = 32;
    m_driver.openMessage = "cable x: end A is taken";
    // Twelve bytes hold eleven characters and the terminator. The '#' fill makes a missing
    // terminator show up.
    char message[12];
    std::memset(message, '#', sizeof message);
    EXPECT_EQ(openPort32(m_paths, 0x378, -1, message, sizeof message), 32);
    EXPECT_STREQ(message, "cable x: en");  // cut to the area, always ended
    EXPECT_EQ(m_driver.calls, std::vector<std::string>{"open 888"});
    // With no area for the message, the error code must still come back.
    EXPECT_EQ(openPort32(m_paths, 0x378, -1, nullptr, 0), 32);

    EXPECT_EQ(openPort32(m_paths, 0x278, 0, message, sizeof message), 0);
    EXPECT_STREQ(message, "");
    EXPECT_EQ(m_direct.calls, std::vector<std::string>{"open 632"});
    // Flag 7 opens nothing and returns 0, so the direct recorder still holds just its one earlier
    // call.
    EXPECT_EQ(openPort32(m_paths, 0x278, 7, message, sizeof message), 0);
    EXPECT_EQ(m_direct.calls.size(), 1u);
}

// Port instructions as the direct path sees them; never the real ones.
struct FakeIo {
    bool privileged = true;
    uint8_t value = 0;
    // Pointers to the fixture's records, so they stay readable however the path stores this
    // object.
    std::vector<std::pair<uint16_t, uint8_t>>* outputs = nullptr;
    int* reads = nullptr;

    bool permit(int32_t address, int32_t count) const {
        // The whole range must fit below 0x10000: for one byte 0xFFFF passes, while 0x10000 gives
        // 0x10001 and is refused.
        return privileged && address >= 0 && address + count <= 0x10000;
    }
    uint8_t inb(uint16_t) const {
        ++*reads;
        return value;
    }
    void outb(uint16_t address, uint8_t v) const { outputs->push_back({address, v}); }
};

struct FakeClock {
    uint8_t now = 0;
    // Time moves one tick per question and wraps from 255 to 0, so timeouts run out without real
    // waiting.
    uint8_t tick() { return now++; }
};

class DirectPathTest : public ::testing::Test {
  protected:
    DirectPath<FakeIo, FakeClock> path(bool privileged, uint8_t value) {
        // The braces fill FakeIo by position, so its field order matters here.
        return DirectPath<FakeIo, FakeClock>(FakeIo{privileged, value, &m_outputs, &m_reads},
                                             FakeClock{});
    }
    std::vector<std::pair<uint16_t, uint8_t>> m_outputs;
    int m_reads = 0;
};

TEST_F(DirectPathTest, WritesTheLowEightBitsAndReadsZeroExtended) {
    auto direct = path(true, 0xAB);
    direct.write(0x378, 0x110);
    direct.write(0x378, -1);
    EXPECT_EQ(m_outputs, (std::vector<std::pair<uint16_t, uint8_t>>{{0x378, 0x10}, {0x378, 0xFF}}));
    // 0xAB must come back as 171; sign extension would give -85.
    EXPECT_EQ(direct.read(0x379), 0xAB);
}

TEST_F(DirectPathTest, WithoutPrivilegeReadsGiveZeroAndWritesNothing) {
    auto direct = path(false, 0xAB);
    direct.write(0x378, 0x12);
    EXPECT_EQ(direct.read(0x379), 0);
    EXPECT_TRUE(m_outputs.empty());
    // The count proves that the port was not read at all, rather than read and its value dropped.
    EXPECT_EQ(m_reads, 0);
}

TEST_F(DirectPathTest, AddressesOutsideTheIoSpaceAreNotTouched) {
    auto direct = path(true, 0xAB);
    // Cut to 16 bits, 0x10000 would become port 0 and -1 port 0xFFFF, so the check has to come
    // before any narrowing.
    direct.write(0x10000, 1);
    direct.write(-1, 1);
    EXPECT_EQ(direct.read(0x10000), 0);
    EXPECT_TRUE(m_outputs.empty());
}

// Status reads of 0 look like a strobe once, then never change: the block
// fails instead of claiming success.
TEST_F(DirectPathTest, BlockWithoutPrivilegeTimesOut) {
    auto direct = path(false, 0);
    int16_t status = -1;
    const TdLinkArgs args{1, 2,     reinterpret_cast<intptr_t>("AB"),
                          2, 0x378, reinterpret_cast<intptr_t>(&status)};
    direct.runSend(args);
    EXPECT_EQ(status, StatusTimeout);
    EXPECT_TRUE(m_outputs.empty());
}

TEST_F(DirectPathTest, BlockRunsOnTheBaseAndStatusRegisters) {
    // A status of 0x07 is a peer with bit 4 high: the first nibble is taken.
    auto direct = path(true, 0x07);
    int16_t status = -1;
    const TdLinkArgs args{36, 2,     reinterpret_cast<intptr_t>("AB"),
                          1,  0x278, reinterpret_cast<intptr_t>(&status)};
    direct.runSend(args);
    EXPECT_EQ(status, StatusTimeout);
    // Code 36 is 0x24. Its low nibble goes out first with bit 4 set, 0x14, then the high nibble
    // with bit 4 clear, 0x02. The fake status never changes, so the send gets no further.
    EXPECT_EQ(m_outputs, (std::vector<std::pair<uint16_t, uint8_t>>{{0x278, 0x14}, {0x278, 0x02}}));
}

}  // namespace
}  // namespace tandrel::test
