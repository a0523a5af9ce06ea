/*
 * Tests reading, writing, listing and deleting keys in a Windows-style settings file. The fixture
 * writes and reads the file as raw bytes, so the tests can check line ends and the position of
 * each line.
 */
#include "platform/ini_file.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace tandrel {
namespace {

class IniFileTest : public ::testing::Test {
  protected:
    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string contents() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    QTemporaryDir dir;
    // Uses dir, so it has to be declared after it. The file does not exist until a test writes it.
    std::string file = dir.filePath("Tandrel.Ini").toStdString();
};

TEST_F(IniFileTest, LooksUpWithoutRegardToCaseAndFirstMatchWins) {
    write(
        "; comment\r\n[Other]\r\nKey=no\r\n[TANDREL]\r\n  LocalPath =  C:\\Data  "
        "\r\nlocalpath=second\r\n"
        "Empty=\r\n[tandrel]\r\nLater=hidden\r\n");
    // Blanks around the key and the value are cut off, and the second localpath is ignored.
    EXPECT_EQ(readProfileString(file, "Tandrel", "LOCALPATH", "dflt"), "C:\\Data");
    EXPECT_EQ(readProfileString(file, "tandrel", "Empty", "dflt"), "");
    EXPECT_EQ(readProfileString(file, "Tandrel", "Missing", "dflt"), "dflt");
    EXPECT_EQ(readProfileString(file, "Nope", "Key", "dflt"), "dflt");
    EXPECT_EQ(readProfileString(file, "Other", "Key", "dflt"), "no");
    EXPECT_EQ(readProfileString(dir.filePath("none.ini").toStdString(), "A", "B", "x"), "x");
    // A limit of 4 yields three characters: one place is kept back, as for the final zero of a C
    // string.
    EXPECT_EQ(readProfileString(file, "Tandrel", "LocalPath", "", 4), "C:\\");
}

TEST_F(IniFileTest, WritesInPlaceAppendsToSectionAndCreatesWhatIsMissing) {
    ASSERT_TRUE(writeProfileString(file, "Tandrel", "A", "1"));
    EXPECT_EQ(contents(), "[Tandrel]\r\nA=1\r\n");
    write("[Tandrel]\r\nA=1\r\nB=2\r\n\r\n[Drives]\r\nC=5,/home\r\n");
    ASSERT_TRUE(writeProfileString(file, "tandrel", "a", "9"));
    ASSERT_TRUE(writeProfileString(file, "Tandrel", "New", "x"));
    ASSERT_TRUE(writeProfileString(file, "Extra", "K", "v"));
    // The changed line takes the caller's spelling of the key. New goes behind the last key of its
    // section, before the blank line, and a missing section is added at the end.
    EXPECT_EQ(
        contents(),
        "[Tandrel]\r\na=9\r\nB=2\r\nNew=x\r\n\r\n[Drives]\r\nC=5,/home\r\n[Extra]\r\nK=v\r\n");
    EXPECT_EQ(profileKeys(file, "TANDREL"), (std::vector<std::string>{"a", "B", "New"}));
    ASSERT_TRUE(deleteProfileKey(file, "Tandrel", "B"));
    EXPECT_EQ(readProfileString(file, "Tandrel", "B", "gone"), "gone");
}

}  // namespace
}  // namespace tandrel
