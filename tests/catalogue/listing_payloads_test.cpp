// Listing replies built by the executing side, split as the reply wait
// splits them, and read by the requesting side.

#include <gtest/gtest.h>

#include "app/catalogue/message_catalogue.h"

namespace tandrel {
namespace {

// The body as the reply wait hands it on.
std::string bodyOf(MessageCode reply, const std::string& text) {
    // An empty status means success. The valid flag is not tested here, and a failed expectation
    // still returns the payload, so the caller's own checks run on.
    const OrderCheck check = IsValidOrder(codeOf(reply), text);
    EXPECT_TRUE(check.status.empty()) << text;
    return check.payload;
}

TEST(FolderListing, BuiltAndReadBack) {
    const std::vector<FolderItem> folders = {{"Data", true}, {"Mail", false}};
    const std::string reply = folderListingReply(statusPrefix('C', 0), folders);
    // The count comes first, then one entry per folder, each closed by "|", with -1 or 0 after the
    // name for its subfolders.
    EXPECT_EQ(reply, "C 0*2|Data*-1|Mail*0|");
    std::vector<FolderItem> read;
    ASSERT_TRUE(readFolderListing(bodyOf(MessageCode::ListFoldersReply, reply), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Data");
    EXPECT_TRUE(read[0].hasSubfolders);
    EXPECT_EQ(read[1].name, "Mail");
    EXPECT_FALSE(read[1].hasSubfolders);
}

TEST(FileListing, EmptyFolderAndEntries) {
    EXPECT_EQ(fileListingReply(statusPrefix('C', 0), {}), "C 0*0|");
    // The first size does not fit in 32 bits, and the time numbers have both signs. Here positive
    // numbers are written without the leading blank that the file info reply uses.
    const std::vector<FileItem> files = {{"a.txt", 5000000000, -1318043648, 31040947},
                                         {"B.DOC", 0, 22785, -29760}};
    const std::string reply = fileListingReply(statusPrefix('D', 0), files);
    EXPECT_EQ(reply, "D 0*2|a.txt*5000000000*-1318043648*31040947|B.DOC*0*22785*-29760|");
    std::vector<FileItem> read;
    ASSERT_TRUE(readFileListing(bodyOf(MessageCode::ListFilesReply, reply), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "a.txt");
    EXPECT_EQ(read[0].size, 5000000000);
    EXPECT_EQ(read[0].t1, -1318043648);
    EXPECT_EQ(read[0].t2, 31040947);
    EXPECT_EQ(read[1].t2, -29760);
    // The vector still holds two files from the read before, so a count of 0 must also empty it.
    ASSERT_TRUE(readFileListing("0|", read));
    EXPECT_TRUE(read.empty());
}

TEST(Listings, MalformedBodiesAreReadOnlyAsFarAsTheyGo) {
    std::vector<FolderItem> folders;
    // A drive root without any entry: empty body.
    EXPECT_TRUE(readFolderListing("", folders));
    EXPECT_TRUE(folders.empty());
    // Fewer entries than announced; a count far beyond anything sent.
    EXPECT_FALSE(readFolderListing("3|Data*-1|Mail*0|", folders));
    EXPECT_EQ(folders.size(), 2u);
    // The announced count is no measure for the memory to set aside. Reading has to stop where the
    // text ends, here after one entry.
    EXPECT_FALSE(readFolderListing("9223372036854775807|a*0|", folders));
    EXPECT_EQ(folders.size(), 1u);
    EXPECT_FALSE(readFolderListing("-4|a*0|", folders));
    EXPECT_TRUE(folders.empty());
    // More entries than announced: only the count is taken.
    EXPECT_TRUE(readFolderListing("1|a*0|b*-1|", folders));
    EXPECT_EQ(folders.size(), 1u);
    // An entry without its fields.
    std::vector<FileItem> files;
    // Fields that are missing do not make the entry fail: the name is kept, the size becomes 0 and
    // the read succeeds.
    EXPECT_TRUE(readFileListing("1|name only", files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "name only");
    EXPECT_EQ(files[0].size, 0);
}

TEST(SubtreeListing, BuiltAndReadBack) {
    // The three numbers are folders, files and bytes. The starting folder is among the paths, so
    // three folders go with three paths.
    SubtreeListing listing{3, 5, 1200, {"C:\\A", "C:\\A\\B", "C:\\A\\C"}};
    const std::string reply = subtreeReply(statusPrefix('C', 0), listing);
    EXPECT_EQ(reply, "C 0*3*5*1200*C:\\A|C:\\A\\B|C:\\A\\C|");
    SubtreeListing read;
    ASSERT_TRUE(readSubtreeListing(bodyOf(MessageCode::ListSubtreeReply, reply), read));
    EXPECT_EQ(read.folders, 3);
    EXPECT_EQ(read.files, 5);
    EXPECT_EQ(read.bytes, 1200);
    EXPECT_EQ(read.paths, listing.paths);
}

TEST(SubtreeListing, MalformedBodies) {
    SubtreeListing read;
    EXPECT_FALSE(readSubtreeListing("", read));
    EXPECT_FALSE(readSubtreeListing("1*0*0", read));
    // Three "*" must come before the paths. This body has one, so it is refused, while "1*0*0*"
    // below is complete and has no paths.
    EXPECT_FALSE(readSubtreeListing("1*0|C:\\A|", read));
    ASSERT_TRUE(readSubtreeListing("1*0*0*", read));
    EXPECT_TRUE(read.paths.empty());
}

}  // namespace
}  // namespace tandrel
