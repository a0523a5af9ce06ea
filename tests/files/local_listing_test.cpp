// This PC's own panes: folder names for the tree (the system folders of a
// drive's root hidden) and the plain files for the list, long names and
// universal times whatever the peer's mode.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/files/folder_listing.h"
#include "app/files/local_listing.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class LocalListingTest : public test::DriveFixture {
  protected:
    std::vector<std::string> folders(const char* folder, int expectedError = 0) {
        std::vector<std::string> names;
        EXPECT_EQ(localSubfolderNames(state, folder, names), expectedError) << folder;
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> fileNames(const char* folder) {
        std::vector<ListedFile> files;
        EXPECT_EQ(LocalFiles(state, folder, files), 0) << folder;
        std::vector<std::string> names;
        names.reserve(files.size());
        for (const ListedFile& f : files) names.push_back(f.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(LocalListingTest, SystemFoldersAreHiddenAtTheRootOnly) {
    // The mixed spellings show that the hiding ignores letter case. Each name is made at the root
    // and again under Data, so the same name is tested in both places.
    for (const char* name : {"RECYCLED", "Recycler", "system volume information", "Data"}) {
        folder(name);
        folder(std::string("Data/") + name);
    }
    EXPECT_EQ(folders("C:\\"), Names{"Data"});
    // Sorting goes by byte value, so RECYCLED precedes Recycler ('E' is less than 'e') and the
    // lower-case name comes last.
    EXPECT_EQ(folders("C:\\Data"),
              (Names{"Data", "RECYCLED", "Recycler", "system volume information"}));
}

TEST_F(LocalListingTest, TheTreeTellsAnEmptyRootFromAMissingFolder) {
    // At an empty root the search finds nothing and says FileNotFound; a missing folder gives
    // PathNotFound, and an empty folder below the root gives 0. The name list is empty in each
    // case, so the error alone tells them apart.
    EXPECT_EQ(folders("C:\\", WinError::FileNotFound), Names{});
    EXPECT_EQ(folders("C:\\Gone", WinError::PathNotFound), Names{});
    folder("Empty");
    EXPECT_EQ(folders("C:\\Empty"), Names{});
}

TEST_F(LocalListingTest, LongNamesWhateverThePeersMode) {
    folder("Program Files/Long Folder Name");
    file("Program Files/Long File Name.txt");
    // With the peer in 16 mode, a listing that followed the mode would give itself away by
    // shortened names.
    state.LinkMode = 16;
    EXPECT_EQ(folders("C:\\Program Files"), Names{"Long Folder Name"});
    EXPECT_EQ(fileNames("C:\\Program Files"), Names{"Long File Name.txt"});
}

TEST_F(LocalListingTest, OnlyPlainFilesAreListed) {
    folder("Data/Sub");
    file("Data/a.txt", "abc");
    file("Data/.hidden");
    ASSERT_EQ(::mkfifo(native("Data/pipe").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = native("Data/sock");
    // Strictly less leaves room for the closing zero, which the zeroed address already holds
    // behind the copied path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The link is listed because it leads to a plain file.
    link("a.txt", "Data/link.txt");
    EXPECT_EQ(fileNames("C:\\Data"), (Names{".hidden", "a.txt", "link.txt"}));
    // Nor are the others offered to the peer.
    std::string list;
    ASSERT_EQ(ListFiles(state, "C:\\Data", list), 0);
    // The list opens with its count: .hidden, a.txt and link.txt make 3, so the pipe and the
    // socket are not counted either.
    EXPECT_EQ(list.substr(0, 2), "3|");
    EXPECT_EQ(list.find("pipe"), std::string::npos);
    EXPECT_EQ(list.find("sock"), std::string::npos);
    ::close(sock);
}

TEST_F(LocalListingTest, SizesAndTimesOfTheFiles) {
    // 5368709120 is 5 * 2^30, more than 32 bits hold, and a sparse file reaches it without writing
    // that much data.
    sparse("big.iso", 5368709120ULL);
    // The access time comes first, then the write time; they differ so that a mix-up of the two
    // would show.
    times("big.iso", 1700000000, 1734703386);
    std::vector<ListedFile> files;
    ASSERT_EQ(LocalFiles(state, "C:\\", files), 0);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].size, 5368709120ULL);
    EXPECT_EQ(files[0].lastWrite, fileTimeFromTimespec({1734703386, 0}));
}

TEST_F(LocalListingTest, AnEmptyRootListsNoFilesAndAMissingFolderSaysSo) {
    std::vector<ListedFile> files;
    // Unlike the folder names for the tree, the file list takes an empty root as success and
    // returns 0, not FileNotFound.
    EXPECT_EQ(LocalFiles(state, "C:\\", files), 0);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(LocalFiles(state, "C:\\Gone", files), WinError::PathNotFound);
}

TEST_F(LocalListingTest, EveryFiftyFilesTheCountIsShown) {
    for (int i = 0; i < 120; ++i) file("f" + std::to_string(i));
    std::vector<ListedFile> files;
    ASSERT_EQ(LocalFiles(state, "C:\\", files), 0);
    EXPECT_EQ(files.size(), 120u);
    // With 120 files the count is shown at 50 and at 100; the last 20 bring no further text.
    EXPECT_EQ(views.statusTexts, (std::vector<QString>{"Files: 50", "Files: 100"}));
}

}  // namespace
}  // namespace tandrel
