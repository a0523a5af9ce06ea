// Every order against a real serving instance over a virtual cable: the reply
// as it comes over the link, and what the order did on the serving side.

#include <filesystem>
#include <fstream>

#include "app/catalogue/message_catalogue.h"
#include "app/link/framing.h"
#include "app/link/request_reply.h"
#include "peer/peer_fixture.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

class OrdersTest : public PeerTest {
  protected:
    void SetUp() override {
        PeerTest::SetUp();
        fs::create_directories(server("Data/Sub/Deeper"));
        fs::create_directories(server("Empty"));
        std::ofstream(server("Data/a.txt")) << "hello\n";
        std::ofstream(server("Data/Sub/b.txt")) << "0123456789";
        startServer();
    }
    std::string server(const std::string& relative) const { return serverDrive() + "/" + relative; }

    // The order as one frame, and the reply's whole first block as it came.
    std::string raw(int code, const std::string& payload) {
        EXPECT_EQ(SendFrame(state, code, payload, SendWait, state.PortBase), 0);
        for (int i = 0; i < 20; ++i) {
            const ReceivedBlock block = ReceiveBlock(state, ReplyWait, state.PortBase);
            if (block.status == 0) return std::string(block.text);
        }
        return "(no reply)";
    }
};

// Replies compared byte for byte.
TEST_F(OrdersTest, RepliesComeBackInTheirExactForm) {
    struct Case {
        int code;
        std::string payload;
        std::string reply;
    } cases[] = {
        {36, "C:\\Data", "1*37*C 0*1|Sub*-1|"},
        {36, "C:\\Data\\Sub\\Deeper", "1*37*C 0*0|"},
        {38, "C:\\Empty", "1*39*C 0*0|"},
        {38, "C:\\Missing", "1*39*C 3*"},
        {40, "C:\\Data", "1*41*C 0*3*2*16*C:\\Data|C:\\Data\\Sub|C:\\Data\\Sub\\Deeper|"},
        {56, "C:\\Data\\Sub", "1*57*-1"},
        {56, "C:\\Data\\a.txt", "1*57*0"},
        {76, "C:\\Data", "1*77*C 0*-1"},
        {76, "C:\\Empty", "1*77*C 0* 0"},
        {46, "C:\\DATA\\A.TXT", "1*47*C 0*C:\\DATA\\a.txt"},
        {48, "C:\\Data\\a.txt", "1*49*C 0*C:\\Data\\a.txt"},
        {84, "C:\\Data\\a.txt*C:\\Data\\renamed.txt", "1*85*C 0"},
        {82, std::string("-32767*C:\\Data\\renamed.txt\0\0", 28), "1*83*C 0"},
        {54, "C:\\Data\\Sub", "1*55*C 0*No*** 0* 0"},
        {74, "C:\\New* 0", "1*75*C 0"},
        {74, "C:\\data*-1", "1*75*C 183"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raw(c.code, c.payload), c.reply) << c.code << " " << c.payload;

    EXPECT_TRUE(fs::is_directory(server("New")));
    EXPECT_TRUE(fs::is_directory(server("data")));  // renamed to the case asked for
    EXPECT_FALSE(fs::exists(server("Data/a.txt")));
    EXPECT_FALSE(fs::exists(server("Data/renamed.txt")));
}

TEST_F(OrdersTest, QueriesCarryTheServingSidesFacts) {
    const std::string info = raw(54, "C:\\Data\\a.txt");
    EXPECT_EQ(info.rfind("1*55*C 0*Yes*6 bytes*", 0), 0u) << info;

    const std::string hello = raw(32, " 32");
    EXPECT_EQ(hello, "1*33*5.04*32*C5*C5*-1*SHA256*");

    const std::string space = raw(44, "C");
    EXPECT_EQ(space.rfind("1*45*C 0* ", 0), 0u) << space;
    EXPECT_GT(numericValue(space.substr(9)), 0);

    const std::string time = raw(72, "SystemTimeInfo");
    EXPECT_EQ(time.rfind("1*73*", 0), 0u);
    EXPECT_NE(time.find('*', 5), std::string::npos) << time;
}

TEST_F(OrdersTest, PasteOnThePeerCopiesAndMovesWithItsShell) {
    const std::string copy = raw(50, "C:\\Empty* 0*Copy*lvRemote**C:\\Data\\a.txt");
    EXPECT_EQ(copy, "1*51*C 0");
    EXPECT_EQ(readFile(server("Empty/a.txt")), "hello\n");
    EXPECT_TRUE(fs::exists(server("Data/a.txt")));

    // Mode 8 into the items' own folder gives the copy a new name.
    EXPECT_EQ(raw(50, "C:\\Data* 8*Copy*lvRemote**C:\\Data\\a.txt"), "1*51*C 0");
    EXPECT_TRUE(fs::exists(server("Data/a - Copy.txt")));

    EXPECT_EQ(raw(50, "C:\\Empty* 0*Cut*tvRemote**C:\\Data\\Sub"), "1*51*C 0");
    EXPECT_TRUE(fs::exists(server("Empty/Sub/b.txt")));
    EXPECT_FALSE(fs::exists(server("Data/Sub")));
}

TEST_F(OrdersTest, OrdersWithoutAReplyAreCarriedOutSilently) {
    // Test, Connected, CloseFile and an unknown code get no reply; the copy
    // goes on serving.
    for (auto [code, payload] : std::vector<std::pair<int, std::string>>{
             {10, "Test"}, {34, "5.04*32*D5*D5*0*"}, {6, "Close File"}, {35, "x"}}) {
        EXPECT_EQ(SendFrame(state, code, payload, SendWait, state.PortBase), 0) << code;
        EXPECT_EQ(ReceiveBlock(state, OrderWait, state.PortBase).status, 1) << code;
    }
    EXPECT_EQ(raw(56, "C:\\Data"), "1*57*-1");
    EXPECT_TRUE(waitForLog("order 10 Test"));
    EXPECT_TRUE(waitForLog("order 34 Connected"));
    EXPECT_TRUE(waitForLog("order 6 CloseFile"));
}

TEST_F(OrdersTest, OrdersThatBreakTheirRuleGetNoReply) {
    // A "*" in a folder path, a lower-case drive letter, MakeFolder's flag
    // without its blank.
    for (auto [code, payload] : std::vector<std::pair<int, std::string>>{
             {36, "C:\\a*b"}, {44, "c"}, {74, "C:\\Other*0"}}) {
        EXPECT_EQ(SendFrame(state, code, payload, SendWait, state.PortBase), 0);
        EXPECT_EQ(ReceiveBlock(state, OrderWait, state.PortBase).status, 1) << code << payload;
    }
    EXPECT_FALSE(fs::exists(server("Other")));
}

// A reply that reaches the requester damaged makes it send the order again.
// The block that finished a file closed it; asked for again, it is served
// again instead of failing a transfer that went through.
TEST_F(OrdersTest, TheBlockThatFinishedAFileCanBeAskedForAgain) {
    EXPECT_EQ(raw(64, "C:\\Data\\a.txt").rfind("1*65*C 0* 6*", 0), 0u);
    EXPECT_EQ(raw(66, "0"), "1*67*hello\n");
    EXPECT_EQ(raw(66, "0"), "1*67*hello\n");
    EXPECT_EQ(raw(66, "3"), "1*67*");  // not the finishing block: the file is closed

    EXPECT_EQ(raw(58, "C:\\Data\\new.txt* 3*32*0*0*0*0*30000000*0"), "1*59*C 0");
    EXPECT_EQ(raw(60, "0*abc"), "1*61*C 0");
    EXPECT_EQ(raw(60, "0*abc"), "1*61*C 0");
    EXPECT_EQ(readFile(server("Data/new.txt")), "abc");
    EXPECT_EQ(raw(60, "1*bc"), "1*61*C 6");  // nothing is open for that
}

TEST_F(OrdersTest, PathsNeverLeaveTheDrive) {
    EXPECT_EQ(raw(38, "C:\\..\\..\\..\\etc"), "1*39*C 3*");
    EXPECT_EQ(raw(74, "C:\\..\\..\\escaped* 0"), "1*75*C 0");
    EXPECT_TRUE(fs::is_directory(server("escaped")));
    EXPECT_EQ(raw(38, "Q:\\"), "1*39*Q 3*");
}

}  // namespace
}  // namespace tandrel::test
