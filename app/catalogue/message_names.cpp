/*
 * Maps a code to the spelling of its enumerator through a switch, without any stored state. The
 * returned view points at a string literal, so it stays valid for the whole run. A code that is
 * not in the list gives an empty view, so a new code needs its own line here.
 */
#include "app/catalogue/message_codes.h"

namespace tandrel {

std::string_view messageName(int code) {
    // The cast is defined for every int because MessageCode has int as its fixed underlying type;
    // a number without an enumerator, such as 42, matches no case.
    switch (static_cast<MessageCode>(code)) {
// The # operator makes a string of the argument, so label and text share one spelling: Hello gives
// case MessageCode::Hello and returns "Hello".
#define TANDREL_NAME(name)  \
    case MessageCode::name: \
        return #name;
        TANDREL_NAME(CloseFile)
        TANDREL_NAME(Test)
        TANDREL_NAME(Corrupt)
        TANDREL_NAME(Hello)
        TANDREL_NAME(HelloReply)
        TANDREL_NAME(Connected)
        TANDREL_NAME(ConnectedReply)
        TANDREL_NAME(ListFolders)
        TANDREL_NAME(ListFoldersReply)
        TANDREL_NAME(ListFiles)
        TANDREL_NAME(ListFilesReply)
        TANDREL_NAME(ListSubtree)
        TANDREL_NAME(ListSubtreeReply)
        TANDREL_NAME(GetFreeSpace)
        TANDREL_NAME(GetFreeSpaceReply)
        TANDREL_NAME(GetLongName)
        TANDREL_NAME(GetLongNameReply)
        TANDREL_NAME(GetShortName)
        TANDREL_NAME(GetShortNameReply)
        TANDREL_NAME(PasteOnPeer)
        TANDREL_NAME(PasteOnPeerReply)
        TANDREL_NAME(GetFileInfo)
        TANDREL_NAME(GetFileInfoReply)
        TANDREL_NAME(FolderExists)
        TANDREL_NAME(FolderExistsReply)
        TANDREL_NAME(OpenForWrite)
        TANDREL_NAME(OpenForWriteReply)
        TANDREL_NAME(WriteBlock)
        TANDREL_NAME(WriteBlockReply)
        TANDREL_NAME(OpenForRead)
        TANDREL_NAME(OpenForReadReply)
        TANDREL_NAME(ReadBlock)
        TANDREL_NAME(ReadBlockReply)
        TANDREL_NAME(GetTimeInfo)
        TANDREL_NAME(GetTimeInfoReply)
        TANDREL_NAME(MakeFolder)
        TANDREL_NAME(MakeFolderReply)
        TANDREL_NAME(HasSubfolders)
        TANDREL_NAME(HasSubfoldersReply)
        TANDREL_NAME(Delete)
        TANDREL_NAME(DeleteReply)
        TANDREL_NAME(Rename)
        TANDREL_NAME(RenameReply)
#undef TANDREL_NAME
    }
    return {};
}

}  // namespace tandrel
