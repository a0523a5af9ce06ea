#pragma once
// The transfer file: a file's contents written or read one block at a time
// through state.TransferFileHandle, for the peer's orders 58, 60, 64 and 66
// and for this side's own transfers. Positions and sizes are 64-bit.
//
// A received file goes into a temporary file beside its destination and
// replaces the destination only when complete (see transfer_file_handle.h):
// closing early and a failed write never touch an older
// file of the destination's name.

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

struct AppState;

// Closes the transfer file if one is open (an unfinished received file is
// discarded).
void CloseTransferFile(AppState& state);

// Opens the destination for writing (any open transfer file is closed
// first). An error other than 5 shows, when `showMessage`, the box "Can't
// Open File On Local PC" with the path and the error's text; 5 (the folder
// refuses, the destination is a folder, or another user's file that this
// process could not open for writing) is returned without a box. A
// read-only destination of the user's own is no obstacle: it is replaced at
// the end. A full disk, a missing folder or a refusal are reported here,
// before any data.
int CreateForWrite(AppState& state, std::string_view path, bool showMessage);

struct WriteOutcome {
    int error = 0;          // 0, a Windows error number, or -1 (16-mode finish failed)
    uint64_t position = 0;  // the position after the block
};
// Writes `data` at `position`; once the position reaches `size`, applies
// `attributeText` (the form of LinkMode) and puts the file in place. A
// failed write closes the file and discards it.
WriteOutcome WriteBlockAt(AppState& state, std::string_view data, uint64_t size, uint64_t position,
                          std::string_view attributeText);

struct ReadOpening {
    int error = 0;
    uint64_t size = 0;
    std::string attributeText;  // in the form of LinkMode
};
// Opens a file for reading and describes it (any open transfer file is
// closed first); a failure leaves no file open.
ReadOpening OpenForRead(AppState& state, std::string_view path);

// The 16-mode attribute-and-time text from the file's directory entry; -1
// and an empty text when there is none.
int AttributeText16(const AppState& state, std::string_view path, std::string& attributeText);

struct ReadOutcome {
    int error = 0;
    std::string data;
    uint64_t bytesRead = 0;
};
// Reads the next block at `position` (at most the block size, fewer at the
// end); reaching `size` closes the file. A failed read closes it as well; so
// does a file that ends before `size` (error 38), whose data then hold only
// the bytes that were there.
ReadOutcome ReadBlockAt(AppState& state, uint64_t size, uint64_t position);

// The SHA-256 (64 hex digits) of the first `size` bytes of a file, read
// from the disk; empty when the file cannot be read that far.
std::string digestOfPath(const AppState& state, std::string_view path, uint64_t size);

}  // namespace tandrel
