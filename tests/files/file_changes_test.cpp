#include <cstdlib>

#include <gtest/gtest.h>

#include "app/files/file_changes.h"
#include "platform/windows_errors.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class FileChangesTest : public test::DriveFixture {};

TEST_F(FileChangesTest, MakeFolderTakesTheLetterCaseAskedForWhenItExists) {
    folder("Data");
    // With -1 the existing folder is renamed to the spelling asked for, although the result still
    // says that it exists. With 0, as below, it keeps its name.
    EXPECT_EQ(MakeFolder(state, "C:\\data", -1), WinError::AlreadyExists);
    EXPECT_EQ(namesIn(""), QStringList{QStringLiteral("data")});
    EXPECT_EQ(MakeFolder(state, "C:\\DATA", 0), WinError::AlreadyExists);
    EXPECT_EQ(namesIn(""), QStringList{QStringLiteral("data")});

    EXPECT_EQ(MakeFolder(state, "C:\\data\\New", 0), 0);
    EXPECT_TRUE(exists("data/New"));
    // Only the last folder of a path is made; a missing parent is an error.
    EXPECT_EQ(MakeFolder(state, "C:\\Gone\\New", 0), WinError::PathNotFound);
    EXPECT_EQ(MakeFolder(state, "C:\\", 0), 0);  // too short to make
    EXPECT_EQ(MakeFolder(state, "Q:\\New", 0), WinError::PathNotFound);
}

TEST_F(FileChangesTest, ShellDeleteOutrightTakesEveryItemOfTheList) {
    folder("Old/Deep");
    file("Old/Deep/x.txt");
    file("a.txt");
    file("b.txt");
    // The first item is a folder with contents, found in another letter case. b.txt is not in the
    // list and has to stay.
    EXPECT_EQ(ShellDelete(state, {"C:\\OLD", "C:\\a.txt"}, DeleteOutright, 16), 0);
    EXPECT_EQ(namesIn(""), QStringList{QStringLiteral("b.txt")});
    EXPECT_EQ(ShellDelete(state, {"C:\\b.txt"}, DeleteOutright, 16), 0);
    EXPECT_TRUE(namesIn("").isEmpty());
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(FileChangesTest, ShellDeleteNeverRemovesADriveRootOrAnythingOutsideTheDrive) {
    file("keep.txt");
    EXPECT_EQ(ShellDelete(state, {"C:\\"}, DeleteOutright, 16), WinError::AccessDenied);
    // The path climbs above the mapped folder and is refused as a whole, not cut back to the root.
    EXPECT_EQ(ShellDelete(state, {"C:\\..\\.."}, DeleteOutright, 16), WinError::AccessDenied);
    EXPECT_EQ(ShellDelete(state, {"Q:\\x"}, DeleteOutright, 16), WinError::PathNotFound);
    EXPECT_TRUE(exists("keep.txt"));
}

TEST_F(FileChangesTest, WithoutFlag16TheUserIsAsked) {
    file("a.txt");
    user.answers = {MsgAnswer::No};
    // Answering No gives an error code of its own, so the caller can tell a refusal from a
    // deletion.
    EXPECT_EQ(ShellDelete(state, {"C:\\a.txt"}, DeleteOutright, 0), WinError::Cancelled);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text,
              QStringLiteral("Are you sure you want to delete 'a.txt' permanently?"));
    EXPECT_EQ(user.boxes[0].title, QStringLiteral("Confirm File Delete"));
    EXPECT_TRUE(exists("a.txt"));
    user.answers = {MsgAnswer::Yes};
    EXPECT_EQ(ShellDelete(state, {"C:\\a.txt"}, DeleteOutright, 0), 0);
    EXPECT_FALSE(exists("a.txt"));
}

// The questions in other languages: one item by its name, several by a
// count in the form the language gives it.
TEST_F(FileChangesTest, TheQuestionsSpeakTheLanguageInUse) {
    struct Case {
        const char* code;
        ShellQuestion question;
        int items;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"DEU", ShellQuestion::DeleteItems, 1, "Möchten Sie „a.txt“ wirklich endgültig löschen?",
         "Löschen der Datei bestätigen"},
        {"DEU", ShellQuestion::TrashItems, 3,
         "Möchten Sie diese 3 Elemente wirklich in den Papierkorb verschieben?",
         "Löschen mehrerer Dateien bestätigen"},
        {"FRA", ShellQuestion::ReplaceFile, 1,
         "Ce dossier contient déjà un fichier nommé « a.txt ».\r\n\r\nVoulez-vous remplacer le "
         "fichier existant ?",
         "Confirmer le remplacement du fichier"},
        {"HRV", ShellQuestion::DeleteItems, 21,
         "Jeste li sigurni da želite trajno izbrisati 21 stavku?",
         "Potvrda brisanja više datoteka"},
        {"HRV", ShellQuestion::DeleteItems, 3,
         "Jeste li sigurni da želite trajno izbrisati ove 3 stavke?",
         "Potvrda brisanja više datoteka"},
        {"HRV", ShellQuestion::DeleteItems, 12,
         "Jeste li sigurni da želite trajno izbrisati ovih 12 stavki?",
         "Potvrda brisanja više datoteka"},
        {"SLV", ShellQuestion::TrashItems, 2,
         "Ali ste prepričani, da želite ta 2 elementa premakniti v Koš?",
         "Potrditev brisanja več datotek"},
        {"SLV", ShellQuestion::TrashItems, 4,
         "Ali ste prepričani, da želite te 4 elemente premakniti v Koš?",
         "Potrditev brisanja več datotek"},
        {"SLV", ShellQuestion::TrashItems, 5,
         "Ali ste prepričani, da želite teh 5 elementov premakniti v Koš?",
         "Potrditev brisanja več datotek"},
        {"IND", ShellQuestion::DeleteItems, 2,
         "Anda yakin ingin menghapus 2 item ini secara permanen?",
         "Konfirmasi Penghapusan Beberapa File"},
        {"ENU", ShellQuestion::DeleteItems, 2,
         "Are you sure you want to delete these 2 items permanently?",
         "Confirm Multiple File Delete"},
    };
    for (const Case& c : cases) {
        state.LanguageCode = c.code;
        std::vector<std::string> paths(size_t(c.items), "/drive/c/b.txt");
        paths.front() = "/drive/c/a.txt";
        const ShellQuestionText asked = shellQuestionText(state, c.question, paths);
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.items));
        EXPECT_EQ(asked.text, QString::fromUtf8(c.text));
        EXPECT_EQ(asked.title, QString::fromUtf8(c.title));
    }
}

