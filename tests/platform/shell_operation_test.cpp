/*
 * Runs copy, move, rename, delete and trash operations on real files in a temporary tree, then
 * checks both the returned result and what is left on disk. ShellOperationTest supplies the tree
 * and helpers that look at a symbolic link itself, since following it would hide whether the link
 * or its target was copied. TrashTest builds on it and points XDG_DATA_HOME and the working
 * directory at temporary folders, so that the trash is made there. Several tests make a row of
 * calls on one tree, where a later call relies on what an earlier one left, so their order
 * matters.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/shell_operation.h"
#include "platform/trash.h"
#include "platform/windows_errors.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// gtest builds a new fixture object for each test, so no test sees files that another one left in
// its tree.
class ShellOperationTest : public ::testing::Test {
  protected:
    // Outside stands for a folder that no drive shows: links to it must
    // not carry its data along.
    void makeOutside() const {
        tree.folder("Outside/Deep");
        tree.file("Outside/secret.txt", "secret");
        tree.file("Outside/Deep/more.txt", "more");
    }
    // lstat looks at the link itself; stat would follow it and never report S_ISLNK. A missing
    // path gives false too, so a test that expects false should also check the contents, as the
    // callers here do.
    bool isLink(const std::string& relative) const {
        struct stat st {};
        return ::lstat(tree.path(relative).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    std::string linkTarget(const std::string& relative) const {
        char target[4096];
        const ssize_t n = ::readlink(tree.path(relative).c_str(), target, sizeof target);
        return n < 0 ? "<none>" : std::string(target, size_t(n));
    }

    test::TempTree tree;
};

TEST_F(ShellOperationTest, CollisionNamesFollowTheWindowsPattern) {
    tree.file("a.txt");
    // Each call sees one more name taken than the call before: first the plain suffix is free,
    // then counting starts at 2, not 1.
    EXPECT_EQ(collisionName(tree.root(), "a.txt"), "a - Copy.txt");
    tree.file("a - Copy.txt");
    EXPECT_EQ(collisionName(tree.root(), "a.txt"), "a - Copy (2).txt");
    tree.file("a - Copy (2).txt");
    EXPECT_EQ(collisionName(tree.root(), "a.txt"), "a - Copy (3).txt");
    // "Folder" does not exist in the tree and still gets the suffix: the function looks for a free
    // copy name and does not ask whether the original name is free.
    EXPECT_EQ(collisionName(tree.root(), "Folder"), "Folder - Copy");
    // Only the last extension stays behind the suffix, so the name splits into "archive.tar" and
    // ".gz".
    EXPECT_EQ(collisionName(tree.root(), "archive.tar.gz"), "archive.tar - Copy.gz");
}

TEST_F(ShellOperationTest, CopyIntoTheItemsOwnFolderNeedsRenameOnCollision) {
    tree.file("a.txt", "data");
    // Source and target are the same file here, which is an error of its own. Adding 8 to the
    // flags in the next call turns the same request into a copy under a collision name, with the
    // original left as it was.
    const ShellResult same = nativeCopyMove(false, {tree.path("a.txt")}, tree.root(), 16);
    EXPECT_EQ(same.result, ShellSameFile);
    const ShellResult renamed = nativeCopyMove(false, {tree.path("a.txt")}, tree.root(), 8 | 16);
    EXPECT_EQ(renamed.result, 0);
    EXPECT_EQ(tree.contents("a - Copy.txt"), "data");
    EXPECT_EQ(tree.contents("a.txt"), "data");
}

TEST_F(ShellOperationTest, CopiesFoldersWithTimesAndMergesIntoExistingOnes) {
    tree.folder("src/Docs/Deep");
    tree.file("src/Docs/one.txt", "1");
    tree.file("src/Docs/Deep/two.txt", "2");
    // A time far in the past shows whether the copy carries it over; a copy that only wrote the
    // data would show the present time.
    tree.times("src/Docs/one.txt", 1500000000, 1600000000);
    tree.folder("dst/Docs");
    // one.txt exists on both sides and must be replaced, while keep.txt exists only in the target
    // and must survive. Replacing the whole folder instead of merging would lose it.
    tree.file("dst/Docs/one.txt", "old");
    tree.file("dst/Docs/keep.txt", "k");
    const ShellResult r = nativeCopyMove(false, {tree.path("src/Docs")}, tree.path("dst"), 16);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(tree.contents("dst/Docs/one.txt"), "1");
    EXPECT_EQ(tree.contents("dst/Docs/Deep/two.txt"), "2");
    EXPECT_EQ(tree.contents("dst/Docs/keep.txt"), "k");
    struct stat st {};
    // ASSERT stops the test when stat fails, since st would then hold only zeros and the time
    // check would mislead.
    ASSERT_EQ(::stat(tree.path("dst/Docs/one.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
}

TEST_F(ShellOperationTest, ReplacingAsksUnlessToldNotTo) {
    tree.folder("dst");
    tree.file("a.txt", "new");
    tree.file("b.txt", "new");
    tree.file("dst/a.txt", "old");
    tree.file("dst/b.txt", "old");
    std::vector<std::string> asked;
    // The path is recorded before the count is read, so the first question sees a size of 1 and
    // gets No, and the second sees 2 and gets Yes. The first path handed over is the file about to
    // be replaced, not the source.
    auto answerNoThenYes = [&](ShellQuestion q, const std::vector<std::string>& paths) {
        EXPECT_EQ(q, ShellQuestion::ReplaceFile);
        asked.push_back(paths.at(0));
        return asked.size() == 1 ? ShellAnswer::No : ShellAnswer::Yes;
    };
    const ShellResult r = nativeCopyMove(false, {tree.path("a.txt"), tree.path("b.txt")},
                                         tree.path("dst"), 0, answerNoThenYes);
    // A No skips one file and the run goes on with the next. The result stays 0, so only aborted
    // tells the caller that something was left out.
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.aborted);  // one file was left as it was
    EXPECT_EQ(asked, (std::vector<std::string>{tree.path("dst/a.txt"), tree.path("dst/b.txt")}));
    EXPECT_EQ(tree.contents("dst/a.txt"), "old");
    EXPECT_EQ(tree.contents("dst/b.txt"), "new");

    auto cancel = [](ShellQuestion, const std::vector<std::string>&) {
        return ShellAnswer::Cancel;
    };
    // dst/a.txt still holds "old" because the first run was answered No for it, so there is again
    // something to ask about. Cancel sets aborted as No does, but also returns an error.
    const ShellResult c = nativeCopyMove(false, {tree.path("a.txt")}, tree.path("dst"), 0, cancel);
    EXPECT_TRUE(c.aborted);
    EXPECT_EQ(c.result, WinError::Cancelled);
    EXPECT_EQ(tree.contents("dst/a.txt"), "old");
}

TEST_F(ShellOperationTest, MovesAndRefusesAFolderIntoItself) {
    tree.folder("F/Inner");
    tree.file("F/x", "x");
    tree.folder("T");
    // The target lies inside the folder being moved. The refusal must leave F whole, because the
    // next call moves the same folder to a valid place.
    EXPECT_EQ(nativeCopyMove(true, {tree.path("F")}, tree.path("F/Inner"), 16).result,
              WinError::AccessDenied);
    EXPECT_EQ(nativeCopyMove(true, {tree.path("F")}, tree.path("T"), 16).result, 0);
    EXPECT_FALSE(tree.exists("F"));
    EXPECT_EQ(tree.contents("T/F/x"), "x");
    EXPECT_EQ(nativeCopyMove(true, {tree.path("gone")}, tree.path("T"), 16).result,
              WinError::FileNotFound);
}

TEST_F(ShellOperationTest, ACopyThroughALinkLoopEnds) {
    tree.folder("Loop/Sub");
    tree.file("Loop/Sub/f", "f");
    // The link leads back to its own ancestor. A copy that followed it would go
    // Loop/Sub/back/Sub/back and so on without end, so the test checks first of all that the call
    // returns.
    tree.link(tree.path("Loop"), "Loop/Sub/back");
    tree.folder("Out");
    EXPECT_EQ(nativeCopyMove(false, {tree.path("Loop")}, tree.path("Out"), 16).result, 0);
    EXPECT_EQ(tree.contents("Out/Loop/Sub/f"), "f");
}

TEST_F(ShellOperationTest, LinksBelowTheItemsAreCopiedAsLinks) {
    makeOutside();
    tree.folder("Src/Proj");
    tree.file("Src/Proj/a.txt", "a");
    // Three kinds of link are tried: an absolute one to a folder, a relative one to a file and one
    // whose target does not exist. Src/Proj and Dst/Proj are equally deep, so the relative text
    // still leads to the same file after the copy.
    tree.link(tree.path("Outside"), "Src/Proj/folderLink");
    tree.link("../../Outside/secret.txt", "Src/Proj/fileLink");
    tree.link(tree.path("Outside/gone"), "Src/Proj/dangling");
    tree.folder("Dst");
    ASSERT_EQ(nativeCopyMove(false, {tree.path("Src/Proj")}, tree.path("Dst"), 16).result, 0);
    EXPECT_EQ(tree.contents("Dst/Proj/a.txt"), "a");
    EXPECT_TRUE(isLink("Dst/Proj/folderLink"));
    // The stored text is compared, not the place it leads to, so a link rewritten to another
    // spelling of the same target would fail.
    EXPECT_EQ(linkTarget("Dst/Proj/folderLink"), tree.path("Outside"));
    EXPECT_TRUE(isLink("Dst/Proj/fileLink"));
    EXPECT_EQ(linkTarget("Dst/Proj/fileLink"), "../../Outside/secret.txt");
    EXPECT_TRUE(isLink("Dst/Proj/dangling"));
    // The originals are read again to show that copying the links did not alter what they lead to.
    EXPECT_EQ(tree.contents("Outside/secret.txt"), "secret");
    EXPECT_EQ(tree.contents("Outside/Deep/more.txt"), "more");
}

TEST_F(ShellOperationTest, ALinkInTheWayAtTheTargetIsNeverWrittenThrough) {
    makeOutside();
    tree.folder("Src/Deep");
    tree.file("Src/Deep/more.txt", "overwritten");
    tree.file("Src/secret.txt", "new");
    tree.folder("Dst");
    tree.link(tree.path("Outside/Deep"), "Dst/Deep");
    tree.link(tree.path("Outside/secret.txt"), "Dst/secret.txt");
    // Merging into Dst/Deep would go through the link and overwrite Outside/Deep/more.txt, so the
    // folder copy is refused. A link in the way of a file is treated differently in the next call:
    // it is removed and a plain file takes its place.
    EXPECT_EQ(nativeCopyMove(false, {tree.path("Src/Deep")}, tree.path("Dst"), 16).result,
              WinError::AlreadyExists);
    EXPECT_EQ(nativeCopyMove(false, {tree.path("Src/secret.txt")}, tree.path("Dst"), 16).result, 0);
    EXPECT_FALSE(isLink("Dst/secret.txt"));  // the link gave way to the copy
    EXPECT_EQ(tree.contents("Dst/secret.txt"), "new");
    EXPECT_EQ(tree.contents("Outside/secret.txt"), "secret");
    EXPECT_EQ(tree.contents("Outside/Deep/more.txt"), "more");
}

TEST_F(ShellOperationTest, AnItemThatIsALinkIsCopiedAsWhatItLeadsToButMovedAsTheLink) {
    tree.folder("Data/Sub");
    tree.file("Data/a.txt", "a");
    tree.link(tree.path("Data"), "Shortcut");
    tree.folder("Copied");
    tree.folder("Moved");
    // The copy has to come before the move, which takes Shortcut away. Copying an item named
    // directly follows the link and yields a real folder with its contents, unlike a link found
    // further down inside an item.
    EXPECT_EQ(nativeCopyMove(false, {tree.path("Shortcut")}, tree.path("Copied"), 16).result, 0);
    EXPECT_FALSE(isLink("Copied/Shortcut"));
    EXPECT_EQ(tree.contents("Copied/Shortcut/a.txt"), "a");
    EXPECT_TRUE(tree.exists("Copied/Shortcut/Sub"));
    EXPECT_EQ(nativeCopyMove(true, {tree.path("Shortcut")}, tree.path("Moved"), 16).result, 0);
    // Moving carries over the link itself, so Data stays where it was and keeps its file.
    EXPECT_TRUE(isLink("Moved/Shortcut"));
    EXPECT_FALSE(tree.exists("Shortcut"));
    EXPECT_EQ(tree.contents("Data/a.txt"), "a");
}

TEST_F(ShellOperationTest, DeletingALinkNeverTouchesWhatItLeadsTo) {
    makeOutside();
    tree.folder("Box");
    tree.link(tree.path("Outside"), "Box/away");
    tree.link(tree.path("Outside/secret.txt"), "Box/file");
    tree.link(tree.path("Outside/Deep"), "Direct");
    // Links are met in two ways: inside a folder that is deleted with its contents, and named
    // directly as an item. Following either kind would empty the Outside folder.
    EXPECT_EQ(nativeDelete({tree.path("Box"), tree.path("Direct")}, 16).result, 0);
    EXPECT_FALSE(tree.exists("Box"));
    EXPECT_FALSE(tree.exists("Direct"));
    EXPECT_EQ(tree.contents("Outside/secret.txt"), "secret");
    EXPECT_EQ(tree.contents("Outside/Deep/more.txt"), "more");
}

TEST_F(ShellOperationTest, RenameRefusesATakenNameButChangesLetterCase) {
    tree.file("a.txt", "a");
    tree.file("b.txt", "b");
    // The refused rename must leave both files alone; a.txt is needed again for the change of case
    // below.
    EXPECT_EQ(nativeRename(tree.path("a.txt"), tree.path("b.txt")).result, WinError::AlreadyExists);
    EXPECT_EQ(tree.contents("b.txt"), "b");
    // A lookup that ignores case would find a.txt itself under the new name. The item must not
    // count as being in its own way.
    EXPECT_EQ(nativeRename(tree.path("a.txt"), tree.path("A.TXT")).result, 0);
    EXPECT_EQ(tree.contents("A.TXT"), "a");
    EXPECT_EQ(nativeRename(tree.path("none"), tree.path("x")).result, WinError::FileNotFound);
}

TEST_F(ShellOperationTest, DeletesOutrightAfterTheAnswerYes) {
    tree.folder("dir/sub");
    tree.file("dir/sub/f");
    tree.file("g");
    int questions = 0;
    // The callback counts its calls because the whole list is meant to be put in a single
    // question, holding both paths, rather than one question per item.
    auto no = [&](ShellQuestion q, const std::vector<std::string>& paths) {
        ++questions;
        EXPECT_EQ(q, ShellQuestion::DeleteItems);
        EXPECT_EQ(paths.size(), 2u);
        return ShellAnswer::No;
    };
    const ShellResult refused = nativeDelete({tree.path("dir"), tree.path("g")}, 0, no);
    EXPECT_TRUE(refused.aborted);
    EXPECT_EQ(questions, 1);
    // The file deep inside the folder is checked, so a delete that began before the answer came
    // would show.
    EXPECT_TRUE(tree.exists("dir/sub/f"));
    EXPECT_EQ(nativeDelete({tree.path("dir"), tree.path("g")}, 16).result, 0);
    EXPECT_FALSE(tree.exists("dir"));
    EXPECT_FALSE(tree.exists("g"));
    // g went with the call before, so an item that is already gone is reported as an error, not
    // passed over as done.
    EXPECT_EQ(nativeDelete({tree.path("g")}, 16).result, WinError::FileNotFound);
}

// The trash lives in XDG_DATA_HOME, which need not exist beforehand.
class TrashTest : public ShellOperationTest {
  protected:
    // The environment and the working directory belong to the whole process, so the old values are
    // kept for TearDown. m_had tells a variable that was not set from one that was set but empty.
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_had = old != nullptr;
        // The text is copied because the pointer from getenv may no longer hold the old value once
        // setenv has run.
        if (old) m_old = old;
        ::setenv("XDG_DATA_HOME", m_data.path().toStdString().append("/share").c_str(), 1);
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_cwd.path());
    }
    // Runs before the members are destroyed, so the process has left m_cwd by the time
    // QTemporaryDir removes that folder.
    void TearDown() override {
        QDir::setCurrent(m_oldCwd);
        if (m_had)
            ::setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    std::string trash(const std::string& relative) const {
        return m_data.path().toStdString() + "/share/Trash/" + relative;
    }
    // Both folders are deleted with the fixture, and whatever was put into the trash goes with
    // them.
    QTemporaryDir m_data, m_cwd;
    QString m_oldCwd;
    bool m_had = false;
    std::string m_old;
};

TEST_F(TrashTest, DeleteWithUndoGoesToTheTrashEvenWithoutADataFolder) {
    tree.file("report.txt", "r");
    tree.folder("Old");
    const ShellResult r =
        nativeDelete({tree.path("report.txt"), tree.path("Old")}, ShellFlag::AllowUndo | 16);
    EXPECT_EQ(r.result, 0);
    EXPECT_FALSE(tree.exists("report.txt"));
    EXPECT_FALSE(tree.exists("Old"));
    struct stat st {};
    // A trashed item has two parts: the data under files and a .trashinfo record under info. The
    // folder Old is only checked for its data.
    EXPECT_EQ(::stat(trash("files/report.txt").c_str(), &st), 0);
    EXPECT_EQ(::stat(trash("info/report.txt.trashinfo").c_str(), &st), 0);
    EXPECT_EQ(::stat(trash("files/Old").c_str(), &st), 0);
    // A files folder in the working directory would mean that the trash path had been used as a
    // relative one.
    EXPECT_FALSE(QDir(m_cwd.path()).exists(QStringLiteral("files")));
}

TEST_F(TrashTest, TrashingALinkMovesTheLinkOnly) {
    makeOutside();
    tree.link(tree.path("Outside/Deep"), "Direct");
    EXPECT_EQ(nativeDelete({tree.path("Direct")}, ShellFlag::AllowUndo | 16).result, 0);
    EXPECT_FALSE(tree.exists("Direct"));
    struct stat st {};
    // stat would follow the link and report the folder behind it, hiding whether the link itself
    // was moved.
    ASSERT_EQ(::lstat(trash("files/Direct").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(tree.contents("Outside/Deep/more.txt"), "more");
}

TEST_F(TrashTest, ReportsWhereTheItemWent) {
    tree.file("x");
    std::string where;
    ASSERT_EQ(moveToTrash(tree.path("x"), &where), 0);
    EXPECT_EQ(where, trash("files/x"));
    // The place is optional and left out here. x is already in the trash, so the second try finds
    // no source.
    EXPECT_EQ(moveToTrash(tree.path("x")), WinError::FileNotFound);
}

}  // namespace
}  // namespace tandrel
