#include "app/core/running_digest.h"

#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCryptographicHash>

#include "support/temp_tree.h"

namespace tandrel {
namespace {

// Published SHA-256 values.
constexpr const char* EmptyDigest =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr const char* AbcDigest =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
constexpr const char* LongText = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
constexpr const char* LongDigest =
    "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";

std::string sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

using Piece = std::pair<uint64_t, std::string>;  // position, bytes

// No file is given (-1): a digest that would need one comes back empty.
constexpr int NoFile = -1;

TEST(RunningDigest, BytesWrittenInOrderGiveTheDigestWithoutAnyRead) {
    struct Case {
        std::vector<Piece> writes;
        uint64_t size;
        const char* digest;
    };
    const std::string text = LongText;
    const Case cases[] = {
        {{}, 0, EmptyDigest},
        {{{0, ""}}, 0, EmptyDigest},
        {{{0, "abc"}}, 3, AbcDigest},
        {{{0, "a"}, {1, ""}, {1, "bc"}}, 3, AbcDigest},
        {{{0, text.substr(0, 20)}, {20, text.substr(20, 1)}, {21, text.substr(21)}},
         text.size(),
         LongDigest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digest);
        RunningDigest digest;
        for (const auto& [position, bytes] : c.writes) digest.written(position, bytes);
        EXPECT_TRUE(digest.inStep(c.size));
        EXPECT_EQ(digest.finish(NoFile, c.size), c.digest);
    }
}

TEST(RunningDigest, RepeatedReadsOfHashedBytesChangeNothing) {
    RunningDigest digest;
    digest.read(0, "ab");
    digest.read(0, "ab");  // a block asked for again
    digest.read(1, "b");   // within what is hashed
    digest.read(1, "bc");  // overlapping: only "c" is new
    digest.read(3, "");
    EXPECT_TRUE(digest.inStep(3));
    EXPECT_EQ(digest.finish(NoFile, 3), AbcDigest);
}

// Out of step, the digest comes from the file, which holds what was
// finally written; the running hash could not tell.
class RunningDigestFromFile : public ::testing::Test, protected test::TempTree {
  protected:
    int open(const std::string& contents) {
        file("f.bin", contents);
        m_fd = ::open(path("f.bin").c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(m_fd, 0);
        return m_fd;
    }
    ~RunningDigestFromFile() override {
        if (m_fd >= 0) ::close(m_fd);
    }

  private:
    int m_fd = -1;
};

TEST_F(RunningDigestFromFile, WritesOutOfOrderAreHashedAgainFromTheFile) {
    struct Case {
        const char* name;
        std::vector<Piece> writes;
        std::string file;  // the bytes the writes left
    };
    const Case cases[] = {
        // The same block written twice, with other bytes the second time.
        {"repeat", {{0, "ab"}, {2, "cd"}, {2, "XY"}}, "abXY"},
        {"repeat of the first", {{0, "abc"}, {0, "xbc"}}, "xbc"},
        {"gap filled later", {{0, "ab"}, {4, "ef"}, {2, "cd"}}, "abcdef"},
        {"gap filled and the next block again",
         {{0, "ab"}, {4, "ef"}, {2, "cd"}, {4, "ef"}},
         "abcdef"},
        {"resumed in the middle", {{3, "def"}}, "abcdef"},
        {"short of the size", {{0, "ab"}}, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = open(c.file);
        RunningDigest digest;
        for (const auto& [position, bytes] : c.writes) digest.written(position, bytes);
        EXPECT_FALSE(digest.inStep(c.file.size()));
        EXPECT_EQ(digest.finish(NoFile, c.file.size()), "");
        EXPECT_EQ(digest.finish(fd, c.file.size()), sha256(c.file));
    }
}

TEST_F(RunningDigestFromFile, AReadPastTheHashedBytesIsHashedAgainFromTheFile) {
    const int fd = open("abc");
    RunningDigest digest;
    digest.read(0, "a");
    digest.read(2, "c");
    EXPECT_FALSE(digest.inStep(3));
    EXPECT_EQ(digest.finish(fd, 3), AbcDigest);

    // A new file starts in step again.
    digest.reset();
    digest.read(0, "abc");
    EXPECT_EQ(digest.finish(NoFile, 3), AbcDigest);
}

TEST_F(RunningDigestFromFile, AFileReadInBlocksGivesTheRunningDigest) {
    // More than the read buffer of a megabyte, in transfer-sized blocks.
    std::string data(2'500'001, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 131 + i / 977);
    const int fd = open(data);
    RunningDigest running;
    for (size_t at = 0; at < data.size(); at += 52000) running.written(at, data.substr(at, 52000));
    ASSERT_TRUE(running.inStep(data.size()));
    const std::string expected = sha256(data);
    EXPECT_EQ(running.finish(NoFile, data.size()), expected);
    EXPECT_EQ(digestOfFile(fd, data.size()), expected);
    // The first bytes only; a file shorter than asked gives nothing.
    EXPECT_EQ(digestOfFile(fd, 3), sha256(data.substr(0, 3)));
    EXPECT_EQ(digestOfFile(fd, data.size() + 1), "");
}

}  // namespace
}  // namespace tandrel