TEST_F(FileChangesTest, TheAskedQuestionComesFromTheLanguageFile) {
    file("a.txt");
    file("b.txt");
    state.LanguageCode = "DEU";
    user.answers = {MsgAnswer::No};
    EXPECT_EQ(ShellDelete(state, {"C:\\a.txt", "C:\\b.txt"}, DeleteOutright, 0),
              WinError::Cancelled);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text,
              QStringLiteral("Möchten Sie diese 2 Elemente wirklich endgültig löschen?"));
    EXPECT_EQ(user.boxes[0].title, QStringLiteral("Löschen mehrerer Dateien bestätigen"));
    EXPECT_TRUE(exists("a.txt") && exists("b.txt"));
}

// Points XDG_DATA_HOME, under which the desktop trash lies, at a temporary folder, so the tests
// can list the trash and leave the user's own alone.
class TrashDeleteTest : public FileChangesTest {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        // Kept apart from the value, since a variable that is unset differs from one that is
        // empty.
        m_had = old != nullptr;
        // Copied now because the pointer from getenv may no longer hold after setenv.
        if (old) m_old = old;
        ::setenv("XDG_DATA_HOME", m_data.path().toUtf8().constData(), 1);
    }
    void TearDown() override {
        if (m_had)
            ::setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    QStringList trash(const char* folder) const {
        return QDir(m_data.path() + "/Trash/" + folder)
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_data;
    bool m_had = false;
    std::string m_old;
};

TEST_F(TrashDeleteTest, AnyOtherFlagSendsTheItemsToTheTrash) {
    file("report.txt", "r");
    folder("Folder/Sub");
    EXPECT_EQ(ShellDelete(state, {"C:\\report.txt", "C:\\folder"}, 0, 16), 0);
    EXPECT_TRUE(namesIn("").isEmpty());
    // Each item is stored under its name on the disk, "Folder" and not "folder", with a matching
    // .trashinfo file that records where it came from.
    EXPECT_EQ(trash("files"), (QStringList{"Folder", "report.txt"}));
    EXPECT_EQ(trash("info"), (QStringList{"Folder.trashinfo", "report.txt.trashinfo"}));
}

TEST_F(FileChangesTest, ShellRenameTreatsNamesAsWindowsDoes) {
    folder("Data");
    file("Data/a.txt", "a");
    file("Data/b.txt", "b");
    // The disk could hold both B.TXT and b.txt, but Windows could not, so this is a clash. A new
    // letter case for the file itself, as next, is not.
    EXPECT_EQ(ShellRename(state, "C:\\Data\\a.txt", "C:\\Data\\B.TXT", 20),
              WinError::AlreadyExists);
    EXPECT_EQ(ShellRename(state, "C:\\Data\\a.txt", "C:\\Data\\A.TXT", 20), 0);
    EXPECT_EQ(namesIn("Data"), (QStringList{"A.TXT", "b.txt"}));
    // The file is called A.TXT by now and is still found.
    EXPECT_EQ(ShellRename(state, "C:\\data\\a.txt", "C:\\Data\\c.txt", 20), 0);
    EXPECT_EQ(contents("Data/c.txt"), "a");
    EXPECT_EQ(ShellRename(state, "C:\\Data\\none", "C:\\Data\\d.txt", 20), WinError::FileNotFound);
    EXPECT_EQ(ShellRename(state, "C:\\", "C:\\x", 20), WinError::AccessDenied);
}

TEST_F(FileChangesTest, CopyIntoTheSameFolderGivesCopiesNewNames) {
    folder("Data");
    file("Data/a.txt", "a");
    const ShellResult r = shellCopyMove(state, {"C:\\Data\\a.txt"}, "C:\\data", false, 8 | 16);
    EXPECT_EQ(r.result, 0);
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(namesIn("Data"), (QStringList{"a - Copy.txt", "a.txt"}));
    folder("Target");
    EXPECT_EQ(shellCopyMove(state, {"C:\\Data\\a.txt"}, "C:\\Target", true, 16).result, 0);
    EXPECT_EQ(namesIn("Target"), QStringList{"a.txt"});
}

}  // namespace
}  // namespace tandrel
