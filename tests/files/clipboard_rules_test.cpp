/*
 * Checks what is screened out of the program clipboard before a paste: a folder headed into itself
 * or below itself, and local items that no longer exist. The tests that need a clipboard fill
 * state.lstClipBoard through one helper, call the function under test on the shared state, then
 * read its result. That result shows in the return value, in the boxes recorded by user, or in the
 * entries left behind. The path comparison takes two plain strings and needs none of this state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/clipboard_rules.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class ClipboardRulesTest : public test::DriveFixture {
  protected:
    // Builds the flat entry list in the order operation, view, destination, so the items start at
    // the fourth entry. The last test reads its entries back in the same order.
    void clip(const std::string& operation, const std::string& destination,
              const std::vector<std::string>& items, const std::string& view = "tvLocal") {
        std::vector<std::string> entries{operation, view, destination};
        entries.insert(entries.end(), items.begin(), items.end());
        state.lstClipBoard = ProgramClipboard::fromEntries(entries);
    }
};

TEST_F(ClipboardRulesTest, AFolderIsNeverPastedIntoItselfOrItsOwnSubfolders) {
    const QString below =
        QStringLiteral(": The destination folder is a subfolder of the source folder.");
    const QString same =
        QStringLiteral(": The destination folder is the same as the source folder.");
    struct Case {
        const char* operation;
        const char* source;
        const char* destination;
        QString text;  // empty: goes ahead without a box
        QString title;
    } cases[] = {
        {"Cut", "C:\\Data", "C:\\Data\\Sub", "Cannot move Data" + below, "Error Moving File"},
        {"Copy", "C:\\Data", "C:\\Data\\Sub\\Deeper", "Cannot copy Data" + below,
         "Error Copying File"},
        {"Cut", "C:\\Data", "C:\\DATA\\sub", "Cannot move Data" + below, "Error Moving File"},
        {"Cut", "C:\\Data", "C:\\Data", "Cannot move Data" + same, "Error Moving File"},
        {"Copy", "C:\\Data", "C:\\data", "Cannot copy Data" + same, "Error Copying File"},
        {"Cut", "C:\\Data\\", "C:\\Data\\Sub", "Cannot move Data" + below, "Error Moving File"},
        // Only a destination below "C:\Data\" is refused.
        {"Cut", "C:\\Data", "C:\\Database", {}, {}},
        {"Copy", "C:\\Data", "C:\\Database\\Data", {}, {}},
        {"Cut", "C:\\Data\\Sub", "C:\\Data", {}, {}},
        {"Cut", "C:\\Data", "C:\\", {}, {}},
        {"Copy", "D:\\Data", "C:\\Data\\Sub", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.source + " into " + c.destination);
        // Boxes pile up over the rows, so without this the count of one below would fail at the
        // second refused row.
        user.boxes.clear();
        clip(c.operation, c.destination, {c.source});
        EXPECT_EQ(DestinationInsideSource(state), !c.text.isEmpty());
        if (c.text.isEmpty()) {
            EXPECT_TRUE(user.boxes.empty());
            continue;
        }
        // An ASSERT, because the lines after it index boxes[0], which must exist.
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, c.text);
        EXPECT_EQ(user.boxes[0].title, c.title);
        EXPECT_EQ(user.boxes[0].icon, MsgIcon::Critical);
        EXPECT_EQ(user.boxes[0].buttons, MsgButtons::Ok);
    }
}

// Only letter case is ignored. A trailing backslash still makes two paths differ, so a caller
// holding "C:\Data\" gets no match with "C:\Data".
TEST_F(ClipboardRulesTest, PathsAreTheSameWhateverTheirLetterCase) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"C:\\Data", "c:\\DATA", true},    {"C:\\Data", "C:\\Data", true},
        {"C:\\Data", "C:\\Data\\", false}, {"C:\\Data", "C:\\Date", false},
        {"C:\\Data", "D:\\Data", false},
    };
    for (const Case& c : cases) EXPECT_EQ(samePath(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(ClipboardRulesTest, ItemsThatNoLongerExistAreTakenOutOfTheClipboard) {
    folder("Data/Sub");
    file("Data/a.txt", "a");
    // Mixes two items that exist, one of them in another letter case, with a missing file, a
    // missing folder and a drive letter for which the test creates nothing.
    clip("Cut", "C:\\Other",
         {"C:\\Data\\a.txt", "C:\\Data\\gone.txt", "C:\\DATA\\SUB", "C:\\Gone\\x.txt", "Q:\\x.txt"},
         "lvLocal");
    const std::vector<std::string> vanished = takeOutVanishedLocalItems(state);
    EXPECT_EQ(vanished,
              (std::vector<std::string>{"C:\\Data\\gone.txt", "C:\\Gone\\x.txt", "Q:\\x.txt"}));
    // The three leading entries stay, and the surviving items keep their order and the spelling
    // they were clipped with.
    EXPECT_EQ(state.lstClipBoard.entries(),
              (std::vector<std::string>{"Cut", "lvLocal", "C:\\Other", "C:\\Data\\a.txt",
                                        "C:\\DATA\\SUB"}));
    // A second call finds nothing, since the first already removed what it reported.
    EXPECT_TRUE(takeOutVanishedLocalItems(state).empty());
}

}  // namespace
}  // namespace tandrel
