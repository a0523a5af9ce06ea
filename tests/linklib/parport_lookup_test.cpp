// Finding ppdev ports by base address in a fake /proc tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fake_line.h"
#include "ports/parport_lookup.h"

namespace tandrel::test {
namespace {

// Builds a small copy of the kernel's parport tree in a temporary folder and checks which ports
// findParports() lists and which device parportForBase() picks. The root folder is passed in, so
// the real /proc plays no part.
class ParportLookupTest : public ::testing::Test {
  protected:
    void addPort(const std::string& name, const std::string& baseAddr) {
        const std::string dir = m_root.path() + "/sys/dev/parport/" + name;
        std::filesystem::create_directories(dir);
        if (!baseAddr.empty()) std::ofstream(dir + "/base-addr") << baseAddr;
    }
    TemporaryFolder m_root;
};

TEST_F(ParportLookupTest, BaseAddressesOfTheKernelsPorts) {
    addPort("parport0", "888\t1912\n");
    addPort("parport1", "632\t1656\n");
    addPort("parport2", "956\t-1\n");
    addPort("default", "");  // holds timeslice and spintime, no address
    addPort("parport3", "garbage\n");
    // Three of the five folders count: one has no base-addr file and one has no number in it. The
    // first number is the decimal base, so 888 is 0x378. The checks by index need the ports in
    // order of their names, which a directory listing does not promise.
    const auto ports = findParports(m_root.path());
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].base, 0x378);
    EXPECT_EQ(ports[0].device, "/dev/parport0");
    EXPECT_EQ(ports[1].base, 0x278);
    EXPECT_EQ(ports[2].base, 0x3BC);
    EXPECT_EQ(parportForBase(0x278, m_root.path()), "/dev/parport1");
    // A lookup takes the base address alone; 0x379 is a register of parport0 but finds nothing.
    EXPECT_EQ(parportForBase(0x379, m_root.path()), "");
}

TEST_F(ParportLookupTest, NoParportFolderMeansNoPorts) {
    EXPECT_TRUE(findParports(m_root.path()).empty());
    EXPECT_TRUE(findParports(m_root.file("missing")).empty());
}

}  // namespace
}  // namespace tandrel::test
