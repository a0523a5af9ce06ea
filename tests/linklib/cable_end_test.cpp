// Attaching to the ends of a virtual cable file: layout, ownership, refusal.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fake_line.h"
#include "ports/cable_device.h"
#include "ports/cable_end.h"

namespace tandrel::test {
namespace {

// A file that cannot be opened gives an empty string, because the stream's state is not checked.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The temporary stream truncates an existing file and closes at the end of the statement, so the
// bytes are in place before the next attach.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class CableEndTest : public ::testing::Test {
  protected:
    // Clears the message first, so a check of m_message sees only what this attempt reported.
    int attach(cable::End end, std::unique_ptr<CableEnd>& result) {
        m_message.clear();
        return CableEnd::attach(m_path, end, result, m_message);
    }

    // Runs `hold` in a child that keeps running until told to quit; the
    // child says when it is ready.
    template <class Hold>
    pid_t holdInChild(Hold hold) {
        // The child reports over ready and waits on quit. It sends nothing but 'y' or 'n', so the
        // parent learns whether the hold succeeded.
        int ready[2], quit[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(quit), 0);
        const pid_t child = fork();
        if (child == 0) {
            // Without this the child would keep a write end of its own pipe open, and its read
            // would never see the end of file that tells it to quit.
            close(quit[1]);
            char c = hold() ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(quit[0], &c, 1);
            // Going on from here would run the rest of the test in the child as well, and its copy
            // of m_folder would delete the folder the parent still uses.
            _exit(0);
        }
        char c = 0;
        // Blocks until hold has finished in the child, so the lock is already taken when the
        // caller goes on.
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        // One descriptor is remembered, so a test must end one child before it holds another.
        m_quit = quit[1];
        close(ready[0]);
        close(ready[1]);
        close(quit[0]);
        return child;
    }

    // Closing the last write end makes the child's read return 0 and the child exit. Waiting for
    // it matters: its locks are gone only once the process is, and the tests attach again right
    // afterwards.
    void endChild(pid_t child) {
        close(m_quit);
        int status = 0;
        waitpid(child, &status, 0);
    }

