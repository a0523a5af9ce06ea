/*
 * Checks how a native folder is presented as Windows-style find entries: which names appear, with
 * what attributes, sizes, times and short names, and which error code comes back when a search
 * fails. Tests build real files in a temporary tree, run a search over it, then look at the
 * entries it left in the fixture. The expected error codes separate a folder that holds nothing
 * from one that cannot be searched. Single-entry lookup and the subfolder probe are tested against
 * the same kind of tree.
 */
#include <algorithm>

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include "platform/code_page.h"
#include "platform/directory_search.h"
#include "platform/dos_attrib.h"
#include "platform/file_names.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

class DirectorySearchTest : public ::testing::Test {
  protected:
    // Sorts a copy of the names, because directory order is not fixed; `entries` itself keeps the
    // order of the search. The flag `root` says whether the folder stands for the top of a drive,
    // where no dot entries are expected.
    std::vector<std::string> names(const std::string& folder, bool root, int* error = nullptr) {
        // A second call in one test relies on the search replacing what `entries` held, not adding
        // to it.
        const int e = searchFolder(NativePath{folder, nullptr, root}, codePage, entries);
        if (error) *error = e;
        std::vector<std::string> result;
        for (const FindEntry& entry : entries) result.push_back(entry.name);
        std::sort(result.begin(), result.end());
        return result;
    }
    // The pointer goes into `entries`, so it holds only until the next search refills that vector;
    // null means the name was not found.
    const FindEntry* entry(const std::string& name) const {
        for (const FindEntry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }

    // GoogleTest builds a new fixture for each test, so no files or entries carry over between
    // them.
    test::TempTree tree;
    CodePage codePage;
    std::vector<FindEntry> entries;
};

TEST_F(DirectorySearchTest, FoldersBelowTheRootBeginWithDotAndDotDot) {
    tree.folder("Sub");
    int error = -1;
    EXPECT_EQ(names(tree.path("Sub"), false, &error), (std::vector<std::string>{".", ".."}));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(entries[0].isFolder());

    EXPECT_EQ(names(tree.root(), true, &error), std::vector<std::string>{"Sub"});
    EXPECT_EQ(error, 0);
}

TEST_F(DirectorySearchTest, AnEmptyRootFindsNothingAndAMissingFolderCannotBeSearched) {
    int error = 0;
    // A root has no dot entries to return, so an empty one yields no match at all, while an empty
    // subfolder still succeeds with two entries.
    EXPECT_TRUE(names(tree.root(), true, &error).empty());
    EXPECT_EQ(error, WinError::FileNotFound);
    names(tree.path("missing"), false, &error);
    EXPECT_EQ(error, WinError::PathNotFound);
    tree.file("plain");
    names(tree.path("plain"), false, &error);
    EXPECT_EQ(error, WinError::PathNotFound);
}

TEST_F(DirectorySearchTest, LeavesOutWhatAPeerCouldNotShowOrAddress) {
    for (const char* name :
         {"ok.txt", "a*b.txt", "a|b.txt", "a\\b.txt", "a:b", "\xE6\x97\xA5.txt", "Caf\xC3\xA9.txt"})
        tree.file(name);
    tree.file(std::string(TransferTempPrefix) + "0123");
    tree.link(tree.path("nowhere"), "dangling");
    // Names come back in the code page: the two UTF-8 bytes C3 A9 become the single byte E9. The
    // name with a character the code page lacks is dropped, as are those with reserved characters.
    EXPECT_EQ(names(tree.root(), true), (std::vector<std::string>{"Caf\xE9.txt", "ok.txt"}));
}

// What was left out for its name is handed back, so that the person can be
// told; the search's own temporary files and dangling links are not.
TEST_F(DirectorySearchTest, TellsWhichNamesItLeftOut) {
    // Each file contains its own name, so its size is the name's byte count: "a:b.txt" gives 7,
    // and the last one 3 + 4 = 7.
    for (const char* name : {"ok.txt", "a:b.txt", "q?.txt", "pipe|.txt", "\xE6\x97\xA5.txt"})
        tree.file(name, name);
    tree.folder("sub:folder");
    tree.file(std::string(TransferTempPrefix) + "0123");
    // This link has both a reserved character and no target; its absence from the list below shows
    // that the missing target decides.
    tree.link(tree.path("nowhere"), "dangling?");
    tree.folder("Sub");
    SearchOmissions omitted;
    omitted.unreadable = 7;  // what an earlier search left
    ASSERT_EQ(
        searchFolder(NativePath{tree.path("Sub"), nullptr, false}, codePage, entries, &omitted), 0);
    EXPECT_EQ(omitted.unreadable, 0);
    EXPECT_TRUE(omitted.unnamable.empty());
    ASSERT_EQ(searchFolder(NativePath{tree.root(), nullptr, true}, codePage, entries, &omitted), 0);
    std::vector<std::string> left;
    for (const FindEntry& e : omitted.unnamable) {
        // An omitted entry has no usable converted name, so only the native one identifies it.
        EXPECT_TRUE(e.name.empty()) << e.nativeName;
        left.push_back(e.nativeName + (e.isFolder() ? "/" : " " + std::to_string(e.status.size)));
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a:b.txt 7", "pipe|.txt 9", "q?.txt 6", "sub:folder/",
                                              "\xE6\x97\xA5.txt 7"}));
    EXPECT_EQ(omitted.unreadable, 0);
}

