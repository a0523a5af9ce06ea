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
};

constexpr int codeOf(MessageCode code) {
    return static_cast<int>(code);
}
constexpr int replyCodeOf(MessageCode order) {
    return codeOf(order) + 1;
}

// Replies that begin with a status prefix (drive letter and error number).
constexpr bool isPrefixReply(int code) {
    switch (code) {
        case 37:
        case 39:
        case 41:
        case 45:
        case 47:
        case 49:
        case 55:
        case 59:
        case 61:
        case 65:
        case 75:
        case 77:
        case 83:
        case 85:
            return true;
        default:
            return false;
    }
}

// The name of a code as the enum spells it ("ListFiles"); empty for a code
// the link does not use.
std::string_view messageName(int code);

// The fixed payloads.
constexpr std::string_view CloseFileText = "Close File";
constexpr std::string_view TestText = "Test";
constexpr std::string_view CorruptText = "Corrupt";
constexpr std::string_view SystemTimeInfoText = "SystemTimeInfo";

}  // namespace tandrel
