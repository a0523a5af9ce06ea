#pragma once
// Orders that change the peer's files, and the replies made of a drive
// letter and a plain number:
//
//   50 PasteOnPeer   destination*mode*operation*source view*destination entry*item*item...
//   51               destination's drive letter + the shell's aborted flag    C 0
//   74 MakeFolder    path*flag (" 0" or "-1")                75  status prefix
//   82 Delete        outright flag*path NUL path NUL ...     83  letter + shell result
//   84 Rename        old path*new path                       85  letter + shell result
//
// 59, 61 and 75 are a bare status prefix (statusPrefix); 51, 83 and 85 have
// the same shape and are built with statusPrefix as well.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// A drive letter followed by a number: a status prefix, or reply 51, 83, 85.
struct LetterNumber {
    char letter = 0;
    int64_t number = 0;
};
// The number is read from the second character on; false for an empty text.
bool readLetterNumber(std::string_view text, LetterNumber& reply);

struct PasteOrder {
    std::string destination;
    int mode = 0;  // shell flags: 8 gives copies new names
    // operation ("Cut" or "Copy"), source view name, destination entry, then
    // the items: the clipboard as the executing side rebuilds it
    std::vector<std::string> clipboard;
};
// `clipboard` holds the operation, the source view, the destination entry
// and the items to paste by this message.
std::string pasteOnPeerPayload(std::string_view destination, int mode,
                               const std::vector<std::string>& clipboard);
// False without the two "*" after destination and mode.
bool readPasteOnPeer(std::string_view payload, PasteOrder& order);

struct MakeFolderOrder {
    std::string path;
    bool renameToCase = false;  // -1: an existing folder takes the letter case given
};
std::string makeFolderPayload(std::string_view path, bool renameToCase);
bool readMakeFolder(std::string_view payload, MakeFolderOrder& order);

// -32767 deletes outright; any other value sends the items to the recycle bin.
constexpr int DeleteOutright = -32767;
struct DeleteOrder {
    int outrightFlag = 0;
    std::vector<std::string> items;
};
std::string deletePayload(int outrightFlag, const std::vector<std::string>& paths);
// A folder is deleted by its path alone, without the NUL.
std::string deleteFolderPayload(int outrightFlag, std::string_view folder);
// The items end at the first empty one, as a NUL-separated list does.
bool readDelete(std::string_view payload, DeleteOrder& order);

struct RenameOrder {
    std::string oldPath;
    std::string newPath;
};
std::string renamePayload(std::string_view oldPath, std::string_view newPath);
bool readRename(std::string_view payload, RenameOrder& order);

}  // namespace tandrel
