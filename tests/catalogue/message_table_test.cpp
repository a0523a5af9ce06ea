/*
 * Checks the table of message properties against the rules that its users rely on. Codes without a
 * row must give empty answers from all four lookups, and existing rows are walked by code to
 * compare names, work and reply settings. The expected listing settings are then named one by one.
 */
#include "app/catalogue/message_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tandrel {
namespace {

TEST(MessageTableTest, CodesTheLinkDoesNotUseHaveNoProperties) {
    // The values include both sides of the 0 to 255 range, so a lookup must check its bounds
    // before it indexes.
    for (int code : {-1, 0, 1, 5, 7, 42, 62, 86, 255, 256, 100000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(messageProperties(code), nullptr);
        EXPECT_TRUE(messageName(code).empty());
        EXPECT_FALSE(isPrefixReply(code));
        EXPECT_EQ(orderWorkOf(code), OrderWork::None);
    }
}

// A slip in the table would make the dispatcher serve a reply, or the
// reply wait split a prefix off a payload that has none.
TEST(MessageTableTest, RepliesAreNeverServedAndOnlyRepliesCarryAPrefix) {
    std::set<std::string> names;
    for (int code = 0; code < 256; ++code) {
        const MessageProperties* m = messageProperties(code);
        if (!m) continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(static_cast<int>(m->code), code);
        EXPECT_TRUE(names.insert(std::string(m->name)).second) << "name used twice";
        const bool reply = m->name.ends_with("Reply");
        if (reply) {
            // A reply sits one code above its order and has the order's name plus "Reply". Giving
            // an order a new code therefore means moving its reply too.
            const MessageProperties* order = messageProperties(code - 1);
            ASSERT_NE(order, nullptr);
            EXPECT_EQ(std::string(order->name) + "Reply", m->name);
            EXPECT_EQ(m->work, OrderWork::None);
        } else {
            EXPECT_FALSE(m->prefixReply);
            EXPECT_EQ(m->replyTries, 0);
        }
    }
}

TEST(MessageTableTest, ListingRepliesAreAwaitedLongerAndSayWhatIsRead) {
    struct Case {
        MessageCode code;
        ListingNote note;
    } cases[] = {{MessageCode::HelloReply, ListingNote::Folders},
                 {MessageCode::ListFoldersReply, ListingNote::Folders},
                 {MessageCode::ListFilesReply, ListingNote::Files},
                 {MessageCode::ListSubtreeReply, ListingNote::Folders}};
    for (const Case& c : cases) {
        const MessageProperties* m = messageProperties(codeOf(c.code));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->replyTries, 30) << m->name;
        EXPECT_EQ(m->note, c.note) << m->name;
    }
    // Being a reply is not enough for the longer wait: this one is no listing and keeps 0.
    EXPECT_EQ(messageProperties(codeOf(MessageCode::GetFileInfoReply))->replyTries, 0);
}

}  // namespace
}  // namespace tandrel
