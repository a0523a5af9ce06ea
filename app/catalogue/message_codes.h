#pragma once
// Every code spoken on the link. A reply's code is its order's code plus one.
// Append only: a code once given keeps its number and its meaning, because
// the peer may be another build.

#include <string_view>

namespace tandrel {

enum class MessageCode : int {
    CloseFile = 6,  // notice: close the open transfer file
    Test = 10,      // notice: the sender is searching for its peer
    Corrupt = 21,   // notice: the order arrived damaged, send it again
    Hello = 32,
    HelloReply = 33,  // the receiver's connection info
    Connected = 34,
    ConnectedReply = 35,  // accepted by the listener; nobody sends it
    ListFolders = 36,
    ListFoldersReply = 37,
    ListFiles = 38,
    ListFilesReply = 39,
    ListSubtree = 40,
    ListSubtreeReply = 41,
    GetFreeSpace = 44,
    GetFreeSpaceReply = 45,
    GetLongName = 46,
    GetLongNameReply = 47,
    GetShortName = 48,
    GetShortNameReply = 49,
    PasteOnPeer = 50,
    PasteOnPeerReply = 51,
    GetFileInfo = 54,
    GetFileInfoReply = 55,
    FolderExists = 56,
    FolderExistsReply = 57,
    OpenForWrite = 58,
    OpenForWriteReply = 59,
    WriteBlock = 60,
    WriteBlockReply = 61,
    OpenForRead = 64,
    OpenForReadReply = 65,
    ReadBlock = 66,
    ReadBlockReply = 67,
    GetTimeInfo = 72,
    GetTimeInfoReply = 73,
    MakeFolder = 74,
    MakeFolderReply = 75,
    HasSubfolders = 76,
    HasSubfoldersReply = 77,
    Delete = 82,
    DeleteReply = 83,
    Rename = 84,
    RenameReply = 85,
    // Spoken only to a peer whose connection info offers file digests
    // (FileDigestOffer): a peer without them would drop them unanswered.
    ExpectDigest = 90,  // destination path "*" the sender's SHA-256, before the last 60
    ExpectDigestReply = 91,
    SourceDigest = 92,  // source path, after the last 67: the SHA-256 of what was read
    SourceDigestReply = 93,
    // Before a send's 58: how much of this file (path, size, last-write
    // stamp) the peer still holds open from a send the link broke off.
    ResumePoint = 94,
    ResumePointReply = 95,
};

constexpr int codeOf(MessageCode code) {
    return static_cast<int>(code);
}
constexpr int replyCodeOf(MessageCode order) {
    return codeOf(order) + 1;
}

// The fixed payloads.
constexpr std::string_view CloseFileText = "Close File";
constexpr std::string_view TestText = "Test";
constexpr std::string_view CorruptText = "Corrupt";
constexpr std::string_view SystemTimeInfoText = "SystemTimeInfo";
// The field after the drives of a connection info that offers orders 90, 92
// and 94; a reader that knows only the drives never reaches it.
constexpr std::string_view FileDigestOffer = "SHA256";

}  // namespace tandrel