TEST_F(DirectorySearchTest, DescribesEntriesTheWayWindowsDoes) {
    tree.folder("Folder");
    tree.file("notes.txt", "12345");
    tree.file(".profile");
    tree.file("Locked File.txt");
    ::chmod(tree.path("Locked File.txt").c_str(), 0444);
    tree.times("notes.txt", 1600000000, 1700000000);
    // Five GiB does not fit in 32 bits, so a truncated size would show; a sparse file needs hardly
    // any disk space for it.
    tree.sparse("big.bin", 5ULL << 30);
    names(tree.root(), true);

    struct Case {
        const char* name;
        uint32_t attributes;
        const char* shortName;
    };
    // Attributes are sums of bits: 0x20 archive plus 0x02 hidden for the leading dot gives 0x22,
    // plus 0x01 read-only for mode 0444 gives 0x21. The short name is empty where the name does
    // not fit the 8.3 form.
    const Case cases[] = {
        {"Folder", 0x10, "Folder"},    {"notes.txt", 0x20, "notes.txt"}, {".profile", 0x22, ""},
        {"Locked File.txt", 0x21, ""}, {"big.bin", 0x20, "big.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FindEntry* e = entry(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->status.attributes, c.attributes);
        EXPECT_EQ(e->shortName, c.shortName);
    }
    EXPECT_EQ(entry("notes.txt")->status.size, 5u);
    EXPECT_EQ(entry("notes.txt")->status.lastWrite, fileTimeFromTimespec({1700000000, 0}));
    EXPECT_EQ(entry("notes.txt")->status.lastAccess, fileTimeFromTimespec({1600000000, 0}));
    EXPECT_EQ(entry("big.bin")->status.size, 5368709120ULL);
    EXPECT_EQ(entry("Folder")->status.size, 0u);
}

TEST_F(DirectorySearchTest, SambaAttributesWinWhereTheFileCarriesThem) {
    tree.file("system.dat");
    DosAttrib stored;
    // Without the stored value a plain file would get 0x20, so the system bit 0x04 can only come
    // from the extended attribute.
    stored.attributes = 0x24;  // system, archive
    stored.creation = fileTimeFromTimespec({1500000000, 0});
    const std::string blob = encodeDosAttrib(stored);
    if (::setxattr(tree.path("system.dat").c_str(), "user.DOSATTRIB", blob.data(), blob.size(), 0))
        GTEST_SKIP() << "this file system takes no extended attributes";
    names(tree.root(), true);
    ASSERT_NE(entry("system.dat"), nullptr);
    EXPECT_EQ(entry("system.dat")->status.attributes, 0x24u);
    EXPECT_EQ(entry("system.dat")->status.creation, *stored.creation);
}

TEST_F(DirectorySearchTest, SearchesOneEntryByItsPath) {
    tree.file("one.txt", "x");
    FindEntry e;
    ASSERT_EQ(searchEntry(tree.path("one.txt"), codePage, e), 0);
    EXPECT_EQ(e.name, "one.txt");
    EXPECT_EQ(e.status.size, 1u);
    EXPECT_EQ(searchEntry(tree.path("two.txt"), codePage, e), WinError::FileNotFound);
    // Here the parent folder is missing, not just the last part, which changes the error.
    EXPECT_EQ(searchEntry(tree.path("no/two.txt"), codePage, e), WinError::PathNotFound);
}

TEST_F(DirectorySearchTest, FindsVisibleSubfoldersOnly) {
    // Starts as true so that the first check passes only if the call writes false.
    bool found = true;
    tree.folder("A/.git");
    tree.file("A/file");
    ASSERT_EQ(hasVisibleSubfolder(NativePath{tree.path("A")}, codePage, found), 0);
    EXPECT_FALSE(found);
    // The link leads to the hidden folder but has a visible name of its own, and that is enough to
    // count as a subfolder.
    tree.link(tree.path("A/.git"), "A/linked");
    ASSERT_EQ(hasVisibleSubfolder(NativePath{tree.path("A")}, codePage, found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(hasVisibleSubfolder(NativePath{tree.path("B")}, codePage, found),
              WinError::PathNotFound);
}

}  // namespace
}  // namespace tandrel
