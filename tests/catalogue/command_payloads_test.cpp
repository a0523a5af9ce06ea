// The orders that change the peer's files and the questions about them:
// what one side builds passes the other side's rule and reads back.

#include <gtest/gtest.h>

#include "app/catalogue/message_catalogue.h"

namespace tandrel {
namespace {

// Keeps nothing but the verdict. Tests that go on to read a reply's body call IsValidOrder
// themselves, since they need the payload it hands on.
bool passes(MessageCode code, const std::string& payload) {
    return IsValidOrder(codeOf(code), payload).valid;
}

TEST(CommandPayloads, MakeFolderFlagIsWrittenPlain) {
    // The flag field is two characters wide: false gives a blank and 0, true gives -1. The blank
    // stands where the minus sign would be, and the order check for this code refuses a bare "0".
    EXPECT_EQ(makeFolderPayload("C:\\New", false), "C:\\New* 0");
    EXPECT_EQ(makeFolderPayload("C:\\New", true), "C:\\New*-1");
    EXPECT_TRUE(passes(MessageCode::MakeFolder, makeFolderPayload("C:\\New", false)));
    MakeFolderOrder order;
    ASSERT_TRUE(readMakeFolder("C:\\New*-1", order));
    EXPECT_EQ(order.path, "C:\\New");
    EXPECT_TRUE(order.renameToCase);
    // The same order object is read into again while renameToCase is still true, so this also
    // shows that a read overwrites the old flag.
    ASSERT_TRUE(readMakeFolder("C:\\New* 0", order));
    EXPECT_FALSE(order.renameToCase);
    EXPECT_FALSE(readMakeFolder("C:\\New", order));
}

TEST(CommandPayloads, DeleteListsPathsEachEndedByNul) {
    const std::string payload = deletePayload(-1, {"C:\\a.txt", "C:\\B"});
    // The length is given because the text holds NULs, and a plain literal would end at the first
    // one. It counts 3 for "-1*", 8 + 1 for the first path and 4 + 1 for the second: 17.
    EXPECT_EQ(payload, std::string("-1*C:\\a.txt\0C:\\B\0", 17));
    EXPECT_TRUE(passes(MessageCode::Delete, payload));
    DeleteOrder order;
    ASSERT_TRUE(readDelete(payload, order));
    EXPECT_EQ(order.outrightFlag, -1);
    EXPECT_EQ(order.items, (std::vector<std::string>{"C:\\a.txt", "C:\\B"}));
    // A single path may come without its NUL; an empty item ends the list.
    ASSERT_TRUE(readDelete("-32767*C:\\a.txt", order));
    EXPECT_EQ(order.outrightFlag, DeleteOutright);
    EXPECT_EQ(order.items, std::vector<std::string>{"C:\\a.txt"});
    // These 13 bytes hold a second path behind the empty item. The result is C:\a alone: reading
    // ends at the two NULs in a row, and C:\b is not picked up.
    ASSERT_TRUE(readDelete(std::string("0*C:\\a\0\0C:\\b\0", 13), order));
    EXPECT_EQ(order.items, std::vector<std::string>{"C:\\a"});
    EXPECT_FALSE(readDelete("C:\\a.txt", order));
    // A folder goes by its path alone, and reads back as one item.
    EXPECT_EQ(deleteFolderPayload(-1, "C:\\Old"), "-1*C:\\Old");
    EXPECT_EQ(deleteFolderPayload(DeleteOutright, "C:\\Old"), "-32767*C:\\Old");
    ASSERT_TRUE(readDelete(deleteFolderPayload(0, "C:\\Old"), order));
    EXPECT_EQ(order.items, std::vector<std::string>{"C:\\Old"});
}

TEST(CommandPayloads, RenameAndPaste) {
    // The two paths differ in nothing but case, so building, checking and reading must all leave
    // the case as it is.
    const std::string rename = renamePayload("C:\\readme.txt", "C:\\README.TXT");
    EXPECT_TRUE(passes(MessageCode::Rename, rename));
    RenameOrder order;
    ASSERT_TRUE(readRename(rename, order));
    EXPECT_EQ(order.oldPath, "C:\\readme.txt");
    EXPECT_EQ(order.newPath, "C:\\README.TXT");
    EXPECT_FALSE(readRename("C:\\a", order));

    // The empty third entry has to survive the trip. It shows up as two "*" in a row after
    // lvRemote, and the reader must give back five entries, not four, or the paths would move up
    // one place.
    const std::vector<std::string> clipboard = {"Copy", "lvRemote", "", "C:\\A\\x.txt", "C:\\A\\y"};
    const std::string paste = pasteOnPeerPayload("C:\\A", 8, clipboard);
    EXPECT_EQ(paste, "C:\\A* 8*Copy*lvRemote**C:\\A\\x.txt*C:\\A\\y");
    EXPECT_TRUE(passes(MessageCode::PasteOnPeer, paste));
    PasteOrder read;
    ASSERT_TRUE(readPasteOnPeer(paste, read));
    EXPECT_EQ(read.destination, "C:\\A");
    EXPECT_EQ(read.mode, 8);
    EXPECT_EQ(read.clipboard, clipboard);
    // A destination and a mode without any clipboard entries are refused, though both of those
    // fields could be read.
    EXPECT_FALSE(readPasteOnPeer("C:\\A* 8", read));
}

TEST(CommandPayloads, LetterAndNumberReplies) {
    struct Case {
        MessageCode code;
        std::string reply;
        char letter;
        int64_t number;
    };
    const Case cases[] = {
        {MessageCode::PasteOnPeerReply, statusPrefix('C', -1), 'C', -1},
        {MessageCode::DeleteReply, statusPrefix('D', 0), 'D', 0},
        {MessageCode::RenameReply, statusPrefix('C', 1026), 'C', 1026},
        {MessageCode::WriteBlockReply, statusPrefix('E', 112), 'E', 112},
    };
    for (const Case& c : cases) {
        const OrderCheck check = IsValidOrder(codeOf(c.code), c.reply);
        EXPECT_TRUE(check.valid) << c.reply;
        LetterNumber read;
        // These replies have no "*", so there is no body to split off and the check hands on the
        // whole text. That is why letter and number can still be read from the payload, even for
        // an error such as 1026.
        ASSERT_TRUE(readLetterNumber(check.payload, read));
        EXPECT_EQ(read.letter, c.letter);
        EXPECT_EQ(read.number, c.number);
    }
    LetterNumber read;
    EXPECT_FALSE(readLetterNumber("", read));
}

TEST(InfoPayloads, FileInfoBothAnswers) {
    const FileInfoReply yes{true, "1.2 KB", "01.08.2024 17:30", 31040947, -1318043648};
    const std::string reply = fileInfoReply(statusPrefix('C', 0), yes);
    // Numbers that are not negative carry a leading blank in the place of the sign, as in "
    // 31040947". The negative one goes out signed and must come back with the same value.
    EXPECT_EQ(reply, "C 0*Yes*1.2 KB*01.08.2024 17:30* 31040947*-1318043648");
    const OrderCheck check = IsValidOrder(codeOf(MessageCode::GetFileInfoReply), reply);
    ASSERT_TRUE(check.valid);
    FileInfoReply read;
    // The reader expects the text from Yes or No onwards; the check has already taken off the "C
    // 0*" in front.
    ASSERT_TRUE(readFileInfoReply(check.payload, read));
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.sizeText, yes.sizeText);
    EXPECT_EQ(read.dateText, yes.dateText);
    EXPECT_EQ(read.lastWriteHigh, yes.lastWriteHigh);
    EXPECT_EQ(read.lastWriteLow, yes.lastWriteLow);

