/*
 * Writes small port tables to a temporary tree, reads them back with readPortTable and compares
 * the whole list, order included. A second test feeds single bytes to one PortRecord, which
 * remembers the values it has seen, so the order of those calls matters.
 */
#include "app/connect/port_list.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/connect/port_record.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// Ports equal to a fixed one are dropped whatever their notation: 888 is 0x378 and 632 is 0x278.
// Zero and unreadable values are dropped too, while &H2BC is read as hexadecimal.
TEST(PortListTest, TheFixedPortsComeFirstThenTheTablesNewOnes) {
    test::TempTree tree;
    struct Case {
        const char* table;
        std::vector<int32_t> ports;
    } cases[] = {
        {"[Installed Ports]\r\nLPT1=888\r\nLPT2=&H2BC\r\n", {0x378, 0x278, 0x3BC, 0x2BC}},
        {"[Installed Ports]\r\nLPT1=0\r\nLPT2=1234\r\nLPT3=&h3e8\r\n",
         {0x378, 0x278, 0x3BC, 1234, 0x3E8}},
        {"[Installed Ports]\r\nLPT1=632\r\nLPT3=956\r\n", {0x378, 0x278, 0x3BC}},  // all fixed
        {"[Other]\r\nLPT1=1000\r\n", {0x378, 0x278, 0x3BC}},
        {"[Installed Ports]\r\nLPT1=junk\r\nLPT2=&Hzz\r\n", {0x378, 0x278, 0x3BC}},
    };
    for (const Case& c : cases) {
        std::ofstream(tree.path("ParPorts.INI"), std::ios::binary) << c.table;
        EXPECT_EQ(readPortTable(tree.path("ParPorts.INI")), c.ports) << c.table;
    }
    EXPECT_EQ(readPortTable(tree.path("none.ini")), (std::vector<int32_t>{0x378, 0x278, 0x3BC}));
}

// The value sits in bits 3 to 6: 0x17 shifted right by 3 and masked with 15 gives 2, and 0xA7
// gives 4 because the mask removes bit 7.
TEST(PortRecordTest, OnlyThePeersValuesOneToEightCount) {
    PortRecord record;
    EXPECT_TRUE(record.record(0x0F));   // value 1 with bit 7 clear
    EXPECT_FALSE(record.record(0x8F));  // value 1 again
    EXPECT_FALSE(record.record(0x87));  // value 0
    EXPECT_FALSE(record.record(0x4F));  // value 9
    EXPECT_FALSE(record.record(0x7F));  // value 15
    EXPECT_TRUE(record.record(0x17));   // value 2
    EXPECT_TRUE(record.record(0x1F));   // value 3
    EXPECT_EQ(record.progressText(), QStringLiteral("I"));
    EXPECT_FALSE(record.found());      // 1, 2 and 3 but never 4
    EXPECT_TRUE(record.record(0x47));  // value 8
    EXPECT_FALSE(record.found());
    EXPECT_TRUE(record.record(0xA7));  // value 4, bit 7 set
    EXPECT_TRUE(record.found());
    EXPECT_EQ(record.distinct(), 5);
    EXPECT_EQ(record.progressText(), QStringLiteral("II"));
}

}  // namespace
}  // namespace tandrel
