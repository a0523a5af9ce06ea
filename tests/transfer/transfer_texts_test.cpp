// The decision for each file, the size check of a move, and the texts of
// the speed, the time left and the progress bar.

#include "app/transfer/transfer_texts.h"

#include <gtest/gtest.h>

#include "app/core/app_state.h"
#include "app/files/number_form.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_session.h"

namespace tandrel {
namespace {

// Runs the decision and text functions of a transfer against fixed inputs and literal results,
// with no window and no peer. The tests share no state and can run in any order. Two of them walk
// a table of rows, one over answers and existing targets, one over languages and speeds, where
// each row first gets its number form from formOf. The others call one function per line with the
// values written in place, so a changed rounding or wording shows up at its own line.
TEST(TransferTextsTest, TheAnswerAndTheTargetDecideTheAction) {
    struct Case {
        ReplaceAnswer answer;
        bool exists;
        FileActionCode action;
        const char* text;  // nullptr: the action text stays
    };
    // No and NoToAll differ only for a missing target: No skips that file as well, while NoToAll
    // skips existing files and still transfers new ones. No answer at all acts like Yes.
    const Case cases[] = {
        {ReplaceAnswer::None, true, FileActionCode::Overwrite, "Existing file, Overwriting"},
        {ReplaceAnswer::None, false, FileActionCode::NewFile, "New file, Transferring"},
        {ReplaceAnswer::Yes, true, FileActionCode::Overwrite, "Existing file, Overwriting"},
        {ReplaceAnswer::YesToAll, false, FileActionCode::NewFile, "New file, Transferring"},
        {ReplaceAnswer::No, true, FileActionCode::Skip, "File exists, Skipping"},
        {ReplaceAnswer::No, false, FileActionCode::Skip, "Skipping"},
        {ReplaceAnswer::NoToAll, true, FileActionCode::Skip, "File exists, Skipping"},
        {ReplaceAnswer::NoToAll, false, FileActionCode::NewFile, "New file, Transferring"},
        {ReplaceAnswer::Cancel, true, FileActionCode::Skip, nullptr},
        {ReplaceAnswer::Cancel, false, FileActionCode::Skip, nullptr},
    };
    for (const Case& c : cases) {
        const FileAction decided = DecideFileAction(c.answer, c.exists);
        SCOPED_TRACE(std::string(answerName(c.answer)) + (c.exists ? " exists" : " new"));
        EXPECT_EQ(decided.action, c.action);
        // EXPECT_STREQ takes two null pointers as equal and a null against a string as different,
        // so the Cancel rows also prove that no text is given.
        EXPECT_STREQ(decided.textKey, c.text);
    }
}

// Only the program folder and the language code are set. The rest of the state keeps its defaults,
// so a row depends on nothing but its language.
NumberForm formOf(const char* languageCode) {
    AppState state;
    state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
    state.LanguageCode = languageCode;
    return NumberFormOf(state);
}

// The speed in each language's marks and its unit, from the delivered
// language files.
TEST(TransferTextsTest, SpeedsInTheLanguagesMarksAndUnit) {
    // A KB is 1000 bytes here: 12'345 gives 12.3 and 1'155'800 gives 1,155.8. Below one KB no zero
    // stands before the mark, so 500 reads .5, or ,5 in German.
    const struct {
        const char* language;
        double bytesPerSecond;
        const char* text;
    } cases[] = {
        {"ENU", 12'345, "12.3  KB/Sec"},
        {"ENU", 500, ".5  KB/Sec"},
        {"ENU", 0, ".0  KB/Sec"},
        {"ENU", 1'155'800, "1,155.8  KB/Sec"},
        {"DEU", 1'155'800, "1.155,8  KB/s"},
        {"DEU", 500, ",5  KB/s"},
        {"FRA", 36'620, "36,6  Ko/s"},
        {"FIN", 12'345, "12,3  kt/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.bytesPerSecond));
        EXPECT_EQ(speedText(formOf(c.language), c.bytesPerSecond), QString::fromUtf8(c.text));
    }
}

TEST(TransferTextsTest, TimeLeftAndProgressBarForms) {
    // With no speed there is no time to tell, so the text is empty. The other forms count one
    // second more than the division gives: 3'599'000 bytes at 1000 a second are 3599 seconds,
    // shown as a full hour.
    EXPECT_EQ(timeLeftText(1000, 0), QString());
    EXPECT_EQ(timeLeftText(0, 1000), QStringLiteral("00:00:01"));
    EXPECT_EQ(timeLeftText(3'599'000, 1000), QStringLiteral("01:00:00"));
    EXPECT_EQ(timeLeftText(-5, 1000), QStringLiteral("00:00:01")) << "bytes left never below 0";
    // 93'784 seconds are one day (86'400), 2 hours, 3 minutes and 4 seconds. The 1000 bytes taken
    // off make up for the added second.
    EXPECT_EQ(timeLeftText(int64_t(93'784) * 1000 - 1000, 1000), QStringLiteral("1d 02:03:04"));
    // A total of 0 gives an empty bar. Against a total of 10, a value of 5 gives five letters,
    // while 10 and 12 both stop at nine.
    EXPECT_EQ(progressBarText(10, 0, 0), QString());
    EXPECT_EQ(progressBarText(10, 5, 10), QStringLiteral("lllll"));
    EXPECT_EQ(progressBarText(10, 10, 10), QStringLiteral("lllllllll")) << "never quite full";
    EXPECT_EQ(progressBarText(10, 12, 10), QStringLiteral("lllllllll"));
}

TEST(TransferTextsTest, APeersSizeTextStandsForTheBytesWithinItsLastDigit) {
    EXPECT_TRUE(sizeTextMatches(QStringLiteral("999 bytes"), 999));
    EXPECT_FALSE(sizeTextMatches(QStringLiteral("999 bytes"), 998));
    // 123'456 bytes would round to 123.5 KB, so a text whose last digit was merely cut must match
    // too.
    EXPECT_TRUE(sizeTextMatches(QStringLiteral("123.4 KB"), 123'456));
    EXPECT_TRUE(sizeTextMatches(QStringLiteral("1,5 MB"), 1'520'000)) << "a comma locale";
    // The last digit stands for a million bytes here, and the two sizes lie about 706 million
    // apart.
    EXPECT_FALSE(sizeTextMatches(QStringLiteral("4.294 GB"), 5'000'000'000)) << "a wrapped file";
    EXPECT_FALSE(sizeTextMatches(QStringLiteral("lots"), 1));
}

// The sign of the fourth argument gives the direction: 1 is to the remote PC, -1 to the local one
// with the folders swapped, and 0 leaves out both direction and folders.
TEST(TransferTextsTest, LogLinesNameBothFoldersInTheirOrder) {
    EXPECT_EQ(transferLogLine(QStringLiteral("a.txt"), QStringLiteral("C:\\Src"),
                              QStringLiteral("D:\\Dst"), 1, FileActionCode::NewFile,
                              QStringLiteral("New file, Transferring")),
              QStringLiteral("a.txt, To REMOTE PC, C:\\Src to D:\\Dst, New file, Transferring, "
                             "Transferred"));
    // A fetch names the local destination first.
    EXPECT_EQ(transferLogLine(QStringLiteral("a.txt"), QStringLiteral("C:\\Remote"),
                              QStringLiteral("C:\\Local"), -1, FileActionCode::Overwrite,
                              QStringLiteral("Existing file, Overwriting")),
              QStringLiteral("a.txt, To LOCAL PC, C:\\Local to C:\\Remote, Existing file, "
                             "Overwriting, Overwritten"));
    // The action text is reworded for the log: a file missing at the target is called new, and the
    // action adds the closing word.
    EXPECT_EQ(transferLogLine(QStringLiteral("b"), {}, {}, 0, FileActionCode::Skip,
                              QStringLiteral("File Doesn't Exist here")),
              QStringLiteral("b, New file, Skipped"));
    // The optional last argument follows the line in brackets.
    EXPECT_EQ(transferLogLine(QStringLiteral("c"), {}, {}, 0, FileActionCode::Overwrite,
                              QStringLiteral("Overwrite Older file"), QStringLiteral("why")),
              QStringLiteral("c, Older, Overwritten (why)"));
}

}  // namespace
}  // namespace tandrel