    // A default reply still writes all five fields. The empty size and date leave three "*" in a
    // row after No, followed by the two zeros with their blanks.
    const std::string no = fileInfoReply(statusPrefix('C', 0), FileInfoReply{});
    EXPECT_EQ(no, "C 0*No*** 0* 0");
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::GetFileInfoReply), no).valid);
    EXPECT_FALSE(readFileInfoReply("Yes*1 KB", read));
    // exists is true even after the refused read, so a caller must go by the return value before
    // looking at the fields.
    EXPECT_TRUE(read.exists);
    // The answer word is matched by case: "yes" is read without complaint but counts as not
    // existing.
    EXPECT_TRUE(readFileInfoReply("yes*1*2*3*4", read));
    EXPECT_FALSE(read.exists);
}

TEST(InfoPayloads, SmallReplies) {
    EXPECT_EQ(freeSpacePayload('D'), "D");
    EXPECT_TRUE(passes(MessageCode::GetFreeSpace, freeSpacePayload('D')));
    // The amount needs 64 bits: 1234567890123 is far above 4294967295, so passing it through a
    // 32-bit number anywhere on the way would change it.
    const OrderCheck space =
        IsValidOrder(codeOf(MessageCode::GetFreeSpaceReply), freeSpaceReply("C 0", 1234567890123));
    ASSERT_TRUE(space.valid);
    EXPECT_EQ(readFreeSpaceReply(space.payload), 1234567890123);

    // This reply is the bare flag with no status in front, unlike the subfolder reply below, which
    // puts "C 0*" before its flag.
    EXPECT_EQ(folderExistsReply(true), "-1");
    EXPECT_TRUE(passes(MessageCode::FolderExistsReply, folderExistsReply(false)));
    EXPECT_TRUE(readFolderExistsReply("-1"));
    EXPECT_FALSE(readFolderExistsReply("0"));

    const std::string sub = hasSubfoldersReply("C 0", true);
    EXPECT_EQ(sub, "C 0*-1");
    EXPECT_TRUE(readHasSubfoldersReply(IsValidOrder(77, sub).payload));
    EXPECT_TRUE(passes(MessageCode::GetShortNameReply, nameReply("C 0", "C:\\PROGRA~1")));

    const std::string time = timeInfoReply({"01.08.2024 17:30:00", "W. Europe Standard Time"});
    EXPECT_TRUE(passes(MessageCode::GetTimeInfoReply, time));
    TimeInfo read;
    ASSERT_TRUE(readTimeInfoReply(time, read));
    EXPECT_EQ(read.dateTime, "01.08.2024 17:30:00");
    EXPECT_EQ(read.zoneName, "W. Europe Standard Time");
    EXPECT_FALSE(readTimeInfoReply("no zone", read));
}

