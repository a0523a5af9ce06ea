// The registry file as text: what is read, what a change touches, and how
// it reaches the disk.

#include "registry/registry_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "registry/registry_store.h"
#include "support/temp_tree.h"

namespace tandrel::test {
namespace {

using registry::RegistryFile;

// Both inputs must give the same text, and the second is already in the written form, so reading
// and writing it changes nothing. The data comes back as it stands behind the equals sign, not as
// a number.
TEST(RegistryFileTest, ReadsEitherLineEndAndWritesCrLf) {
    for (const char* text : {"REGEDIT4\n\n[HKEY_USERS\\A]\n\"V\"=dword:00000001\n",
                             "REGEDIT4\r\n\r\n[HKEY_USERS\\A]\r\n\"V\"=dword:00000001\r\n"}) {
        const auto file = RegistryFile::parse(text);
        ASSERT_TRUE(file.has_value()) << text;
        EXPECT_EQ(file->value("HKEY_USERS\\A", "V"), "dword:00000001");
        EXPECT_EQ(file->text(), "REGEDIT4\r\n\r\n[HKEY_USERS\\A]\r\n\"V\"=dword:00000001\r\n");
    }
    // The first line decides whether the text is a registry file at all. An empty text is refused
    // as well, not taken for a registry without keys.
    for (const char* text : {"", "[HKEY_USERS\\A]\n", "REGEDIT5\n", "Windows Registry\n"})
        EXPECT_FALSE(RegistryFile::parse(text).has_value()) << text;
}

TEST(RegistryFileTest, FindsKeysWithoutRegardToCase) {
    const auto file = RegistryFile::parse(
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP]\n");
    ASSERT_TRUE(file.has_value());
    // A key also exists when it is only the beginning of a section's path, but the match has to
    // end at a backslash: "System\CurrentControlSet" is found, "System\Current" is not.
    const struct {
        const char* key;
        bool exists;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP", true},
        {"HKEY_LOCAL_MACHINE\\SYSTEM\\currentcontrolset\\services\\mapmemp", true},
        {"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet", true},  // a parent
        {"HKEY_LOCAL_MACHINE", true},                             // the root
        {"HKEY_LOCAL_MACHINE\\System\\Current", false},
        {"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP\\Child", false},
        {"HKEY_LOCAL_MACHINE\\Software", false},
    };
    for (const auto& c : cases) EXPECT_EQ(file->hasKey(c.key), c.exists) << c.key;
}

TEST(RegistryFileTest, NewValuesFollowTheLastOfTheirKey) {
    auto file = *RegistryFile::parse(
        "REGEDIT4\n\n[HKEY_USERS\\A]\n\"One\"=dword:00000001\n\n[HKEY_USERS\\B]\n");
    // The lower case "a" finds section A, and the new line goes directly below "One", before the
    // blank line that separates the sections.
    file.setValue("HKEY_USERS\\a", "Two", registry::dwordData(2));
    // There is no key C yet, so a section is added at the end. Quotes and backslashes are escaped
    // in both the name and the data.
    file.setValue("HKEY_USERS\\C", "Say \"hi\"\\now", registry::stringData("C:\\Data \"x\""));
    // An empty name stands for the key's default value, which the file writes as @ without quotes.
    file.setValue("HKEY_USERS\\C", "", registry::dwordData(3));
    EXPECT_EQ(file.text(),
              "REGEDIT4\r\n\r\n[HKEY_USERS\\A]\r\n\"One\"=dword:00000001\r\n"
              "\"Two\"=dword:00000002\r\n\r\n[HKEY_USERS\\B]\r\n\r\n[HKEY_USERS\\C]\r\n"
              "\"Say \\\"hi\\\"\\\\now\"=\"C:\\\\Data \\\"x\\\"\"\r\n@=dword:00000003\r\n\r\n");
    // The name is given unescaped and in another case, while the data is returned in its escaped
    // form with the quotes around it.
    EXPECT_EQ(file.value("HKEY_USERS\\C", "say \"HI\"\\now"), "\"C:\\\\Data \\\"x\\\"\"");
    EXPECT_EQ(file.value("HKEY_USERS\\C", ""), "dword:00000003");
    // "One" exists in section A only, so a search that ran on past its own section would be caught
    // here.
    EXPECT_EQ(file.value("HKEY_USERS\\B", "One"), std::nullopt);
}

// One to eight hexadecimal digits are accepted, so "1a" reads as 26, while no digits, nine digits
// or a stray "g" give nothing. Other kinds of data are not converted, even where hex bytes or a
// quoted "2" could be read as a number.
TEST(RegistryFileTest, ReadsDoubleWordData) {
    const struct {
        const char* data;
        std::optional<uint32_t> value;
    } cases[] = {
        {"dword:00000002", 2u},
        {"DWORD:FFFFFFFF", 0xFFFFFFFFu},
        {"dword:1a", 0x1Au},
        {"dword:", std::nullopt},
        {"dword:123456789", std::nullopt},
        {"dword:0000000g", std::nullopt},
        {"hex:02,00,00,00", std::nullopt},
        {"\"2\"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(registry::readDwordData(c.data), c.value) << c.data;
}

// Only names the folders and does not make them, which leaves that to the code under test or to
// the test itself.
class RegistryStoreTest : public ::testing::Test {
  protected:
    RegistryStoreTest() {
        m_places.machineFolder = m_tree.path("etc/tandrel");
        m_places.userFolder = m_tree.path("config/tandrel");
    }
    TempTree m_tree;
    registry::RegistryPlaces m_places;
};

TEST_F(RegistryStoreTest, KeysAreMadeWithTheirFileAndFolder) {
    const char* key = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP";
    // Nothing exists at this point, so this call has to make the folder, the file and the key. The
    // next one adds a second key to the same file, and the reads below check that the first has
    // survived it.
    ASSERT_EQ(registry::createRegistryKey(m_places, key,
                                          {{"Start", registry::dwordData(3)},
                                           {"ImagePath", registry::stringData("/opt/x")}}),
              0);
    ASSERT_EQ(registry::createRegistryKey(m_places, "HKEY_LOCAL_MACHINE\\Software\\Tandrel",
                                          {{"Start", registry::dwordData(9)}}),
              0);
    EXPECT_EQ(registry::readRegistryDword(m_places, key, "Start"), 3u);
    // A value of another type, a value that is missing and a file that is missing all read as
    // nothing, so a caller cannot tell them apart by this function.
    EXPECT_EQ(registry::readRegistryDword(m_places, key, "ImagePath"), std::nullopt);
    EXPECT_EQ(registry::readRegistryDword(m_places, key, "Type"), std::nullopt);
    EXPECT_EQ(
        registry::readRegistryDword(m_places, "HKEY_LOCAL_MACHINE\\Software\\Tandrel", "Start"),
        9u);
    EXPECT_EQ(
        registry::readRegistryDword(m_places, "HKEY_CURRENT_USER\\Software\\Tandrel", "Start"),
        std::nullopt);
    struct stat status {};
    ASSERT_EQ(::stat(m_places.fileOf("HKEY_LOCAL_MACHINE").c_str(), &status), 0);
    // The mask drops the file type bits, leaving the permissions to compare.
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    // An unknown root and a path ending in a backslash are both refused. The test asks only for a
    // result other than 0, not for a certain error number.
    EXPECT_NE(registry::createRegistryKey(m_places, "HKEY_NOWHERE\\X", {}), 0);
    EXPECT_NE(registry::createRegistryKey(m_places, "HKEY_LOCAL_MACHINE\\X\\", {}), 0);
}

TEST_F(RegistryStoreTest, AReplacedFileKeepsItsModeAndLeavesNothingBeside) {
    m_tree.folder("etc/tandrel");
    m_tree.file("etc/tandrel/HKEY_USERS.reg", "REGEDIT4\n\n[HKEY_USERS\\A]\n");
    const std::string path = m_places.fileOf("HKEY_USERS");
    // 0640 differs from the 0644 that a newly made file gets, so a replacement that did not carry
    // the mode over would be seen.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    RegistryFile file;
    ASSERT_EQ(registry::loadRegistryFile(path, file), 0);
    file.setValue("HKEY_USERS\\A", "V", registry::dwordData(1));
    ASSERT_EQ(registry::saveRegistryFile(path, file), 0);

    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(m_tree.contents("etc/tandrel/HKEY_USERS.reg"),
              "REGEDIT4\r\n\r\n[HKEY_USERS\\A]\r\n\"V\"=dword:00000001\r\n");
    // Listing the names, not just counting them, makes a failure show which file was left behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_places.machineFolder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"HKEY_USERS.reg"});
}

TEST_F(RegistryStoreTest, LoadTellsMissingFromBroken) {
    m_tree.folder("etc/tandrel");
    m_tree.file("etc/tandrel/HKEY_USERS.reg", "not a registry\n");
    RegistryFile file;
    // The file can be read but lacks the header, which gives 1009. The next file is missing from a
    // folder that exists, which gives 2.
    EXPECT_EQ(registry::loadRegistryFile(m_places.fileOf("HKEY_USERS"), file), 1009);
    EXPECT_EQ(registry::loadRegistryFile(m_places.fileOf("HKEY_DYN_DATA"), file), 2);
    // Here a regular file stands where a folder should be, for which the system reports a
    // different error than for a missing file. It must still come back as 2.
    EXPECT_EQ(registry::loadRegistryFile(m_tree.path("etc/tandrel/HKEY_USERS.reg/x"), file), 2);
}

}  // namespace
}  // namespace tandrel::test
