#include "app/files/pc_reports.h"

#include <gtest/gtest.h>

#include "support/drive_fixture.h"
#include "support/zone_scope.h"

namespace tandrel {
namespace {

class PcReportsTest : public test::DriveFixture {};

TEST_F(PcReportsTest, TimeInformationNamesTheStandardTimeEvenInSummer) {
    test::ZoneScope zone(test::BerlinZone);
    const std::string info = timeInformation(state);
    const auto star = info.find('*');
    ASSERT_NE(star, std::string::npos);
    EXPECT_EQ(info.substr(star + 1), "CET");
    EXPECT_FALSE(info.substr(0, star).empty());
    EXPECT_LE(info.size(), 60u);  // the peer's rule for reply 73
}

}  // namespace
}  // namespace tandrel