// A long list of paths goes as several orders of whole paths, each within
// one block: 3 bytes of header, each path and its separator.
TEST(CommandPayloads, LongPathListsAreSplitIntoWholePathsThatFitOneBlock) {
    struct Case {
        std::vector<std::string> items;
        std::size_t limit;
        std::vector<std::vector<std::string>> pieces;
    };
    const Case cases[] = {
        {{}, 20, {}},
        {{"aaaa", "bbbb"}, 13, {{"aaaa", "bbbb"}}},  // 3 + 5 + 5 fits exactly
        {{"aaaa", "bbbb", "cc"}, 13, {{"aaaa", "bbbb"}, {"cc"}}},
        {{"aaaa", "bbbbbbbbbbbbbbbb", "cc"}, 13, {{"aaaa"}, {"bbbbbbbbbbbbbbbb"}, {"cc"}}},
        {{"bbbbbbbbbbbbbbbb"}, 13, {{"bbbbbbbbbbbbbbbb"}}},  // too long alone: its own piece
    };
    for (const Case& c : cases) {
        // The arguments are the list, 3 header bytes, 1 separator byte per path and the limit.
        // With a limit of 13, aaaa and bbbb fill a piece, and cc would bring it to 16, so it
        // starts the next one. Order is kept, and an empty list gives no piece at all.
        const auto pieces = orderPieces(c.items, 3, 1, c.limit);
        EXPECT_EQ(pieces, c.pieces) << c.items.size() << " items, limit " << c.limit;
        for (const auto& piece : pieces) {
            std::size_t bytes = 3;
            for (const std::string& item : piece) bytes += item.size() + 1;
            // The limit may be exceeded by a piece of one path, because a path is not cut in two.
            EXPECT_TRUE(bytes <= c.limit || piece.size() == 1);
        }
    }
}

}  // namespace
}  // namespace tandrel
