/*
 * Checks when a drive counts as ready, how much space a folder's volume has free and which folders
 * can be entered, including the error for a folder that is gone.
 */
#include <gtest/gtest.h>

#include "platform/drive_map.h"
#include "platform/mount_points.h"
#include "platform/volume_info.h"
#include "platform/windows_errors.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

TEST(VolumeInfoTest, RemovableDrivesAreReadyOnlyWhenMounted) {
    test::TempTree tree;
    struct Case {
        int kind;
        std::string folder;
        int error;
    };
    // The kind decides how the same folder is judged: tree.root() is not ready as a removable
    // drive but fine as a fixed one, and a missing folder gives NotReady for a CD-ROM but
    // PathNotFound for a fixed drive.
    const Case cases[] = {
        {DriveKinds::Removable, tree.root(), WinError::NotReady},  // a plain folder: no medium
        {DriveKinds::CdRom, tree.path("gone"), WinError::NotReady},
        {DriveKinds::Removable, "/", 0},  // a mount point
        {DriveKinds::Fixed, tree.root(), 0},
        {DriveKinds::Fixed, tree.path("gone"), WinError::PathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " kind " + std::to_string(c.kind));
        DriveEntry drive{'A', c.kind, c.folder};
        EXPECT_EQ(driveReadiness(drive), c.error);
    }
    EXPECT_TRUE(isMountPoint("/"));
    EXPECT_FALSE(isMountPoint(tree.root()));
}

TEST(VolumeInfoTest, FreeSpaceOfAFolderAndOfNone) {
    test::TempTree tree;
    uint64_t bytes = 0;
    EXPECT_EQ(volumeFreeSpace(tree.root(), bytes), 0);
    EXPECT_GT(bytes, 0u);
    // bytes is above zero from the call before, so the check for 0 shows that a failed call resets
    // it.
    EXPECT_EQ(volumeFreeSpace(tree.path("gone"), bytes), WinError::FileNotFound);
    EXPECT_EQ(bytes, 0u);
}

TEST(VolumeInfoTest, FoldersThatCanBeEntered) {
    test::TempTree tree;
    tree.file("file");
    EXPECT_TRUE(canEnterFolder(tree.root()));
    EXPECT_FALSE(canEnterFolder(tree.path("file")));
    EXPECT_FALSE(canEnterFolder(tree.path("gone")));
}

}  // namespace
}  // namespace tandrel
