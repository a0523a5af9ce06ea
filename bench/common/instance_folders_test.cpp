/*
 * Checks the ini text byte for byte, the translation of drive C paths, and the option lookup of
 * Arguments. The first test writes into a temporary folder that goes when its RunFolders does; the
 * other two work on values in memory alone.
 */
#include "instance_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench_arguments.h"

namespace tandrel::bench {
namespace {

std::string fileText(const std::string& path) {
    // Binary mode keeps the \r\n line ends as they were written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(InstanceFolderTest, NamesDriveCAndTheFoldersAWindowInstanceOpens) {
    RunFolders folders;
    ASSERT_TRUE(folders.made());
    const InstanceFolder plain = folders.instanceFolder("server");
    ASSERT_TRUE(plain.made);
    EXPECT_TRUE(std::filesystem::is_directory(plain.driveC));
    EXPECT_EQ(fileText(plain.program + "/Tandrel.Ini"),
              "[Drives]\r\nC=5," + plain.driveC + "\r\n[Tandrel]\r\nNewUsers=0\r\n");

    const InstanceFolder window = folders.instanceFolder("window", "C:\\Many", "C:\\");
    EXPECT_EQ(fileText(window.program + "/Tandrel.Ini"),
              "[Drives]\r\nC=5," + window.driveC +
                  "\r\n[Tandrel]\r\nNewUsers=0\r\nLocalPath=C:\\Many\r\nRemotePath=C:\\\r\n");
}

TEST(InstanceFolderTest, NativePathsLieOnDriveC) {
    // Neither folder has to exist: native() only rewrites text and does not look at the disk.
    const InstanceFolder folder{"/run/server", "/run/server/C", true};
    EXPECT_EQ(folder.native("C:\\Big\\big.bin"), "/run/server/C/Big/big.bin");
    // The root keeps its slash, since only "C:" is cut off.
    EXPECT_EQ(folder.native("C:\\"), "/run/server/C/");
}

TEST(ArgumentsTest, AnOptionTakesTheValueAfterItOrItsDefault) {
    // With "--last" at the end, no value follows it for integer() to read.
    const Arguments args(
        {"bench", "--files", "250", "--seconds", "2.5", "--pictures", "/tmp/p", "--last"});
    EXPECT_EQ(args.integer("--files", 10), 250);
    EXPECT_EQ(args.integer("--fills", 10), 10) << "not given";
    EXPECT_EQ(args.integer("--last", 7), 7) << "given without a value";
    EXPECT_DOUBLE_EQ(args.real("--seconds", 10), 2.5);
    EXPECT_EQ(args.text("--pictures"), "/tmp/p");
    EXPECT_EQ(args.text("--keep-logs"), "");
}

}  // namespace
}  // namespace tandrel::bench
