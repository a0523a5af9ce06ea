/*
 * Checks how the map from drive letters to Linux folders is built from the settings and changed by
 * set(). An entry has the form letter=kind,folder. driveList() joins letter and kind of the drives
 * in letter order, and find() takes a letter in either case and gives null for a drive that is not
 * there.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/drive_map.h"
#include "platform/ini_file.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// Entries that make no drive are dropped without harm to the others: F has a kind that is not
// accepted, GG is not a single letter and H has no folder.
TEST(DriveMapTest, ReadsSectionDrivesOfTheSettings) {
    test::TempTree tree;
    const std::string ini = tree.path("Tandrel.Ini");
    writeProfileString(ini, "Drives", "C", "5,/home/ann");
    writeProfileString(ini, "Drives", "d", "6, /media/ann/DISC/");
    writeProfileString(ini, "Drives", "E", "4,samples/stick");  // below the base folder
    writeProfileString(ini, "Drives", "F", "9,/bad/kind");
    writeProfileString(ini, "Drives", "GG", "5,/bad/key");
    writeProfileString(ini, "Drives", "H", "5");
    const DriveMap map = DriveMap::fromProfile(ini, "/opt/tandrel");
    EXPECT_EQ(map.driveList(), "C5D6E4");
    ASSERT_NE(map.find('d'), nullptr);
    // The blank after the comma and the slash at the end are gone, and the key d has become drive
    // D.
    EXPECT_EQ(map.find('D')->folder, "/media/ann/DISC");
    EXPECT_EQ(map.find('E')->folder, "/opt/tandrel/samples/stick");
    EXPECT_EQ(map.find('F'), nullptr);
}

TEST(DriveMapTest, WithoutTheSectionDriveCIsTheHomeFolder) {
    test::TempTree tree;
    const DriveMap map = DriveMap::fromProfile(tree.path("missing.ini"), tree.root());
    ASSERT_NE(map.find('C'), nullptr);
    EXPECT_EQ(map.find('C')->folder, QDir::homePath().toStdString());
    EXPECT_EQ(map.find('C')->kind, DriveKinds::Fixed);
    // Compares the first drive only, which leaves room for others after it.
    EXPECT_EQ(map.driveList().substr(0, 2), "C5");
}

TEST(DriveMapTest, WideLinksNameTheDrivesWhoseLinksMayLeadAnywhere) {
    test::TempTree tree;
    const std::string ini = tree.path("Tandrel.Ini");
    writeProfileString(ini, "Drives", "C", "5,/home/ann");
    writeProfileString(ini, "Drives", "D", "6,/media/ann/DISC");
    writeProfileString(ini, "Drives", "E", "4,/media/ann/STICK,WideLinks");  // part of the folder
    // This key shares the section with the drives but lists letters, in either case and with
    // blanks. Q has no drive and adds none to the list.
    writeProfileString(ini, "Drives", "WideLinks", "c, D, Q");
    DriveMap map = DriveMap::fromProfile(ini, "/opt/tandrel");
    EXPECT_EQ(map.driveList(), "C5D6E4");
    EXPECT_TRUE(map.find('C')->wideLinks);
    EXPECT_TRUE(map.find('D')->wideLinks);
    EXPECT_FALSE(map.find('E')->wideLinks);
    // Everything after the first comma is the folder, so a second comma belongs to the path and
    // sets no option.
    EXPECT_EQ(map.find('E')->folder, "/media/ann/STICK,WideLinks");
    map.set('C', 5, "/home/bob");  // a drive set anew starts bounded
    EXPECT_FALSE(map.find('C')->wideLinks);

    writeProfileString(ini, "Drives", "WideLinks", "");
    EXPECT_FALSE(DriveMap::fromProfile(ini, "/opt/tandrel").find('C')->wideLinks);

    const std::string onlyKey = tree.path("OnlyKey.Ini");  // the default map takes it too
    writeProfileString(onlyKey, "Drives", "WideLinks", "C");
    EXPECT_TRUE(DriveMap::fromProfile(onlyKey, tree.root()).find('C')->wideLinks);
    EXPECT_FALSE(DriveMap::fromProfile(tree.path("missing.ini"), tree.root()).find('C')->wideLinks);
}

TEST(DriveMapTest, KeepsDrivesInLetterOrder) {
    DriveMap map;
    EXPECT_TRUE(map.set('E', 4, "/e"));
    EXPECT_TRUE(map.set('c', 5, "/c/"));
    // Setting a letter again replaces its drive, so E ends with kind 6. The two refused calls, one
    // without a letter and one with a relative folder, leave the map as it was.
    EXPECT_TRUE(map.set('E', 6, "/e2"));
    EXPECT_FALSE(map.set('1', 5, "/x"));
    EXPECT_FALSE(map.set('F', 5, "relative"));
    EXPECT_EQ(map.driveList(), "C5E6");
    EXPECT_EQ(map.find('c')->folder, "/c");
}

}  // namespace
}  // namespace tandrel
