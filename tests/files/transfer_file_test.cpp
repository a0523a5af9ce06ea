#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>

#include "app/catalogue/payload_text.h"
#include "app/core/language_texts.h"
#include "app/files/folder_listing.h"
#include "app/files/transfer_file.h"
#include "platform/dos_attrib.h"
#include "platform/file_status.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"
#include "support/child_process.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

// The unsigned 64-bit constant keeps products such as 5 * kGiB from overflowing 32 bits.
constexpr uint64_t kGiB = 1ULL << 30;

std::string sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Two program instances on the same drive: `state` sends, `receiver` receives.
class TransferFileTest : public test::DriveFixture {
  protected:
    TransferFileTest() {
        // The receiver has its own drive map and transfer handle but the same root, so a file it
        // writes can be checked through the fixture's helpers.
        receiver.driveMap.set('C', 5, root());
        receiver.programFolder = state.programFolder;
        // Boxes from the receiver land in the same recorder as those of the sender.
        receiver.setPrompts(&user);
        folder("Src");
        folder("Dst");
    }

    // Moves a file block by block from `from` to `to`; the number of blocks.
    int transfer(const std::string& from, const std::string& to) {
        const ReadOpening opening = OpenForRead(state, from);
        EXPECT_EQ(opening.error, 0);
        EXPECT_EQ(CreateForWrite(receiver, to, false), 0);
        uint64_t position = 0;
        int blocks = 0;
        // The body runs once even for a size of 0, because it is the read and the write of a block
        // that close the two files.
        do {
            const ReadOutcome read = ReadBlockAt(state, opening.size, position);
            EXPECT_EQ(read.error, 0);
            const WriteOutcome written =
                WriteBlockAt(receiver, read.data, opening.size, position, opening.attributeText);
            EXPECT_EQ(written.error, 0);
            // The receiver's answer sets the next position for both sides.
            position = written.position;
            ++blocks;
        } while (position < opening.size);
        // Nobody calls CloseTransferFile here: the last block has to close both sides by itself.
        EXPECT_FALSE(state.TransferFileHandle.isOpen());
        EXPECT_FALSE(receiver.TransferFileHandle.isOpen());
        return blocks;
    }
    FileStatus statusOf(const std::string& relative) {
        FileStatus status;
        EXPECT_EQ(fileStatus(native(relative), std::string(baseName(relative)), status), 0);
        return status;
    }

    AppState receiver;
};

TEST_F(TransferFileTest, AnEmptySourceReadsNothingAndStillFinishesTheDestination) {
    file("Src/empty.txt");
    times("Src/empty.txt", 1600000000, 1700000000);
    const ReadOpening opening = OpenForRead(state, "C:\\Src\\empty.txt");
    EXPECT_EQ(opening.error, 0);
    EXPECT_EQ(opening.size, 0u);
    // Opening an empty file leaves it open like any other; the read of zero bytes below closes it.
    EXPECT_TRUE(state.TransferFileHandle.isOpen());
    const ReadOutcome read = ReadBlockAt(state, 0, 0);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.bytesRead, 0u);
    EXPECT_FALSE(state.TransferFileHandle.isOpen());

    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\empty.txt", false), 0);
    // Position 0 already equals the size 0, so this empty block is the last one: it creates the
    // file and applies its times.
    const WriteOutcome written = WriteBlockAt(receiver, "", 0, 0, opening.attributeText);
    EXPECT_EQ(written.error, 0);
    EXPECT_EQ(written.position, 0u);
    EXPECT_FALSE(receiver.TransferFileHandle.isOpen());
    EXPECT_EQ(contents("Dst/empty.txt"), "");
    EXPECT_EQ(statusOf("Dst/empty.txt").lastWrite, fileTimeFromTimespec({1700000000, 0}));
}

TEST_F(TransferFileTest, BlocksAreAsLargeAsThePeersModeAllows) {
    struct Case {
        int mode;
        size_t size;
        int blocks;
    };
    // The limits are 52000 bytes in 32 mode and 32000 in 16 mode. One byte more takes a second
    // block: 52001 is sent as 52000 + 1.
    const Case cases[] = {{32, 52000, 1}, {32, 52001, 2}, {32, 104000, 2},
                          {16, 32000, 1}, {16, 32001, 2}, {32, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " / " + std::to_string(c.size));
        state.LinkMode = receiver.LinkMode = c.mode;
        std::string data(c.size, '\0');
        // i * 7 alone repeats every 256 bytes, and 32000 is 125 * 256, so byte 32000 would equal
        // byte 0. Adding i / 251 = 127 there makes them differ, and a misplaced block shows.
        for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7 + i / 251);
        file("Src/f.bin", data);
        EXPECT_EQ(transfer("C:\\Src\\f.bin", "C:\\Dst\\f.bin"), c.blocks);
        EXPECT_EQ(contents("Dst/f.bin"), data);
    }
}

