// Feeds arbitrary bytes, as a peer might send them, to the frame header
// reader, to the check of every code and to every payload reader. Besides
// the sanitizers it checks that what the check hands on is a piece of what
// came in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/catalogue/frame_header.h"
#include "app/catalogue/message_catalogue.h"

namespace tandrel {
namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void checkOrder(int code, std::string_view text) {
    const OrderCheck check = IsValidOrder(code, text);
    // The payload handed on is the message or its body; the status is the
    // prefix it came with.
    require(endsWith(text, check.payload));
    require(text.substr(0, check.status.size()) == check.status);
    if (!isPrefixReply(code)) require(check.status.empty() && check.payload == text);
}

void readEverything(std::string_view text) {
    FileTimes times;
    DosStamp stamp;
    readAttributeText32(text, times);
    readAttributeText16(text, stamp);
    ConnectionInfo info;
    if (readConnectionInfo(text, info)) require(info.drives.size() <= info.driveList.size() / 2);
    readHello(text);
    std::vector<FolderItem> folders;
    std::vector<FileItem> files;
    SubtreeListing subtree;
    readFolderListing(text, folders);
    readFileListing(text, files);
    readSubtreeListing(text, subtree);
    for (int mode : {16, 32}) {
        int64_t position = 0;
        if (readReadBlock(text, mode, position)) require(position >= 0);
        WriteBlockOrder block;
        if (readWriteBlock(text, mode, block))
            require(block.position >= 0 && endsWith(text, block.data));
    }
    OpenForWriteOrder openWrite;
    OpenForReadReply openRead;
    readOpenForWrite(text, openWrite);
    readOpenForReadReply(text, openRead);
    FileInfoReply fileInfo;
    TimeInfo timeInfo;
    readFileInfoReply(text, fileInfo);
    readTimeInfoReply(text, timeInfo);
    readFreeSpaceReply(text);
    readFolderExistsReply(text);
    readHasSubfoldersReply(text);
    LetterNumber letterNumber;
    PasteOrder paste;
    MakeFolderOrder makeFolder;
    DeleteOrder deletion;
    RenameOrder rename;
    readLetterNumber(text, letterNumber);
    readPasteOnPeer(text, paste);
    readMakeFolder(text, makeFolder);
    readDelete(text, deletion);
    readRename(text, rename);
}

}  // namespace
}  // namespace tandrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tandrel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const FrameHeader header = readFrameHeader(text);
    if (header.valid) {
        require(header.payload.data() >= text.data() &&
                header.payload.data() + header.payload.size() == text.data() + text.size());
        checkOrder(header.code, header.payload);
    } else {
        require(header.payload.empty());
    }
    for (int code = 0; code <= 255; ++code) checkOrder(code, text);
    readEverything(text);
    return 0;
}
