#include <gtest/gtest.h>

#include "app/core/language_texts.h"
#include "app/files/new_names.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class NewNamesTest : public test::DriveFixture {};

// Every rule of a new name, on this PC (32) and towards a 16-mode peer:
// the fault found, and the box a refusal shows for a folder and for a file.
TEST_F(NewNamesTest, ANewNameIsRefusedWithTheTextOfItsCommand) {
    const QString folderText = GetText(state, "Text", "Folder name");
    const QString fileText = GetText(state, "Text", "Can't rename file.");
    const QString dosText = QStringLiteral("Not a legal DOS name");
    struct Case {
        const char* name;
        int linkMode;
        NameFault fault;
        QString folderBox;  // empty: no box
        QString fileBox;
    };
    const Case cases[] = {
        {"Reports 2024", 32, NameFault::None, {}, {}},
        {".profile", 32, NameFault::None, {}, {}},
        {"a..b", 32, NameFault::None, {}, {}},
        {"", 32, NameFault::NotAName, folderText, fileText},
        {"   ", 32, NameFault::NotAName, folderText, fileText},
        {"..", 32, NameFault::NotAName, folderText, fileText},
        {". .", 32, NameFault::NotAName, folderText, fileText},
        {"a\\b", 32, NameFault::NotAName, folderText, fileText},
        {"a/b", 32, NameFault::NotAName, folderText, fileText},
        {"C:", 32, NameFault::NotAName, folderText, fileText},
        {"what?", 32, NameFault::NotAName, folderText, fileText},
        {"*.txt", 32, NameFault::NotAName, folderText, fileText},
        {"say \"hi\"", 32, NameFault::NotAName, folderText, fileText},
        {"<a>", 32, NameFault::NotAName, folderText, fileText},
        {"a|b", 32, NameFault::NotAName, folderText, fileText},
        {"tab\there", 32, NameFault::NotAName, folderText, fileText},
        {"README.TXT", 16, NameFault::None, {}, {}},
        {"NOEXT", 16, NameFault::None, {}, {}},
        {"LONGFILENAME.TXT", 32, NameFault::None, {}, {}},
        {"LONGFILENAME.TXT", 16, NameFault::DosLength, dosText, dosText},
        {"FILE.HTML", 16, NameFault::DosLength, dosText, dosText},
        {"MY FILE.TXT", 16, NameFault::DosBlank, folderText, fileText},
        {"a?b", 16, NameFault::NotAName, folderText, fileText},
        {"..", 16, NameFault::NotAName, folderText, fileText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.linkMode));
        EXPECT_EQ(newNameFault(c.name, c.linkMode), c.fault);
        for (const NameUse use : {NameUse::Folder, NameUse::File}) {
            user.boxes.clear();
            const QString& box = use == NameUse::Folder ? c.folderBox : c.fileBox;
            EXPECT_EQ(acceptNewName(state, c.name, c.linkMode, use), c.fault == NameFault::None);
            ASSERT_EQ(user.boxes.size(), box.isEmpty() ? 0u : 1u);
            if (!box.isEmpty()) {
                EXPECT_EQ(user.boxes[0].text, box);
                EXPECT_EQ(user.boxes[0].icon, MsgIcon::Exclamation);
            }
        }
    }
    EXPECT_NE(folderText, QStringLiteral("translation missing"));
}

// The name a rename within one folder gives, whatever the folder's depth.
TEST(RenamedNameTest, IsWhatFollowsTheOldFolder) {
    // A path that does not start with the old folder comes back whole, as the D: row shows. Below
    // the old folder any deeper part stays in the name ("x\\y.txt"), and a path ending at the
    // folder gives an empty name. At a root the folder's own backslash is the separator, so
    // "C:\\b.txt" gives "b.txt" and loses no letter.
    struct Case {
        const char* oldPath;
        const char* newPath;
        const char* name;
    } cases[] = {
        {"C:\\Data\\a.txt", "C:\\Data\\b.txt", "b.txt"},
        {"C:\\a.txt", "C:\\b.txt", "b.txt"},
        {"C:\\Data", "C:\\Projects", "Projects"},
        {"C:\\Data\\a.txt", "C:\\Data\\x\\y.txt", "x\\y.txt"},
        {"C:\\Data\\a.txt", "C:\\Data\\", ""},
        {"C:\\Data\\a.txt", "D:\\Data\\a.txt", "D:\\Data\\a.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(renamedName(c.oldPath, c.newPath), c.name) << c.newPath;
}

}  // namespace
}  // namespace tandrel