TEST_F(TransferFileTest, TheLastBlockReadClosesTheSource) {
    file("Src/f.bin", std::string(52001, 'x'));
    const ReadOpening opening = OpenForRead(state, "C:\\Src\\f.bin");
    ASSERT_EQ(opening.size, 52001u);
    EXPECT_EQ(ReadBlockAt(state, opening.size, 0).bytesRead, 52000u);
    // One byte is still to come, so the file must stay open.
    EXPECT_TRUE(state.TransferFileHandle.isOpen());
    const ReadOutcome last = ReadBlockAt(state, opening.size, 52000);
    EXPECT_EQ(last.bytesRead, 1u);
    EXPECT_EQ(last.data, "x");
    EXPECT_FALSE(state.TransferFileHandle.isOpen());
    // The same position that was just read now fails, because the handle is gone.
    EXPECT_EQ(ReadBlockAt(state, opening.size, 52000).error, WinError::InvalidHandle);
}

TEST_F(TransferFileTest, AReadOnlyDestinationIsReplaced) {
    file("Src/a.txt", "new contents");
    file("Dst/a.txt", "old");
    ASSERT_EQ(::chmod(native("Dst/a.txt").c_str(), 0444), 0);
    // The destination is named in other letter case and still replaces the existing file, which
    // keeps its own spelling.
    transfer("C:\\Src\\a.txt", "C:\\Dst\\A.TXT");
    EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(contents("Dst/a.txt"), "new contents");
    // The write protection of the old file does not pass to the new one; the attributes come from
    // the source, which is writable.
    EXPECT_EQ(statusOf("Dst/a.txt").attributes & FileAttribute::ReadOnly, 0u);
}

TEST_F(TransferFileTest, AReadOnlyDestinationOfTheUsersOwnKeepsItsOtherModeBits) {
    struct Case {
        mode_t old;
        bool readOnlySource;
        mode_t after;
    };
    const Case cases[] = {
        {0440, false, 0640}, {0440, true, 0440}, {0604, false, 0604}, {0600, true, 0400}};
    file("Src/a.txt", "new contents");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.old) + (c.readOnlySource ? " from read-only" : ""));
        ASSERT_EQ(::chmod(native("Src/a.txt").c_str(), c.readOnlySource ? 0444 : 0644), 0);
        file("Dst/a.txt", "old");
        ASSERT_EQ(::chmod(native("Dst/a.txt").c_str(), c.old), 0);
        transfer("C:\\Src\\a.txt", "C:\\Dst\\a.txt");
        EXPECT_EQ(contents("Dst/a.txt"), "new contents");
        struct stat st {};
        ASSERT_EQ(::stat(native("Dst/a.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
        ::chmod(native("Dst/a.txt").c_str(), 0644);
    }
}

TEST_F(TransferFileTest, AHardLinkedDestinationTakesTheSourcesTimesAndAttributesInPlace) {
    folder("Links");
    file("Src/a.txt", "new contents");
    times("Src/a.txt", 1600000000, 1700000000);
    ASSERT_EQ(::chmod(native("Src/a.txt").c_str(), 0444), 0);
    file("Dst/a.txt", "the old contents");
    ASSERT_EQ(::link(native("Dst/a.txt").c_str(), native("Links/a.txt").c_str()), 0);
    transfer("C:\\Src\\a.txt", "C:\\Dst\\a.txt");
    const FileStatus linked = statusOf("Links/a.txt");  // before a read moves its access time
    EXPECT_EQ(linked.lastWrite, fileTimeFromTimespec({1700000000, 0}));
    EXPECT_EQ(linked.lastAccess, fileTimeFromTimespec({1600000000, 0}));
    EXPECT_EQ(linked.attributes, 0x21u);  // read-only, archive
    EXPECT_EQ(contents("Links/a.txt"), "new contents");
    EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("a.txt")});

    // What only the extended attribute holds reaches the other link too.
    file("Dst/boot.ini", "old");
    ASSERT_EQ(::link(native("Dst/boot.ini").c_str(), native("Links/boot.ini").c_str()), 0);
    FileTimes hidden;
    hidden.attributes = 0x26;
    hidden.lastWrite = fileTimeFromTimespec({1700000000, 0});
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\boot.ini", false), 0);
    EXPECT_EQ(WriteBlockAt(receiver, "x", 1, 0, attributeText32(hidden)).error, 0);
    EXPECT_EQ(contents("Links/boot.ini"), "x");
    if (!readDosAttrib(native("Links/boot.ini")).attributes)
        GTEST_SKIP() << "this file system takes no extended attributes";
    EXPECT_EQ(statusOf("Links/boot.ini").attributes, 0x26u);
}

