/*
 * Checks the log reader against a real file in a temporary folder, and the tallies on their own.
 * The reader tests append log text and then call the reader, so what they expect depends on the
 * order of appends and calls. The printed form is compared as a whole, which also fixes the
 * ascending order of codes and the two decimals.
 */
#include "order_tally.h"

#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

namespace tandrel::bench {
namespace {

class OrderLogReaderTest : public ::testing::Test {
  protected:
    void append(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the reader opens it.
        std::ofstream(m_path, std::ios::app | std::ios::binary) << text;
    }

    QTemporaryDir m_dir;
    // Initialized from `m_dir`, which therefore has to be declared first.
    std::string m_path = m_dir.filePath("server.log").toStdString();
};

TEST_F(OrderLogReaderTest, CountsOrdersAndTheBlocksOfARunByCode) {
    append(
        "Tandrel 2.0 serving on port 278 with drives C from /tmp/x\n"
        "12:00:00 order 74 MakeFolder C:\\Tree.1\n"
        "status: Transferred: 3 files\n"
        "12:00:00 order 58 OpenForWrite C:\\Tree\\a*1000*\n"
        "12:00:00 order 60 WriteBlock 0 (52000 bytes)\n"
        "12:00:01 ... 7 more WriteBlock orders, 364.0 kB\n"
        "12:00:01 order 54 GetFileInfo C:\\Tree\\b\n"
        "12:00:01 order 54 GetFileInfo C:\\Tree\\c\n");
    OrderLogReader reader(m_path);
    const OrderTally tally = reader.next();
    // One MakeFolder, one OpenForWrite, 1 + 7 WriteBlock and two GetFileInfo; the heading and the
    // status line add nothing.
    EXPECT_EQ(tally.total(), 12);
    EXPECT_EQ(tally.countOf([](int code) { return code >= 58; }), 10);
    EXPECT_EQ(tally.text(1),
              "54 GetFileInfo 2.00, 58 OpenForWrite 1.00, 60 WriteBlock 8.00, "
              "74 MakeFolder 1.00");
    EXPECT_EQ(tally.text(2),
              "54 GetFileInfo 1.00, 58 OpenForWrite 0.50, 60 WriteBlock 4.00, "
              "74 MakeFolder 0.50");
}

TEST_F(OrderLogReaderTest, EachCallCountsOnlyWhatCameSinceAndLeavesAPartLineForLater) {
    OrderLogReader reader(m_path);
    EXPECT_EQ(reader.next().total(), 0) << "no log yet";
    // The second order breaks off inside its name and must wait for its newline.
    append("12:00:00 order 38 ListFiles C:\\Sync\n12:00:00 order 54 GetFi");
    EXPECT_EQ(reader.next().text(1), "38 ListFiles 1.00");
    append("leInfo C:\\a\n");
    EXPECT_EQ(reader.next().text(1), "54 GetFileInfo 1.00");
    EXPECT_EQ(reader.next().text(1), "none");
    // The summary of a run that began in an earlier part still counts.
    append("12:00:00 order 66 ReadBlock 0\n");
    // The tally is dropped, but the call teaches the reader that ReadBlock is 66.
    reader.next();
    append("12:00:02 ... 2 more ReadBlock orders, 104.0 kB asked for\n");
    EXPECT_EQ(reader.next().text(1), "66 ReadBlock 2.00");
}

TEST(OrderTallyTest, AddsTalliesCodeByCode) {
    OrderTally a, b;
    a.add(38, "ListFiles", 2);
    b.add(38, "ListFiles", 1);
    b.add(74, "MakeFolder", 1);
    a.add(b);
    EXPECT_EQ(a.total(), 4);
    EXPECT_EQ(a.text(1), "38 ListFiles 3.00, 74 MakeFolder 1.00");
}

}  // namespace
}  // namespace tandrel::bench
