/*
 * Checks the names of temporary transfer files and the removal of those left behind. A name
 * carries the process that made it, so partFileOwner can read the owner back from the name alone.
 * removeOrphanedPart relies on that: it deletes a file only when the name is well formed, the
 * owner is gone and the path is a regular file.
 */
#include "app/core/part_files.h"

#include <string>

#include <gtest/gtest.h>

#include "core/gone_process.h"
#include "platform/file_names.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

TEST(PartFilesTest, ATemporaryNameCarriesItsOwnerAndStaysHidden) {
    const ProcessOwner self = thisProcess();
    const std::string name = newPartFileName();
    EXPECT_TRUE(isTransferTempName(name));
    EXPECT_EQ(partFileOwner(name), self);
    // Two names made by one process must differ, or two transfers could write to the same file.
    EXPECT_NE(newPartFileName(), name);
    const ProcessOwner other{0x1234abcd, 0x5678ef01, 4321, 99};
    // The last number is padded to sixteen hex digits, so 0xfe ends in "fe" after fourteen zeros;
    // the process number and start time stay decimal.
    EXPECT_EQ(partFileName(other, 0xfe),
              ".tandrel-part-1234abcd-5678ef01-4321-99-00000000000000fe");
    EXPECT_EQ(partFileOwner(partFileName(other, 0xfe)), other);

    const std::string owner = ownerText(other);
    // Each lacks one part of a full name: the owner, the number, the leading dot or the whole
    // prefix, or has a letter before it.
    const std::string notParts[] = {
        std::string(TransferTempPrefix) + "0123456789abcdef",  // no owner in it
        std::string(TransferTempPrefix) + owner,               // nothing after the owner
        std::string(TransferTempPrefix) + owner + "-",
        std::string(TransferTempPrefix.substr(1)) + owner + "-1",
        std::string("x").append(TransferTempPrefix) + owner + "-1",
        owner + "-1",
    };
    for (const std::string& text : notParts) EXPECT_EQ(partFileOwner(text), std::nullopt) << text;
}

TEST(PartFilesTest, OnlyARegularTemporaryFileOfAGoneOwnerIsRemovedByPath) {
    test::TempTree tree;
    const ProcessOwner gone = test::killedProcess();
    ProcessOwner foreign = gone;
    // With another system in the owner, nothing here can tell whether that process still runs, so
    // its file must stay.
    foreign.system ^= 1;
    tree.file("target", "precious");
    tree.file(partFileName(gone, 1), "left by a killed copy");
    tree.file(partFileName(thisProcess(), 2), "being written");
    tree.file(partFileName(foreign, 3));
    tree.file(partFileName(gone, 4).substr(1));
    tree.link(tree.path("target"), partFileName(gone, 5));
    tree.folder(partFileName(gone, 6));
    struct Case {
        std::string name;
        PartRemoval removal;
    };
    // The order matters: the first case deletes the file, so the second finds the same name
    // missing. A file or folder that does not exist counts as Missing, not as Kept.
    const Case cases[] = {
        {partFileName(gone, 1), PartRemoval::Removed},
        {partFileName(gone, 1), PartRemoval::Missing},
        {partFileName(gone, 7), PartRemoval::Missing},
        {partFileName(thisProcess(), 2), PartRemoval::Kept},
        {partFileName(foreign, 3), PartRemoval::Kept},
        {partFileName(gone, 4).substr(1), PartRemoval::Kept},
        {partFileName(gone, 5), PartRemoval::Kept},  // a link, whatever it points to
        {partFileName(gone, 6), PartRemoval::Kept},  // a folder
        {"missing/" + partFileName(gone, 8), PartRemoval::Missing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(removeOrphanedPart(tree.path(c.name)), c.removal) << c.name;
    EXPECT_FALSE(tree.exists(partFileName(gone, 1)));
    // Looks again after all the calls, so a removal that reported Kept but deleted the file would
    // show.
    for (const Case& c : cases) {
        if (c.removal == PartRemoval::Kept) {
            EXPECT_TRUE(tree.exists(c.name)) << c.name;
        }
    }
    // Neither the link nor the file it points to may be touched.
    EXPECT_EQ(tree.contents("target"), "precious");
}

}  // namespace
}  // namespace tandrel