TEST_F(TransferFileTest, AnotherUsersFileThatTheUserMayNotWriteIsRefusedAtOnceWithoutABox) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's files and act as 'nobody'";
    const std::string top = root().substr(0, root().rfind('/'));
    ASSERT_EQ(::chmod(top.c_str(), 0755), 0);  // the temporary folder is root's alone
    folder("Shared");
    ASSERT_EQ(::chmod(native("Shared").c_str(), 0777), 0);
    file("Shared/root.txt", "root's");
    const int result = test::asUser(test::NobodyId, test::NogroupId, native("Shared"), [&] {
        const int error = CreateForWrite(receiver, "C:\\Shared\\root.txt", true);
        return user.boxes.empty() ? error : -1;
    });
    EXPECT_EQ(result, WinError::AccessDenied);
    EXPECT_EQ(contents("Shared/root.txt"), "root's");
    EXPECT_EQ(namesIn("Shared"), QStringList{QStringLiteral("root.txt")});
}

TEST_F(TransferFileTest, The32ModeDestinationTakesAllThreeTimesAndTheAttributes) {
    file("Src/a.txt", "abc");
    // The access time comes first, then the write time, and both must reach the copy.
    times("Src/a.txt", 1600000000, 1700000000);
    ASSERT_EQ(::chmod(native("Src/a.txt").c_str(), 0444), 0);
    const FileStatus source = statusOf("Src/a.txt");
    transfer("C:\\Src\\a.txt", "C:\\Dst\\a.txt");
    const FileStatus copy = statusOf("Dst/a.txt");
    EXPECT_EQ(copy.lastWrite, fileTimeFromTimespec({1700000000, 0}));
    EXPECT_EQ(copy.lastAccess, fileTimeFromTimespec({1600000000, 0}));
    EXPECT_EQ(copy.attributes, 0x21u);                  // read-only, archive
    if (readDosAttrib(native("Dst/a.txt")).creation) {  // where extended attributes are kept
        EXPECT_EQ(copy.creation, source.creation);
    }
}

TEST_F(TransferFileTest, AttributesTheModeCannotHoldAreKept) {
    file("Dst/x");
    // A hidden system file from a Windows peer: 0x26, no write-protection.
    FileTimes times;
    // 0x26 is 0x20 + 0x04 + 0x02. The mode bits of a file have no place for the system flag, so it
    // has to be kept elsewhere.
    times.attributes = 0x26;
    times.lastWrite = fileTimeFromTimespec({1700000000, 0});
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\boot.ini", false), 0);
    const WriteOutcome w = WriteBlockAt(receiver, "x", 1, 0, attributeText32(times));
    EXPECT_EQ(w.error, 0);
    // Without extended attributes there is nowhere to keep the value, and the check below could
    // not hold.
    if (!readDosAttrib(native("Dst/boot.ini")).attributes)
        GTEST_SKIP() << "this file system takes no extended attributes";
    EXPECT_EQ(statusOf("Dst/boot.ini").attributes, 0x26u);
}