    // Must stay declared before m_path, whose initializer uses it.
    TemporaryFolder m_folder;
    std::string m_path = m_folder.file("cable");
    std::string m_message;
    int m_quit = -1;
};

TEST_F(CableEndTest, NewFileHasTheContractLayout) {
    std::unique_ptr<CableEnd> a;
    ASSERT_EQ(attach(cable::End::A, a), 0) << m_message;
    // Magic in bytes 0 to 3, version 1 in byte 4, and zeros in the rest of the 4096 bytes.
    std::string expected(4096, '\0');
    expected.replace(0, 5, "TDVC\x01");
    EXPECT_EQ(contents(m_path), expected);
    // End A's data register is byte 8 and its control register byte 10, hence -2.
    EXPECT_EQ(a->dataRegister() - a->controlRegister(), -2);
}

TEST_F(CableEndTest, RegistersAreWiredAcross) {
    std::unique_ptr<PortDevice> a, b;
    ASSERT_EQ(CableDevice::open(m_path, cable::End::A, a, m_message), 0) << m_message;
    ASSERT_EQ(CableDevice::open(m_path, cable::End::B, b, m_message), 0) << m_message;
    EXPECT_EQ(a->read(StatusRegister), 0x87);  // the quiet line
    a->write(DataRegister, 0x1F);
    a->write(ControlRegister, 0x0C);
    b->write(DataRegister, 0x05);
    const std::string bytes = contents(m_path);
    EXPECT_EQ(bytes[8], '\x1F');
    EXPECT_EQ(bytes[9], '\x05');
    EXPECT_EQ(bytes[10], '\x0C');
    EXPECT_EQ(bytes[11], '\0');
    // B reads A's 0x1F: the low nibble moves up three bits to 0x78, the set bit 4 leaves bit 7
    // clear, and the low three bits read as ones, which gives 0x7F.
    EXPECT_EQ(b->read(StatusRegister), 0x7F);
    EXPECT_EQ(a->read(StatusRegister), 0xAF);
    EXPECT_EQ(a->read(DataRegister), 0x1F);
    EXPECT_EQ(a->read(ControlRegister), 0x0C);
    EXPECT_EQ(b->read(ControlRegister), 0);  // the control registers are not wired
}

// Data bits 0 to 3 appear as status bits 3 to 6, bit 4 appears inverted as bit 7, and bits 5 to 7
// are ignored. For 0x1A that is 0x50 with bit 7 clear, plus the constant 0x07: 0x57.
TEST(CableWiring, StatusFromThePeersDataRegister) {
    struct Case {
        uint8_t data, status;
    };
    for (const Case c : {Case{0x00, 0x87}, Case{0x10, 0x07}, Case{0x0F, 0xFF}, Case{0x1F, 0x7F},
                         Case{0x05, 0xAF}, Case{0x1A, 0x57}, Case{0xE0, 0x87}}) {
        EXPECT_EQ(cable::statusFromPeerData(c.data), c.status) << int(c.data);
    }
}

TEST_F(CableEndTest, AnyTakesAThenBThenIsRefused) {
    std::unique_ptr<CableEnd> first, second, third;
    ASSERT_EQ(attach(cable::End::Any, first), 0);
    ASSERT_EQ(attach(cable::End::Any, second), 0);
    EXPECT_EQ(first->endLetter(), 'A');
    EXPECT_EQ(second->endLetter(), 'B');
    EXPECT_EQ(attach(cable::End::Any, third), 32);
    EXPECT_NE(m_message.find("both ends are taken"), std::string::npos) << m_message;
    EXPECT_EQ(third, nullptr);
}

// A classic fcntl lock never conflicts within its own process, so that kind alone could not refuse
// the second attach here.
TEST_F(CableEndTest, TheSameEndTwiceIsRefusedInOneProcess) {
    std::unique_ptr<CableEnd> first, again;
    ASSERT_EQ(attach(cable::End::B, first), 0);
    EXPECT_EQ(attach(cable::End::B, again), 32);
    EXPECT_NE(m_message.find("end B is taken"), std::string::npos) << m_message;
    // The refused attempt closed its descriptor; our lock must survive that.
    EXPECT_EQ(attach(cable::End::B, again), 32);
}

TEST_F(CableEndTest, AttachQuietsOwnRegistersAndLeavesThePeersLatch) {
    std::string bytes(4096, '\0');
    bytes.replace(0, 5, "TDVC\x01");
    // Bytes 8 and 10 are leftovers in A's data and control registers, while byte 9 is B's data
    // register. Attaching A may clear only its own, since B could be driving its line at that
    // moment.
    bytes[8] = '\x15';
    bytes[9] = '\x13';
    bytes[10] = '\x04';
    writeFile(m_path, bytes);
    std::unique_ptr<CableEnd> a;
    ASSERT_EQ(attach(cable::End::A, a), 0) << m_message;
    const std::string after = contents(m_path);
    EXPECT_EQ(after[8], '\0');
    EXPECT_EQ(after[10], '\0');
    EXPECT_EQ(after[9], '\x13');
}

TEST_F(CableEndTest, CleanDetachQuietsTheLineAndFreesTheEnd) {
    std::unique_ptr<PortDevice> a;
    ASSERT_EQ(CableDevice::open(m_path, cable::End::A, a, m_message), 0);
    a->write(DataRegister, 0x13);
    // Destroying the device is the detach: it must zero the latched 0x13 and release the lock.
    a.reset();
    EXPECT_EQ(contents(m_path)[8], '\0');
    std::unique_ptr<CableEnd> again;
    EXPECT_EQ(attach(cable::End::A, again), 0);
}

TEST_F(CableEndTest, AnEndHeldByAnotherProcessIsRefusedUntilItDies) {
    const pid_t child = holdInChild([&] {
        std::unique_ptr<CableEnd> end;
        std::string message;
        const bool held = CableEnd::attach(m_path, cable::End::A, end, message) == 0;
        (void)end.release();  // held until the process ends, however it ends
        return held;
    });
    std::unique_ptr<CableEnd> a;
    EXPECT_EQ(attach(cable::End::A, a), 32);
    // With A locked by the child, Any has to pass over it and settle on B.
    ASSERT_EQ(attach(cable::End::Any, a), 0);
    EXPECT_EQ(a->endLetter(), 'B');
    // The child never destroyed its CableEnd, so it is the end of the process that frees A.
    endChild(child);
    std::unique_ptr<CableEnd> freed;
    EXPECT_EQ(attach(cable::End::A, freed), 0) << m_message;
}

// Other tools take the classic process-owned lock of the contract.
TEST_F(CableEndTest, ClassicLocksOfOtherToolsAreRespected) {
    // Creates a valid cable file, which the child needs because it opens without O_CREAT. The
    // reset then leaves both ends free.
    std::unique_ptr<CableEnd> setup;
    ASSERT_EQ(attach(cable::End::A, setup), 0);
    setup.reset();
    const pid_t child = holdInChild([&] {
        const int fd = open(m_path.c_str(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // Byte 17 is the lock byte of end B. The child leaves fd open on purpose, as closing it
        // would drop the lock.
        lock.l_start = 17;
        lock.l_len = 1;
        return fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0;
    });
    std::unique_ptr<CableEnd> b;
    EXPECT_EQ(attach(cable::End::B, b), 32);
    endChild(child);
    EXPECT_EQ(attach(cable::End::B, b), 0);
}

TEST_F(CableEndTest, FilesThatAreNotCablesAreRefusedAndLeftAlone) {
    std::string valid(4096, '\0');
    valid.replace(0, 5, "TDVC\x01");
    std::string wrongMagic = valid;
    wrongMagic.replace(0, 4, "TDVX");
    std::string wrongVersion = valid;
    wrongVersion[4] = '\x02';
    const std::string wrongSize = valid.substr(0, 100);
    // The last two cases miss the size from both sides, with 100 and 4097 bytes. Both begin with a
    // valid header, so only the length can refuse them.
    for (const std::string& bytes : {wrongMagic, wrongVersion, wrongSize, valid + "x"}) {
        writeFile(m_path, bytes);
        std::unique_ptr<CableEnd> end;
        EXPECT_EQ(attach(cable::End::Any, end), 13);
        EXPECT_NE(m_message.find("left as it is"), std::string::npos) << m_message;
        EXPECT_EQ(contents(m_path), bytes);
    }
}

// Attaching creates a missing file but not the folders above it.
TEST_F(CableEndTest, MissingFolderIsAnError) {
    std::unique_ptr<CableEnd> end;
    EXPECT_EQ(CableEnd::attach(m_folder.file("no/such/cable"), cable::End::A, end, m_message), 3);
    EXPECT_FALSE(m_message.empty());
}

// A slash anywhere makes the name a path that is used unchanged, relative or absolute.
TEST(CablePath, BareNamesLiveInTheDefaultFolder) {
    EXPECT_EQ(cablePath("x/y"), "x/y");
    EXPECT_EQ(cablePath("/dev/shm/c"), "/dev/shm/c");
    EXPECT_EQ(cablePath("demo"), defaultCableFolder() + "/demo");
}

}  // namespace
}  // namespace tandrel::test
