#include <gtest/gtest.h>

#include "app/catalogue/message_catalogue.h"

namespace tandrel {
namespace {

TEST(ConnectionInfo, BuiltAndReadBack) {
    const std::string text = connectionInfoText("5.04", 32, "C5D6", {true, false});
    EXPECT_EQ(text, "5.04*32*C5D6*C5*-1*D6*0*");
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::Connected), text).valid);
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::HelloReply), text).valid);

    ConnectionInfo info;
    ASSERT_TRUE(readConnectionInfo(text, info));
    EXPECT_EQ(info.version, "5.04");
    EXPECT_EQ(info.mode, 32);
    EXPECT_EQ(info.driveList, "C5D6");
    ASSERT_EQ(info.drives.size(), 2u);
    EXPECT_EQ(info.drives[0].letter, 'C');
    EXPECT_EQ(info.drives[0].kind, 5);
    EXPECT_TRUE(info.drives[0].hasChildren);
    EXPECT_EQ(info.drives[1].letter, 'D');
    EXPECT_EQ(info.drives[1].kind, 6);
    EXPECT_FALSE(info.drives[1].hasChildren);
}

TEST(ConnectionInfo, MissingFlagsMeanNoChildren) {
    EXPECT_EQ(connectionInfoText("5.04", 32, "C5A4", {true}), "5.04*32*C5A4*C5*-1*A4*0*");
    ConnectionInfo info;
    // The list names three drives but only C has an entry. D and A are still reported, with no
    // children.
    ASSERT_TRUE(readConnectionInfo("5.04*16*C5D6A4*C5*-1", info));
    EXPECT_EQ(info.mode, 16);
    ASSERT_EQ(info.drives.size(), 3u);
    EXPECT_TRUE(info.drives[0].hasChildren);
    EXPECT_FALSE(info.drives[1].hasChildren);
    EXPECT_EQ(info.drives[2].letter, 'A');
    EXPECT_EQ(info.drives[2].kind, 4);
}

TEST(ConnectionInfo, MalformedInfo) {
    ConnectionInfo info;
    EXPECT_FALSE(readConnectionInfo("", info));
    EXPECT_FALSE(readConnectionInfo("5.04", info));
    // The drive list must be closed by its own "*", even when empty: this text is refused, while
    // the one with a second "*" below is accepted.
    EXPECT_FALSE(readConnectionInfo("5.04*32*", info));
    // No drives at all, an odd drive list, a kind that is no digit.
    ASSERT_TRUE(readConnectionInfo("5.04*32**", info));
    EXPECT_TRUE(info.drives.empty());
    // The D at the end of the list has no kind, so it is dropped and C alone remains.
    ASSERT_TRUE(readConnectionInfo("2.6*16*C5D*C5*0*D", info));
    ASSERT_EQ(info.drives.size(), 1u);
    EXPECT_EQ(info.version, "2.6");
    ASSERT_TRUE(readConnectionInfo("5.04*99999999999*CX*CX*1*", info));
    EXPECT_EQ(info.drives[0].kind, 0);
    EXPECT_TRUE(info.drives[0].hasChildren);
}

// Our own builds offer file digests in a field after the last drive's; a
// reader that takes the drives by the drive list's count never reaches it.
TEST(ConnectionInfo, TheDigestOfferFollowsTheDrives) {
    const std::string text = connectionInfoText("5.04", 32, "C5D6", {true, false}, true);
    EXPECT_EQ(text, "5.04*32*C5D6*C5*-1*D6*0*SHA256*");
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::Connected), text).valid);
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::HelloReply), text).valid);
    EXPECT_EQ(connectionInfoText("5.04", 32, "", {}, true), "5.04*32**SHA256*");

    struct Case {
        const char* info;
        bool offers;
        size_t drives;
    };
    const Case cases[] = {
        {"5.04*32*C5D6*C5*-1*D6*0*SHA256*", true, 2},
        {"5.04*32*C5D6*C5*-1*D6*0*SHA256", true, 2},  // the last "*" missing
        {"5.04*32**SHA256*", true, 0},
        // Other fields of later builds may come first or after it.
        {"5.04*32*C5*C5*0*Later*SHA256*More*", true, 1},
        // The documented info, and one that ends early.
        {"5.04*32*C5D6*C5*-1*D6*0*", false, 2},
        {"5.04*32*C5D6*C5*-1", false, 2},
        // A field where a drive's fields belong is that drive's, not an offer.
        {"5.04*32*C5D6*C5*-1*SHA256*", false, 2},
        {"5.04*32*C5D6*SHA256*", false, 2},
        {"5.04*32*C5*C5*SHA256*", false, 1},
        {"5.04*32*C5*C5*0*sha256*", false, 1},
        {"5.04*32*C5*C5*0*SHA256x*", false, 1},
        {"5.04*32*C5*C5*0**", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        ConnectionInfo info;
        info.offersDigests = !c.offers;  // a reused record is set either way
        ASSERT_TRUE(readConnectionInfo(c.info, info));
        EXPECT_EQ(info.offersDigests, c.offers);
        EXPECT_EQ(info.drives.size(), c.drives);
    }

    // The drives of an info with the offer read as they do without it.
    ConnectionInfo plain, offering;
    ASSERT_TRUE(readConnectionInfo("5.04*32*C5D6*C5*-1*D6*0*", plain));
    ASSERT_TRUE(readConnectionInfo("5.04*32*C5D6*C5*-1*D6*0*SHA256*", offering));
    EXPECT_EQ(offering.version, plain.version);
    EXPECT_EQ(offering.mode, plain.mode);
    EXPECT_EQ(offering.driveList, plain.driveList);
    ASSERT_EQ(offering.drives.size(), 2u);
    EXPECT_TRUE(offering.drives[0].hasChildren);
    EXPECT_FALSE(offering.drives[1].hasChildren);
    EXPECT_EQ(offering.drives[1].letter, 'D');
    EXPECT_EQ(offering.drives[1].kind, 6);
}

TEST(Hello, CarriesTheModePlain) {
    EXPECT_EQ(helloPayload(32), " 32");
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::Hello), helloPayload(16)).valid);
    EXPECT_EQ(readHello(" 16"), 16);
}

}  // namespace
}  // namespace tandrel