TEST_F(TransferFileTest, The16ModeDestinationTakesTheDosTimeOfTheSource) {
    test::ZoneScope zone(test::BerlinZone);
    state.LinkMode = receiver.LinkMode = 16;
    file("Src/OLD.TXT", "abc");
    // 1721480001 is 12:53:21 UTC, which is 14:53:21 in Berlin in summer.
    times("Src/OLD.TXT", 1600000000, 1721480001);  // July: summer time, odd second
    const ReadOpening opening = OpenForRead(state, "C:\\Src\\OLD.TXT");
    // 2024-07-20 14:53:20 in Berlin as DOS date and time; attributes 0x20.
    const int16_t date = int16_t((44 << 9) | (7 << 5) | 20);
    // DOS time counts seconds in twos, so 21 becomes 10 and reads back as 20. The sum is 28672 +
    // 1696 + 10 = 30378, which still fits 16 signed bits; from 16:00 on the number would be
    // negative.
    const int16_t time = int16_t((14 << 11) | (53 << 5) | 10);
    EXPECT_EQ(opening.attributeText, "32*" + std::to_string(date) + "*" + std::to_string(time));
    std::string text16;
    // The text can be had from the path alone and must match the one given at opening.
    EXPECT_EQ(AttributeText16(state, "C:\\Src\\OLD.TXT", text16), 0);
    EXPECT_EQ(text16, opening.attributeText);
    CloseTransferFile(state);
    transfer("C:\\Src\\OLD.TXT", "C:\\Dst\\OLD.TXT");
    // The write time comes back one second earlier than the source's, the odd second lost in the
    // DOS format.
    EXPECT_EQ(statusOf("Dst/OLD.TXT").lastWrite, fileTimeFromTimespec({1721480000, 0}));
    // A missing file gives -1 instead of a Windows error, and the text left from the call before
    // is cleared.
    EXPECT_EQ(AttributeText16(state, "C:\\Src\\NONE.TXT", text16), -1);
    EXPECT_EQ(text16, "");
}

TEST_F(TransferFileTest, BlocksPastFourGigabytesLandWhereTheySay) {
    const uint64_t size = 5 * kGiB;
    // 4.5 GiB lies beyond what a 32-bit position can reach.
    const uint64_t at = 4 * kGiB + kGiB / 2;
    const std::string block = "block past 4 GB";
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\big.bin", false), 0);
    // The first write starts far into the file, and what lies before it is never written and reads
    // as zeros.
    WriteOutcome w = WriteBlockAt(receiver, block, size, at, "32*0*0*0*0*0*0");
    EXPECT_EQ(w.error, 0);
    EXPECT_EQ(w.position, at + block.size());
    // size - 3 plus 3 bytes reaches the size, and that finishes the file although most of it was
    // never sent: the position decides, not the sum of the bytes.
    w = WriteBlockAt(receiver, "end", size, size - 3, "32*0*0*0*0*0*0");
    EXPECT_EQ(w.error, 0);
    EXPECT_EQ(w.position, size);
    EXPECT_FALSE(receiver.TransferFileHandle.isOpen());

    // Read back through the transfer file: a 5 GB source with its true size.
    const ReadOpening opening = OpenForRead(state, "C:\\Dst\\big.bin");
    EXPECT_EQ(opening.size, size);
    // The read returns a whole block from there, so only its beginning is compared.
    EXPECT_EQ(ReadBlockAt(state, opening.size, at).data.substr(0, block.size()), block);
    // The low 32 bits of the position hold nothing.
    const std::string low = ReadBlockAt(state, opening.size, at & 0xFFFFFFFFu).data;
    EXPECT_EQ(low.find_first_not_of('\0'), std::string::npos);
    // This read has to come last, since reaching the end closes the source.
    EXPECT_EQ(ReadBlockAt(state, opening.size, size - 3).data, "end");
    EXPECT_FALSE(state.TransferFileHandle.isOpen());
}

TEST_F(TransferFileTest, AStoppedTransferLeavesTheOldDestinationAndNoPartialFile) {
    file("Dst/report.txt", "the old report");
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\report.txt", false), 0);
    // 4 of 8 bytes have arrived, so the file is unfinished.
    EXPECT_EQ(WriteBlockAt(receiver, "new ", 8, 0, "32*0*0*0*0*0*0").error, 0);
    // Meanwhile listings show the old file only.
    std::string list;
    ListFiles(receiver, "C:\\Dst", list);
    // 14 is the length of "the old report", and the count of 1 shows that the partial file is not
    // listed.
    EXPECT_EQ(list.substr(0, 16), "1|report.txt*14*");
    CloseTransferFile(receiver);
    EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("report.txt")});
    EXPECT_EQ(contents("Dst/report.txt"), "the old report");

    // A new file that is stopped leaves nothing at all.
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\new.txt", false), 0);
    WriteBlockAt(receiver, "part", 8, 0, "");
    // Opening other.txt drops the unfinished new.txt, and the close below drops other.txt in turn.
    CreateForWrite(receiver, "C:\\Dst\\other.txt", false);  // the next open closes it too
    CloseTransferFile(receiver);
    EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("report.txt")});
}

