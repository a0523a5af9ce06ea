/*
 * Writes drive and code page entries into an INI file in the test's program folder, loads them
 * into the state, and checks the resulting drive map and code page, including the defaults used
 * when an entry is missing or unknown.
 */
#include <gtest/gtest.h>

#include "app/frame/drive_settings.h"
#include "platform/ini_file.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class DriveSettingsTest : public test::DriveFixture {
  protected:
    DriveSettingsTest() { state.programFolder = QString::fromStdString(native("")); }
    std::string ini() const { return native("Tandrel.Ini"); }
};

TEST_F(DriveSettingsTest, ReadsTheDrivesAndTheCodePageFromTheSettings) {
    // The digit before the comma lands behind the drive letter in the list, so "5,..." for C gives
    // "C5".
    writeProfileString(ini(), "Drives", "C", "5," + native("home"));
    writeProfileString(ini(), "Drives", "D", "6,disc");
    writeProfileString(ini(), "Tandrel", "CodePage", "1250");
    loadDriveSettings(state);
    EXPECT_EQ(state.driveMap.driveList(), "C5D6");
    EXPECT_EQ(state.driveMap.find('D')->folder, native("disc"));
    EXPECT_EQ(state.codePage.number(), 1250);
}

TEST_F(DriveSettingsTest, AnUnknownCodePageFallsBackTo1252) {
    writeProfileString(ini(), "Tandrel", "CodePage", "4711");
    // Starting from 1250 shows that 1252 comes from the load, not from a value already in the
    // state.
    state.codePage.select(1250);
    loadDriveSettings(state);
    EXPECT_EQ(state.codePage.number(), 1252);
    EXPECT_EQ(state.driveMap.driveList().substr(0, 2), "C5");  // the defaults
}

}  // namespace
}  // namespace tandrel
