// The driver path: port addresses backed by the devices of the port map.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "block_status.h"
#include "fake_line.h"
#include "ports/cable_end.h"
#include "ports/device_table.h"

namespace tandrel::test {
namespace {

// Drives a DeviceTable the way a program does: TDLINK_PORTS names the devices, and reads, writes
// and block calls then go by port address. The environment is shared by the whole process, so the
// fixture clears its variables around the tests. The table exists before a test calls mapPorts(),
// so these tests depend on the map being read after construction. A failed open is not final
// either: several tests change the conditions and open the same address again.
class DeviceTableTest : public ::testing::Test {
  protected:
    void SetUp() override { unsetenv("TDLINK_FAULTS"); }
    void TearDown() override {
        unsetenv("TDLINK_PORTS");
        unsetenv("TDLINK_FAULTS");
    }
    void mapPorts(const std::string& map) { setenv("TDLINK_PORTS", map.c_str(), 1); }

    TemporaryFolder m_folder;
    std::string m_cable = m_folder.file("cable");
    DeviceTable m_table{m_folder.file("proc")};
    std::string m_message;
};

// The results start at -1, so an output that was not written cannot pass for a success. The text
// area has the full block size because the receive arguments carry no size for it.
struct Outcome {
    int16_t sendStatus = -1;
    int32_t code = -1, length = -1, status = -1;
    std::string text = std::string(MaxBlockLength, '\0');
};

// Sends one block between two addresses of the same table. The receiver needs its own thread
// because the two workers answer each other nibble by nibble. For a send, code and length are
// values; for a receive, they are addresses to fill in.
Outcome exchange(PortPath& path, int32_t from, int32_t to, int32_t code, const std::string& text) {
    Outcome o;
    std::thread receiver([&] {
        const TdLinkArgs args{reinterpret_cast<intptr_t>(&o.code),
                              reinterpret_cast<intptr_t>(&o.length),
                              reinterpret_cast<intptr_t>(o.text.data()),
                              18,
                              to,
                              reinterpret_cast<intptr_t>(&o.status)};
        path.runReceive(args);
    });
    const TdLinkArgs args{
        code, static_cast<intptr_t>(text.size()),       reinterpret_cast<intptr_t>(text.data()), 18,
        from, reinterpret_cast<intptr_t>(&o.sendStatus)};
    path.runSend(args);
    receiver.join();
    // A length still at -1 would turn into a huge size_t, so it counts as 0.
    o.text.resize(static_cast<size_t>(o.length > 0 ? o.length : 0));
    return o;
}

TEST_F(DeviceTableTest, TwoAddressesOnTheTwoEndsOfOneCable) {
    mapPorts("378=cable:" + m_cable + "#A,278=cable:" + m_cable + "#B");
    m_table.write(0x278, 0x1F);
    EXPECT_EQ(m_table.read(0x379), 0x7F);
    EXPECT_EQ(m_table.read(0x378), 0x00);
    m_table.write(0x37A, 0x0C);
    EXPECT_EQ(m_table.read(0x37A), 0x0C);
    EXPECT_EQ(m_table.read(0x27A), 0x00);
    // Bit 4 left high in B's data register would read as an acknowledgement of the first nibble.
    m_table.write(0x278, 0);

    const Outcome small = exchange(m_table, 0x378, 0x278, 36, "AB");
    EXPECT_EQ(small.sendStatus, StatusOk);
    EXPECT_EQ(small.status, StatusOk);
    EXPECT_EQ(small.code, 36);
    EXPECT_EQ(small.text, "AB");

    std::string big(MaxBlockLength, '\0');
    // i * 7 alone repeats every 256 bytes; adding i / 256 makes the repeats differ, so a lost or
    // doubled stretch of 256 shows. Byte 0 is 0, while byte 256 is 1792 + 1, which is 1 in eight
    // bits.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 256);
    const Outcome large = exchange(m_table, 0x278, 0x378, 255, big);
    EXPECT_EQ(large.sendStatus, StatusOk);
    EXPECT_EQ(large.status, StatusOk);
    EXPECT_EQ(large.text, big);
}

// The entry names no end, so the table takes A, the first free one, and a second claim on A is
// refused.
TEST_F(DeviceTableTest, AnAttachedEndStaysOursBetweenCalls) {
    mapPorts("378=cable:" + m_cable);
    ASSERT_EQ(m_table.open(0x378, m_message), 0) << m_message;
    std::unique_ptr<CableEnd> a;
    EXPECT_EQ(CableEnd::attach(m_cable, cable::End::A, a, m_message), 32);
}

TEST_F(DeviceTableTest, TheSameEndForTwoAddressesIsRefused) {
    mapPorts("378=cable:" + m_cable + "#A,3BC=cable:" + m_cable + "#A");
    ASSERT_EQ(m_table.open(0x378, m_message), 0) << m_message;
    EXPECT_EQ(m_table.open(0x3BC, m_message), 32);
    EXPECT_NE(m_message.find("end A is taken"), std::string::npos) << m_message;
    // An address whose attach was refused reads all ones, not the 0x87 of a quiet cable.
    EXPECT_EQ(m_table.read(0x3BD), 0xFF);
}

TEST_F(DeviceTableTest, AnEndThatIsFreedLaterCanBeAttachedThen) {
    mapPorts("378=cable:" + m_cable + "#B");
    std::unique_ptr<CableEnd> holder;
    ASSERT_EQ(CableEnd::attach(m_cable, cable::End::B, holder, m_message), 0);
    EXPECT_EQ(m_table.open(0x378, m_message), 32);
    holder.reset();
    EXPECT_EQ(m_table.open(0x378, m_message), 0) << m_message;
}

// The one test on the real clock: a receive with a short timeout on an
// address with nothing behind it.
TEST_F(DeviceTableTest, AnUnmappedAddressReadsAllOnesAndTimesOut) {
    mapPorts("");
    EXPECT_EQ(m_table.read(0x379), 0xFF);
    EXPECT_EQ(m_table.read(0x378), 0xFF);
    m_table.write(0x378, 0x10);
    EXPECT_EQ(m_table.open(0x378, m_message), 2);
    int32_t code = -1, length = -1, status = -1;
    std::string area(MaxBlockLength, '\0');
    const TdLinkArgs args{reinterpret_cast<intptr_t>(&code),
                          reinterpret_cast<intptr_t>(&length),
                          reinterpret_cast<intptr_t>(area.data()),
                          1,
                          0x378,
                          reinterpret_cast<intptr_t>(&status)};
    m_table.runReceive(args);
    EXPECT_EQ(status, StatusTimeout);
    // A receive that times out still writes the caller's code: it goes from -1 to 0.
    EXPECT_EQ(code, 0);
}

TEST_F(DeviceTableTest, AddressesOfTheKernelsPortsGoToPpdev) {
    const std::string port = m_folder.file("proc") + "/sys/dev/parport/parport7";
    std::filesystem::create_directories(port);
    // The file holds decimal numbers: 956 is 0x3BC. The 2 expected below relies on the machine
    // having no /dev/parport7.
    std::ofstream(port + "/base-addr") << "956\t-1\n";
    mapPorts("");
    EXPECT_EQ(m_table.open(0x3BC, m_message), 2);
    EXPECT_NE(m_message.find("/dev/parport7"), std::string::npos) << m_message;
    // The port map comes first.
    mapPorts("3BC=cable:" + m_cable);
    EXPECT_EQ(m_table.open(0x3BC, m_message), 0) << m_message;
}

TEST_F(DeviceTableTest, BadFaultSettingsRefuseTheAttach) {
    mapPorts("378=cable:" + m_cable);
    setenv("TDLINK_FAULTS", "flip=2", 1);
    EXPECT_EQ(m_table.open(0x378, m_message), 87);
    EXPECT_NE(m_message.find("TDLINK_FAULTS"), std::string::npos);
    unsetenv("TDLINK_FAULTS");
    EXPECT_EQ(m_table.open(0x378, m_message), 0) << m_message;
}

}  // namespace
}  // namespace tandrel::test