// The receiver of a file with the sender's digest compares before the file
// takes its name: a copy whose bytes differ (the cable's sum let a damaged
// block pass) is discarded, and an older file of that name stays.
TEST_F(TransferFileTest, OnlyAFileThatGivesTheExpectedDigestTakesItsName) {
    const std::string data = std::string(52000, 'a') + "the last block";
    struct Case {
        const char* name;
        std::string expected;
        bool inOrder;  // else the first block is written twice: hashed again from the file
        bool oldFile;
    };
    const Case cases[] = {
        {"right digest", sha256(data), true, false},
        {"right digest over an old file", sha256(data), true, true},
        {"right digest, blocks out of order", sha256(data), false, true},
        {"other bytes' digest", sha256(data + "x"), true, false},
        {"other bytes' digest over an old file", sha256(data + "x"), true, true},
        {"other bytes' digest, blocks out of order", sha256(data + "x"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QString::fromStdString(native("Dst"))).removeRecursively();
        folder("Dst");
        if (c.oldFile) file("Dst/report.txt", "the old report");
        ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\report.txt", false), 0);
        receiver.TransferFileHandle.expectDigest(c.expected);
        const std::string first = data.substr(0, 52000), last = data.substr(52000);
        EXPECT_EQ(WriteBlockAt(receiver, first, data.size(), 0, "").error, 0);
        if (!c.inOrder) {
            EXPECT_EQ(WriteBlockAt(receiver, first, data.size(), 0, "").error, 0);
        }
        const WriteOutcome finished = WriteBlockAt(receiver, last, data.size(), 52000, "");
        EXPECT_FALSE(receiver.TransferFileHandle.isOpen());
        const bool right = c.expected == sha256(data);
        EXPECT_EQ(finished.error, right ? 0 : WinError::Crc);
        if (right) {
            EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("report.txt")});
            EXPECT_EQ(contents("Dst/report.txt"), data);
        } else if (c.oldFile) {
            EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("report.txt")});
            EXPECT_EQ(contents("Dst/report.txt"), "the old report");
        } else {
            EXPECT_EQ(namesIn("Dst"), QStringList());
        }
    }
}

// Without an expected digest (a sender that gives none) the file is not
// checked; the next open forgets what the last file expected.
TEST_F(TransferFileTest, ADigestIsExpectedOfOneFileOnly) {
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\a.txt", false), 0);
    receiver.TransferFileHandle.expectDigest(sha256("other"));
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\b.txt", false), 0);
    EXPECT_EQ(WriteBlockAt(receiver, "bytes", 5, 0, "").error, 0);
    EXPECT_EQ(contents("Dst/b.txt"), "bytes");
    EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("b.txt")});
}

// The side that reads a file to its end keeps its digest for the peer that
// asks after the last block; read out of order, it is taken from the disk.
TEST_F(TransferFileTest, TheSourcesDigestIsKeptAfterItsLastBlock) {
    std::string data(104001, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7 + i / 251);
    file("Src/f.bin", data);
    transfer("C:\\Src\\f.bin", "C:\\Dst\\f.bin");
    EXPECT_EQ(state.TransferFileHandle.finishedDigest(), sha256(data));

    // The last block asked for again after a damaged reply: the file is
    // opened again and read from there, out of step.
    const ReadOpening again = OpenForRead(state, "C:\\Src\\f.bin");
    EXPECT_EQ(state.TransferFileHandle.finishedDigest(), "");
    EXPECT_EQ(ReadBlockAt(state, again.size, 104000).data, data.substr(104000));
    EXPECT_FALSE(state.TransferFileHandle.isOpen());
    EXPECT_EQ(state.TransferFileHandle.finishedDigest(), "");
    EXPECT_EQ(digestOfPath(state, "C:\\Src\\f.bin", data.size()), sha256(data));
    EXPECT_EQ(digestOfPath(state, "C:\\Src\\f.bin", 3), sha256(data.substr(0, 3)));
    EXPECT_EQ(digestOfPath(state, "C:\\Src\\none.bin", 3), "");
    EXPECT_EQ(digestOfPath(state, "C:\\", 0), "");
}

