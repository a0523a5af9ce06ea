#include "app/catalogue/message_table.h"

#include <array>

namespace tandrel {
namespace {

using W = OrderWork;
using N = ListingNote;
using C = MessageCode;

// Listing replies may take a while: the peer reads a whole folder first.
constexpr int ListingTries = 30;

constexpr MessageProperties kMessages[] = {
    {C::CloseFile, "CloseFile", W::Transfer},
    {C::Test, "Test", W::Connection},
    {C::Corrupt, "Corrupt"},
    {C::Hello, "Hello", W::Connection},
    {C::HelloReply, "HelloReply", W::None, false, ListingTries, N::Folders},
    {C::Connected, "Connected", W::Connection},
    {C::ConnectedReply, "ConnectedReply"},
    {C::ListFolders, "ListFolders", W::File},
    {C::ListFoldersReply, "ListFoldersReply", W::None, true, ListingTries, N::Folders},
    {C::ListFiles, "ListFiles", W::File},
    {C::ListFilesReply, "ListFilesReply", W::None, true, ListingTries, N::Files},
    {C::ListSubtree, "ListSubtree", W::File},
    {C::ListSubtreeReply, "ListSubtreeReply", W::None, true, ListingTries, N::Folders},
    {C::GetFreeSpace, "GetFreeSpace", W::File},
    {C::GetFreeSpaceReply, "GetFreeSpaceReply", W::None, true},
    {C::GetLongName, "GetLongName", W::File},
    {C::GetLongNameReply, "GetLongNameReply", W::None, true},
    {C::GetShortName, "GetShortName", W::File},
    {C::GetShortNameReply, "GetShortNameReply", W::None, true},
    {C::PasteOnPeer, "PasteOnPeer", W::File},
    {C::PasteOnPeerReply, "PasteOnPeerReply"},
    {C::GetFileInfo, "GetFileInfo", W::File},
    {C::GetFileInfoReply, "GetFileInfoReply", W::None, true},
    {C::FolderExists, "FolderExists", W::File},
    {C::FolderExistsReply, "FolderExistsReply"},
    {C::OpenForWrite, "OpenForWrite", W::Transfer},
    {C::OpenForWriteReply, "OpenForWriteReply", W::None, true},
    {C::WriteBlock, "WriteBlock", W::Transfer},
    {C::WriteBlockReply, "WriteBlockReply", W::None, true},
    {C::OpenForRead, "OpenForRead", W::Transfer},
    {C::OpenForReadReply, "OpenForReadReply", W::None, true},
    {C::ReadBlock, "ReadBlock", W::Transfer},
    {C::ReadBlockReply, "ReadBlockReply"},
    {C::GetTimeInfo, "GetTimeInfo", W::File},
    {C::GetTimeInfoReply, "GetTimeInfoReply"},
    {C::MakeFolder, "MakeFolder", W::File},
    {C::MakeFolderReply, "MakeFolderReply", W::None, true},
    {C::HasSubfolders, "HasSubfolders", W::File},
    {C::HasSubfoldersReply, "HasSubfoldersReply", W::None, true},
    {C::Delete, "Delete", W::File},
    {C::DeleteReply, "DeleteReply", W::None, true},
    {C::Rename, "Rename", W::File},
    {C::RenameReply, "RenameReply", W::None, true},
    {C::ExpectDigest, "ExpectDigest", W::Transfer},
    {C::ExpectDigestReply, "ExpectDigestReply", W::None, true},
    // A file read out of order is hashed again before the answer.
    {C::SourceDigest, "SourceDigest", W::Transfer},
    {C::SourceDigestReply, "SourceDigestReply", W::None, true, ListingTries},
    {C::ResumePoint, "ResumePoint", W::Transfer},
    {C::ResumePointReply, "ResumePointReply", W::None, true},
};

// Codes fit one byte on the link: a direct index makes the lookup of every
// received block one load.
struct Index {
    // The braces set every slot to null, so a code without a row, such as 42, is found as nullptr.
    std::array<const MessageProperties*, 256> byCode{};
    constexpr Index() {
        // The code picks the slot, so the order of the rows does not matter; of two rows with one
        // code the later would win. A code outside 0 to 255 would stop the build, because this
        // loop runs at compile time.
        for (const MessageProperties& m : kMessages) byCode[static_cast<size_t>(m.code)] = &m;
    }
};
constexpr Index kIndex;

}  // namespace

const MessageProperties* messageProperties(int code) {
    // The range is tested before the cast, since -1 as size_t would lie far beyond the array.
    return code >= 0 && code < 256 ? kIndex.byCode[static_cast<size_t>(code)] : nullptr;
}

std::string_view messageName(int code) {
    const MessageProperties* m = messageProperties(code);
    return m ? m->name : std::string_view();
}

bool isPrefixReply(int code) {
    const MessageProperties* m = messageProperties(code);
    // An unknown code counts as having no prefix, so IsValidOrder hands it to wholePayloadRule,
    // which refuses it.
    return m && m->prefixReply;
}

OrderWork orderWorkOf(int code) {
    const MessageProperties* m = messageProperties(code);
    return m ? m->work : OrderWork::None;
}

}  // namespace tandrel
