// Where the program's clipboard may be pasted, into which folder the copies
// are renamed, and what a drop does: each a table of the pane or drop and
// the clipboard's content.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/drop_rules.h"
#include "app/files/paste_rules.h"

namespace tandrel {
namespace {

ProgramClipboard taken(ClipAction action, ClipView view, std::vector<std::string> items,
                       std::string destination = "") {
    return ProgramClipboard{action, view, std::move(destination), std::move(items)};
}

PasteTarget pane(Side side, bool folders, const char* shown, int selected = 0,
                 bool outside = false) {
    return PasteTarget{side, folders, QString::fromUtf8(shown), selected, outside};
}

TEST(PasteRulesTest, APasteGoesWhereTheItemsMayLand) {
    const ProgramClipboard localFiles =
        taken(ClipAction::Copy, ClipView::LocalFiles, {"C:\\Data\\a.txt"});
    const ProgramClipboard localFolder =
        taken(ClipAction::Cut, ClipView::LocalFolders, {"C:\\Data\\Sub"});
    const ProgramClipboard remoteFolder =
        taken(ClipAction::Copy, ClipView::RemoteFolders, {"D:\\Backup\\Sub"});
    const ProgramClipboard unknownView = taken(ClipAction::Copy, ClipView::None, {"C:\\x.txt"});
    const ProgramClipboard none;
    struct Case {
        const char* name;
        PasteTarget target;
        ProgramClipboard clip;
        bool allowed;
    } cases[] = {
        {"files into a list with nothing selected", pane(Side::Remote, false, "D:\\B"), localFiles,
         true},
        {"files into a list with a selection", pane(Side::Remote, false, "D:\\B", 1), localFiles,
         false},
        {"files into a list that shows no folder", pane(Side::Remote, false, ""), localFiles,
         false},
        {"a folder into a list", pane(Side::Remote, false, "D:\\B"), localFolder, false},
        {"files of an unknown view into a list", pane(Side::Local, false, "C:\\B"), unknownView,
         true},
        {"files into the other PC's tree", pane(Side::Remote, true, "D:\\B"), localFiles, true},
        {"files into their own folder's tree", pane(Side::Local, true, "C:\\Data"), localFiles,
         false},
        {"files into another folder of their PC", pane(Side::Local, true, "C:\\Other"), localFiles,
         true},
        // The shown path is matched as it is spelt.
        {"files into their folder spelt otherwise", pane(Side::Local, true, "C:\\DATA"), localFiles,
         true},
        {"a folder into the folder it is in", pane(Side::Local, true, "C:\\Data"), localFolder,
         false},
        {"a folder from the peer", pane(Side::Local, true, "C:\\Data"), remoteFolder, true},
        {"an unknown view into a tree", pane(Side::Local, true, "C:\\Data"), unknownView, false},
        {"a tree that shows no folder", pane(Side::Local, true, ""), remoteFolder, false},
        {"nothing taken", pane(Side::Remote, false, "D:\\B"), none, false},
        {"outside files into the remote list", pane(Side::Remote, false, "D:\\B", 0, true), none,
         true},
        {"outside files into the remote tree", pane(Side::Remote, true, "D:\\B", 0, true), none,
         true},
        {"outside files into this PC", pane(Side::Local, false, "C:\\B", 0, true), none, false},
        {"our own clipboard before outside files", pane(Side::Remote, false, "D:\\B", 0, true),
         localFolder, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pasteAllowed(c.target, c.clip), c.allowed) << c.name;
}

TEST(PasteRulesTest, CopiesIntoTheItemsOwnFolderTakeNewNames) {
    struct Case {
        std::vector<std::string> items;
        const char* destination;
        bool ownFolder;
    } cases[] = {
        {{"C:\\Data\\a.txt"}, "C:\\Data", true},
        {{"C:\\Data\\a.txt"}, "c:\\DATA", true},
        {{"C:\\a.txt"}, "C:\\", true},
        {{"C:\\Data\\a.txt", "C:\\Other\\b.txt"}, "C:\\Other", false},  // the first item decides
        {{"C:\\Data\\a.txt"}, "C:\\Data\\Sub", false},
        {{}, "C:\\Data", false},
    };
    for (const Case& c : cases) {
        const ProgramClipboard clip =
            taken(ClipAction::Copy, ClipView::LocalFiles, c.items, c.destination);
        EXPECT_EQ(pastesIntoOwnFolder(clip), c.ownFolder) << c.destination;
    }
}

TEST(DropRulesTest, ADropMovesWithinADriveAndCopiesAcrossDrivesAndPCs) {
    struct Case {
        Side target;
        ClipView view;
        std::vector<std::string> items;
        const char* destination;
        ClipAction action;
    } cases[] = {
        {Side::Local,
         ClipView::LocalFiles,
         {"C:\\Data\\a.txt", "D:\\b.txt"},
         "C:\\Other",
         ClipAction::Cut},
        {Side::Local, ClipView::LocalFolders, {"C:\\Data"}, "D:\\Backup", ClipAction::Copy},
        {Side::Local, ClipView::LocalFiles, {"c:\\data\\a.txt"}, "C:\\Other", ClipAction::Cut},
        // The first item decides.
        {Side::Local,
         ClipView::LocalFiles,
         {"D:\\a.txt", "C:\\b.txt"},
         "C:\\Other",
         ClipAction::Copy},
        {Side::Local, ClipView::LocalFiles, {}, "C:\\Other", ClipAction::Copy},
        {Side::Local, ClipView::LocalFiles, {"C:\\Data\\a.txt"}, "", ClipAction::Copy},
        {Side::Remote, ClipView::RemoteFolders, {"C:\\Data"}, "C:\\Other", ClipAction::Cut},
        // Between the PCs a drag copies, drive letters alike or not.
        {Side::Remote, ClipView::LocalFiles, {"C:\\Data\\a.txt"}, "C:\\Other", ClipAction::Copy},
        {Side::Local, ClipView::RemoteFolders, {"C:\\Data"}, "C:\\Other", ClipAction::Copy},
    };
    for (const Case& c : cases) {
        const ProgramClipboard clip = taken(ClipAction::None, c.view, c.items, c.destination);
        EXPECT_EQ(dropAction(c.target, clip), c.action)
            << (c.items.empty() ? "(none)" : c.items[0]) << " onto " << c.destination;
    }
}

}  // namespace
}  // namespace tandrel
