/*
 * Writes small language files into a temporary folder and checks what GetText and ErrorText make
 * of them. The fixture points an AppState at that folder under the code XXX, so a test writes its
 * file before the first lookup, or writes none to see the answer for a missing file.
 */
#include "app/core/language_texts.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/core/app_state.h"

namespace tandrel {
namespace {

class LanguageTextsTest : public ::testing::Test {
  protected:
    LanguageTextsTest() {
        state.programFolder = dir.path();
        state.LanguageCode = "XXX";  // no such file is installed
    }
    void writeFile(const QString& name, const std::string& text) {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // a lookup. Binary mode keeps CR LF as written.
        std::ofstream(dir.filePath(name).toStdString(), std::ios::binary) << text;
    }
    QTemporaryDir dir;
    AppState state;
};

TEST_F(LanguageTextsTest, LooksUpTheFileOfTheLanguageInUse) {
    // The literal is broken before the "e" because a hex escape takes in every hex digit that
    // follows, and \x9fe would be read as one number.
    writeFile("TextXXX.Ini",
              "[Text]\r\nNot Linked=Two``lines\r\nEmpty=\r\nMany=a````b```c``\r\n"
              "Umlaut=Gr\xc3\xbc\xc3\x9f"
              "e\r\n[Buttons]\r\nClose=Close\r\n");
    EXPECT_EQ(GetText(state, "Text", "Not Linked"), "Two\r\nlines");
    EXPECT_EQ(GetText(state, "text", "not linked"), "Two\r\nlines");
    // Backquotes are paired from the left: four give two line breaks, three give one and leave a
    // single backquote.
    EXPECT_EQ(GetText(state, "Text", "Many"), "a\r\n\r\nb\r\n`c\r\n");
    EXPECT_EQ(GetText(state, "Text", "Umlaut"), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                                  "e"));
    // A key with an empty value counts as found; the next lookup shows the answer for a key its
    // section does not hold.
    EXPECT_EQ(GetText(state, "Text", "Empty"), "");
    EXPECT_EQ(GetText(state, "Text", "Close"), "translation missing");
    EXPECT_EQ(GetText(state, "Nothing", "Close"), "translation missing");
    EXPECT_EQ(GetText(state, "Buttons", "Close"), "Close");
}

TEST_F(LanguageTextsTest, AMissingFileGivesTranslationMissing) {
    EXPECT_EQ(GetText(state, "Buttons", "Close"), "translation missing");
    EXPECT_EQ(ErrorText(state, 2), "translation missing\r");
}

TEST_F(LanguageTextsTest, FindsTheFileWhateverItsLetterCase) {
    // On a file system that tells upper from lower case, TextXXX.Ini would not open this file by
    // its plain name.
    writeFile("textxxx.ini", "[Buttons]\r\nStop=Stop\r\n");
    EXPECT_EQ(GetText(state, "Buttons", "Stop"), "Stop");
}

TEST_F(LanguageTextsTest, ALongTextIsCutToTheBufferWithoutAHalfCharacter) {
    // 1998 bytes, then a two-byte character that the 1999-byte cut splits.
    writeFile("TextXXX.Ini", "[Text]\r\nLong=" + std::string(1998, 'a') + "\xc3\xbcz\r\n");
    // The cut leaves the first byte of the two-byte character, which is dropped as well, so the
    // 1998 letters remain.
    EXPECT_EQ(GetText(state, "Text", "Long"), QString(1998, QLatin1Char('a')));
}

TEST_F(LanguageTextsTest, ErrorTextsByNumber) {
    // The texts "never" stand under numbers whose own key is not used: 3, 145, 199 and 1392 give
    // texts that are not in this file, and 32 shares the text of 5.
    writeFile("TextXXX.Ini",
              "[Errors]\r\n2=File not found\r\n5=Access denied\r\n11=E11\r\n15=E15\r\n19=E19\r\n"
              "21=E21\r\n29=E29\r\n30=E30\r\n31=E31\r\n34=E34\r\n108=E108\r\n112=E112\r\n"
              "183=E183\r\n1117=E1117\r\nElse=Unknown error\r\n"
              "6=E6\r\n8=E8\r\n13=E13\r\n17=E17\r\n38=E38\r\n64=E64\r\n87=E87\r\n"
              "123=E123\r\n126=E126\r\n161=E161\r\n206=E206\r\n1223=E1223\r\n"
              "3=never\r\n145=never\r\n199=never\r\n1392=never\r\n32=never\r\n");
    const std::vector<std::pair<int, QString>> cases{
        {2, "File not found"},
        {3, "Path Not Found"},
        {5, "Access denied"},
        {32, "Access denied"},
        {11, "E11"},
        {15, "E15"},
        {19, "E19"},
        {21, "E21"},
        {29, "E29"},
        {30, "E30"},
        {31, "E31"},
        {34, "E34"},
        {108, "E108"},
        {112, "E112"},
        {145, "Directory contains files"},
        {183, "E183"},
        {199, "Low on memory"},
        {1117, "E1117"},
        {1392, "A file or directory is corrupt and non-readable"},
        // The numbers this program's own file services give on Linux.
        {6, "E6"},
        {8, "E8"},
        {13, "E13"},
        {17, "E17"},
        {38, "E38"},
        {64, "E64"},
        {87, "E87"},
        {123, "E123"},
        {126, "E126"},
        {161, "E161"},
        {206, "E206"},
        {1223, "E1223"},
        {0, "Unknown error"},
        {4, "Unknown error"},
        {-1, "Unknown error"},
        {1314, "Unknown error"},
    };
    // Each result ends in a CR that is not part of the stored text.
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(ErrorText(state, number), text + "\r") << "error " << number;
    }
}

}  // namespace
}  // namespace tandrel
