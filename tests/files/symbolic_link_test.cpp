#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/catalogue/command_payloads.h"
#include "app/files/file_changes.h"
#include "app/files/file_queries.h"
#include "app/files/folder_listing.h"
#include "app/files/subtree_walk.h"
#include "app/files/transfer_file.h"
#include "platform/windows_errors.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

// Drive C holds links to a folder and a file of another tree, which no
// drive shows, and links to its own folder and file.
class SymbolicLinkTest : public test::DriveFixture {
  protected:
    // The outside tree is a member, so it exists by the time this body runs. Away, secret.txt and
    // Box/away lead out of the drive; Docs and report-link.txt stay inside it.
    SymbolicLinkTest() {
        outside.folder("Deep");
        outside.file("secret.txt", "secret");
        outside.file("Deep/more.txt", "more");
        folder("Data/Sub");
        file("Data/report.txt", "report");
        link(outside.root(), "Away");
        link(outside.path("secret.txt"), "secret.txt");
        link("Data", "Docs");
        link("Data/report.txt", "report-link.txt");
        // Box holds nothing but an outward link, so it has to look empty.
        folder("Box");
        link(outside.root(), "Box/away");
    }

    // The names of a listing, sorted.
    static std::vector<std::string> namesOf(const std::string& list) {
        std::vector<std::string> names;
        // The text is a count, a bar, then entries that each end in a bar, with the name up to the
        // first star. In "0|" the start is 2, equal to the size, so there are no names. Without a
        // bar npos + 1 wraps to 0, and the test at > 0 ends the loop.
        for (size_t at = list.find('|') + 1; at > 0 && at < list.size();) {
            const size_t end = list.find('|', at);
            names.push_back(list.substr(at, list.find('*', at) - at));
            // If no further bar is found this wraps to 0 as well and ends the loop.
            at = end + 1;
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> subfolders(const char* folder) {
        std::string list;
        EXPECT_EQ(ListSubfolders(state, folder, list), 0);
        return namesOf(list);
    }
    std::vector<std::string> files(const char* folder) {
        std::string list;
        EXPECT_EQ(ListFiles(state, folder, list), 0);
        return namesOf(list);
    }
    bool isLink(const std::string& relative) const {
        // lstat looks at the link itself; stat would follow it and report the target.
        struct stat st {};
        return ::lstat(native(relative).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }

    test::TempTree outside{"Outside"};
};

using Names = std::vector<std::string>;

TEST_F(SymbolicLinkTest, ListingsShowTheLinksThatStayInsideTheDriveOnly) {
    // Away is missing here, while Docs is shown like a real folder since its target lies on the
    // drive.
    EXPECT_EQ(subfolders("C:\\"), (Names{"Box", "Data", "Docs"}));
    EXPECT_EQ(files("C:\\"), Names{"report-link.txt"});
    EXPECT_EQ(files("C:\\Docs"), Names{"report.txt"});
    std::string list;
    ASSERT_EQ(ListSubfolders(state, "C:\\Box", list), 0);
    EXPECT_EQ(list, "0|");
    // It starts as true so that the false below must come from the call.
    bool has = true;
    ASSERT_EQ(HasSubfolders(state, "C:\\Box", has), 0);
    EXPECT_FALSE(has);

    const SubtreeTotals totals = walkSubtree(state, "C:\\");
    EXPECT_EQ(totals.error, 0);
    EXPECT_EQ(totals.files, 2u);  // report.txt, report-link.txt; Docs is a link, not entered
    // The text "report" has 6 bytes and counts twice, once as the file and once through
    // report-link.txt.
    EXPECT_EQ(totals.bytes, 12u);
    Names walked = state.lstSubTree;
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, (Names{"C:\\", "C:\\Box", "C:\\Data", "C:\\Data\\Sub"}));
    // Away and Box/away are left out of the links too, not just left unentered.
    EXPECT_EQ(totals.links, Names{"C:\\Docs"});

    FileInformation info;
    ASSERT_EQ(FileInfo(state, "C:\\Docs\\report.txt", info), 0);
    EXPECT_TRUE(info.exists);
    // The size is that of the target, 6 bytes, not the length of the link.
    EXPECT_EQ(OpenForRead(state, "C:\\report-link.txt").size, 6u);
    CloseTransferFile(state);
}

TEST_F(SymbolicLinkTest, EveryServiceRefusesAPathThroughALinkThatLeadsOutside) {
    using Service = std::function<int(const std::string& path)>;
    const std::pair<const char*, Service> services[] = {
        {"FileInfo",
         [&](const std::string& path) {
             FileInformation info;
             return FileInfo(state, path, info);
         }},
        {"OpenForRead", [&](const std::string& path) { return OpenForRead(state, path).error; }},
        {"CreateForWrite",
         [&](const std::string& path) { return CreateForWrite(state, path, false); }},
        {"ListFiles",
         [&](const std::string& path) {
             std::string list;
             return ListFiles(state, path, list);
         }},
        {"HasSubfolders",
         [&](const std::string& path) {
             bool has = false;
             return HasSubfolders(state, path, has);
         }},
        {"LongName",
         [&](const std::string& path) {
             std::string name;
             return LongName(state, path, name);
         }},
        {"MakeFolder",
         [&](const std::string& path) { return MakeFolder(state, path + "\\New", 0); }},
        {"ShellDelete",
         [&](const std::string& path) { return ShellDelete(state, {path}, DeleteOutright, 16); }},
        {"ShellRename",
         [&](const std::string& path) { return ShellRename(state, path, "C:\\renamed", 20); }},
        {"shellCopyMove from",
         [&](const std::string& path) {
             return shellCopyMove(state, {path}, "C:\\Data", false, 16).result;
         }},
        {"shellCopyMove into",
         [&](const std::string& path) {
             return shellCopyMove(state, {"C:\\Data\\report.txt"}, path, false, 16).result;
         }},
    };
    for (const char* path :
         {"C:\\Away", "C:\\Away\\secret.txt", "C:\\away\\DEEP\\more.txt", "C:\\Away\\new.txt",
          "C:\\secret.txt", "C:\\Box\\away\\Deep", "C:\\Docs\\..\\Box\\Away\\secret.txt"}) {
        for (const auto& [name, service] : services) {
            SCOPED_TRACE(std::string(path) + " " + name);
            EXPECT_EQ(service(path), WinError::AccessDenied);
        }
    }
    EXPECT_FALSE(state.TransferFileHandle.isOpen());
    EXPECT_EQ(outside.contents("secret.txt"), "secret");
    EXPECT_EQ(outside.contents("Deep/more.txt"), "more");
    EXPECT_FALSE(outside.exists("new.txt"));
    EXPECT_FALSE(outside.exists("New"));
    EXPECT_FALSE(outside.exists("report.txt"));
    EXPECT_TRUE(isLink("Away"));
    EXPECT_TRUE(isLink("secret.txt"));
    EXPECT_EQ(namesIn("Data"), (QStringList{QStringLiteral("Sub"), QStringLiteral("report.txt")}));
}

TEST_F(SymbolicLinkTest, AFolderCopyTakesItsLinksAlongAsLinksOnly) {
    folder("Proj");
    file("Proj/a.txt", "a");
    link(outside.root(), "Proj/away");
    link(outside.path("secret.txt"), "Proj/secret.txt");
    link("../Data", "Proj/data");
    ASSERT_EQ(shellCopyMove(state, {"C:\\Proj"}, "C:\\Data", false, 16).result, 0);
    EXPECT_TRUE(isLink("Data/Proj/away"));
    EXPECT_TRUE(isLink("Data/Proj/secret.txt"));
    EXPECT_TRUE(isLink("Data/Proj/data"));
    EXPECT_EQ(files("C:\\Data\\Proj"), Names{"a.txt"});
    const SubtreeTotals totals = walkSubtree(state, "C:\\Data\\Proj");
    EXPECT_EQ(totals.files, 1u);
    EXPECT_EQ(state.lstSubTree, Names{"C:\\Data\\Proj"});  // data now leads to Data/Data
    FileInformation info;
    EXPECT_EQ(FileInfo(state, "C:\\Data\\Proj\\secret.txt", info), WinError::AccessDenied);
}

TEST_F(SymbolicLinkTest, ADriveWithWideLinksFollowsLinksOutOfIt) {
    // The permission is set by drive letter, and the paths refused before now work without any
    // change to the links.
    ASSERT_TRUE(state.driveMap.setWideLinks('C', true));
    EXPECT_EQ(subfolders("C:\\"), (Names{"Away", "Box", "Data", "Docs"}));
    EXPECT_EQ(files("C:\\"), (Names{"report-link.txt", "secret.txt"}));
    EXPECT_EQ(subfolders("C:\\Box\\away"), Names{"Deep"});
    FileInformation info;
    ASSERT_EQ(FileInfo(state, "C:\\Away\\secret.txt", info), 0);
    EXPECT_TRUE(info.exists);
    // The 6 bytes are those of "secret" in the outside tree.
    EXPECT_EQ(info.size, 6u);
}

}  // namespace
}  // namespace tandrel