TEST_F(TransferFileTest, AFailedWriteDiscardsThePartialFileOnly) {
    file("Dst/report.txt", "old");
    ASSERT_EQ(CreateForWrite(receiver, "C:\\Dst\\report.txt", false), 0);
    // The huge total size keeps this block from being the last one.
    EXPECT_EQ(WriteBlockAt(receiver, "abc", 1ULL << 62, 0, "").error, 0);
    // The position is beyond what the file system takes, so the write fails. Had it passed, it
    // would have reached the total size and replaced report.txt; the failure must come before that
    // step.
    const WriteOutcome failed = WriteBlockAt(receiver, "x", 1ULL << 62, (1ULL << 62) - 1, "");
    EXPECT_NE(failed.error, 0);
    EXPECT_FALSE(receiver.TransferFileHandle.isOpen());
    // The failed write has already closed the file, and closing once more changes nothing.
    CloseTransferFile(receiver);
    EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("report.txt")});
    EXPECT_EQ(contents("Dst/report.txt"), "old");
    EXPECT_EQ(WriteBlockAt(receiver, "x", 1, 0, "").error, WinError::InvalidHandle);
}

TEST_F(TransferFileTest, CreationErrorsAreReportedAtOnce) {
    struct Case {
        const char* path;
        int error;
        bool box;
    };
    // A missing folder or drive brings a box, while a name that is itself a folder is refused
    // without one.
    const Case cases[] = {
        {"C:\\Missing\\a.txt", WinError::PathNotFound, true},
        {"Q:\\a.txt", WinError::PathNotFound, true},
        {"C:\\Dst", WinError::AccessDenied, false},  // a folder of that name
        {"C:\\", WinError::AccessDenied, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        user.boxes.clear();
        // The last argument allows the box; with false, as at the end of this test, the same error
        // is returned silently.
        EXPECT_EQ(CreateForWrite(receiver, c.path, true), c.error);
        EXPECT_FALSE(receiver.TransferFileHandle.isOpen());
        // This must be fatal, because boxes[0] is read below.
        ASSERT_EQ(user.boxes.size(), c.box ? 1u : 0u);
        if (!c.box) continue;
        EXPECT_EQ(user.boxes[0].text,
                  QString::fromLatin1(c.path) + "\r\r" + ErrorText(receiver, c.error));
        EXPECT_EQ(user.boxes[0].title, QStringLiteral("Can't Open File On Local PC"));
        EXPECT_EQ(user.boxes[0].icon, MsgIcon::Exclamation);
    }
    user.boxes.clear();
    EXPECT_EQ(CreateForWrite(receiver, "C:\\Missing\\a.txt", false), WinError::PathNotFound);
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(TransferFileTest, AFolderWhoseOwnerMayNotWriteRefusesWithoutABox) {
    // Root may write whatever the mode says, so the refusal could not be produced.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    folder("Locked");
    ::chmod(native("Locked").c_str(), 0555);
    EXPECT_EQ(CreateForWrite(receiver, "C:\\Locked\\a.txt", true), WinError::AccessDenied);
    // The checks here are not fatal, so the line that gives the folder its write permission back
    // is always reached.
    EXPECT_TRUE(user.boxes.empty());
    ::chmod(native("Locked").c_str(), 0755);
}

TEST_F(TransferFileTest, OpenForReadRefusesFoldersAndMissingFiles) {
    EXPECT_EQ(OpenForRead(state, "C:\\Src").error, WinError::AccessDenied);
    EXPECT_FALSE(state.TransferFileHandle.isOpen());
    // The folder exists and the file does not; in the next case the folder itself is missing,
    // which gives the other error.
    EXPECT_EQ(OpenForRead(state, "C:\\Src\\none").error, WinError::FileNotFound);
    EXPECT_EQ(OpenForRead(state, "C:\\None\\none").error, WinError::PathNotFound);
    EXPECT_FALSE(state.TransferFileHandle.isOpen());
}

TEST_F(TransferFileTest, ASourceThatShrankEndsWithAnErrorAndOnlyItsBytes) {
    file("Src/log.txt", std::string(100, 'L'));
    const ReadOpening opening = OpenForRead(state, "C:\\Src\\log.txt");
    // The file is cut after opening, so the size of 100 given to the read is no longer true.
    ASSERT_EQ(::truncate(native("Src/log.txt").c_str(), 50), 0);
    const ReadOutcome read = ReadBlockAt(state, opening.size, 0);
    EXPECT_EQ(read.error, 38);
    // The 50 bytes that were there are still handed over along with the error, without padding up
    // to the promised size.
    EXPECT_EQ(read.bytesRead, 50u);
    EXPECT_EQ(read.data, std::string(50, 'L'));
    EXPECT_FALSE(state.TransferFileHandle.isOpen());
}

}  // namespace
}  // namespace tandrel
