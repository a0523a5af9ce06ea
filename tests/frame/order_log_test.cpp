/*
 * Feeds orders to an OrderLog that writes into a memory stream and compares the resulting lines.
 * Block orders of one kind in a row form a run: the first gets a full line, and the rest are
 * counted and summed up in one line when the run ends. A run ends through a different order,
 * endRun(), a pause or the end of the log. The fixture builds the payloads, and lines() strips the
 * time of day so that the expected text is fixed.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>

#include "app/catalogue/message_codes.h"
#include "app/catalogue/transfer_payloads.h"
#include "app/core/app_state.h"
#include "app/frame/order_log.h"

namespace tandrel {
namespace {

constexpr int Write = codeOf(MessageCode::WriteBlock);
constexpr int Read = codeOf(MessageCode::ReadBlock);
constexpr int List = codeOf(MessageCode::ListFiles);
constexpr int Close = codeOf(MessageCode::CloseFile);

// The log written into memory; its lines without their time of day.
class OrderLogTest : public ::testing::Test {
  protected:
    // The stream is opened in the initializer list and the log is made in the body, because log is
    // declared before m_out and would otherwise receive a stream that is not open yet.
    OrderLogTest() : m_out(open_memstream(&m_text, &m_size)) {
        state.PeerFileState.size = 130000;  // the file a ReadBlock run reads
        log = std::make_unique<OrderLog>(state, m_out);
    }
    // Replaces the log by one with a short pause. Call it before the first order, since a log with
    // an open run writes a summary when it is destroyed.
    void pauseEndsRunsAfter(std::chrono::milliseconds pause) {
        log = std::make_unique<OrderLog>(state, m_out, pause);
    }
    ~OrderLogTest() override {
        // The log goes first, as its end may still write a summary to the stream. The buffer of
        // open_memstream belongs to the caller and may be freed only after fclose.
        log.reset();
        std::fclose(m_out);
        std::free(m_text);
    }

    // `count` full blocks from position 0 on, then one of `tail` bytes.
    void writeBlocks(long count, size_t tail = 0) {
        const std::string block(dataBlockSize(32), 'x');
        for (long i = 0; i < count; ++i) log->order(Write, writeBlockPayload(i * 52000, block, 32));
        if (tail) log->order(Write, writeBlockPayload(count * 52000, std::string(tail, 'y'), 32));
    }
    void readBlocks(std::initializer_list<int64_t> positions) {
        // The payload depends on the link mode at the time of the call, so a test sets
        // state.LinkMode before it calls this.
        for (int64_t at : positions) log->order(Read, readBlockPayload(at, state.LinkMode));
    }

    // Runs the event loop until `count` lines are written, five seconds at most.
    void waitForLines(size_t count) {
        // Processing waits for an event, so the timer also serves to wake the loop when no line
        // ever comes.
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(5000);
        while (lines().size() < count && limit.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::vector<std::string> lines() {
        // The buffer pointer and size are valid only after a flush, and later writes may move the
        // buffer, so both are read afresh on each call.
        std::fflush(m_out);
        std::vector<std::string> result;
        const QRegularExpression timed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d (.*)$"));
        for (const QString& line : QString::fromUtf8(m_text, static_cast<qsizetype>(m_size))
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = timed.match(line);
            // A line without a time is marked rather than dropped, which makes the comparison fail
            // visibly.
            result.push_back(match.hasMatch() ? match.captured(1).toStdString()
                                              : "untimed: " + line.toStdString());
        }
        return result;
    }

    AppState state;
    std::unique_ptr<OrderLog> log;

  private:
    char* m_text = nullptr;
    size_t m_size = 0;
    // Must stay declared after m_text and m_size: their initializers would otherwise run after
    // open_memstream and could overwrite what it stored.
    std::FILE* m_out;
};

using Lines = std::vector<std::string>;

TEST_F(OrderLogTest, ARunOfWriteBlocksIsItsFirstLineAndOneSummaryWhenAnotherOrderComes) {
    writeBlocks(1235);  // 1234 more of 52000 bytes: 64.168 MB
    log->order(Close, "");
    EXPECT_EQ(lines(), (Lines{"order 60 WriteBlock 0 (52000 bytes)",
                              "... 1234 more WriteBlock orders, 64.2 MB", "order 6 CloseFile "}));
}

TEST_F(OrderLogTest, SmallRunsCountBytesAndOneBlockAloneHasNoSummary) {
    // Three orders: the first has its own line, the other two add up to 52000 + 7 = 52007 bytes.
    writeBlocks(2, 7);
    log->order(List, "C:\\Data");
    writeBlocks(1);
    log->order(List, "C:\\Data");
    EXPECT_EQ(lines(),
              (Lines{"order 60 WriteBlock 0 (52000 bytes)",
                     "... 2 more WriteBlock orders, 52007 bytes", "order 38 ListFiles C:\\Data",
                     "order 60 WriteBlock 0 (52000 bytes)", "order 38 ListFiles C:\\Data"}));
}

TEST_F(OrderLogTest, ReadBlocksCountWhatTheyAskForOfTheOpenFile) {
    // 130000 bytes: two full blocks and 26000; a block asked for past the end gets nothing.
    readBlocks({0, 52000, 104000, 130000});
    log->endRun();
    readBlocks({0, 52000});
    // The change of mode does not end the run. Its summary mixes both block sizes: 52000 + 32000 +
    // 32000 = 116000 bytes.
    state.LinkMode = 16;  // positions count from 1, blocks are 32000 bytes
    readBlocks({1, 32001});
    log->endRun();
    log->endRun();  // nothing left to summarize
    EXPECT_EQ(
        lines(),
        (Lines{"order 66 ReadBlock 0", "... 3 more ReadBlock orders, 78000 bytes asked for",
               "order 66 ReadBlock 0", "... 3 more ReadBlock orders, 116000 bytes asked for"}));
}

TEST_F(OrderLogTest, ADifferentBlockOrderEndsTheRunAndStartsItsOwn) {
    writeBlocks(3);
    // One further order in a run is written in the singular, "1 more ReadBlock order".
    readBlocks({0, 52000});
    writeBlocks(2);
    log->endRun();
    EXPECT_EQ(
        lines(),
        (Lines{"order 60 WriteBlock 0 (52000 bytes)", "... 2 more WriteBlock orders, 104000 bytes",
               "order 66 ReadBlock 0", "... 1 more ReadBlock order, 52000 bytes asked for",
               "order 60 WriteBlock 0 (52000 bytes)", "... 1 more WriteBlock order, 52000 bytes"}));
}

TEST_F(OrderLogTest, OtherOrdersKeepALineEachEvenWhenRepeated) {
    log->order(List, "C:\\Data");
    log->order(List, "C:\\Data");
    // The explicit length of 10 keeps the two zero bytes behind the eight characters of the path;
    // the log shows each of them as a dot.
    log->order(codeOf(MessageCode::Delete), std::string("C:\\a.txt\0\0", 10));
    EXPECT_EQ(lines(), (Lines{"order 38 ListFiles C:\\Data", "order 38 ListFiles C:\\Data",
                              "order 82 Delete C:\\a.txt.."}));
}

TEST_F(OrderLogTest, APauseEndsTheRunAndTheNextBlockStartsANewOne) {
    pauseEndsRunsAfter(std::chrono::milliseconds(20));
    writeBlocks(3);
    // The pause is noticed while the event loop runs, so the test waits for the summary, the
    // second line, before it writes blocks that must open a new run.
    waitForLines(2);
    writeBlocks(2);
    waitForLines(4);
    EXPECT_EQ(
        lines(),
        (Lines{"order 60 WriteBlock 0 (52000 bytes)", "... 2 more WriteBlock orders, 104000 bytes",
               "order 60 WriteBlock 0 (52000 bytes)", "... 1 more WriteBlock order, 52000 bytes"}));
}

TEST_F(OrderLogTest, TheSummaryOfAnOpenRunIsWrittenWhenTheLogEnds) {
    writeBlocks(20);
    // Destroying the log writes the summary while the stream is still open. The 19 blocks make
    // 988000 bytes, still given in bytes and not in MB.
    log.reset();
    EXPECT_EQ(lines(), (Lines{"order 60 WriteBlock 0 (52000 bytes)",
                              "... 19 more WriteBlock orders, 988000 bytes"}));
}

}  // namespace
}  // namespace tandrel
