/*
 * Moves one file at a time, block by block, through `state.TransferFileHandle`, which the opening,
 * reading and writing calls share. To receive, `CreateForWrite` opens the file and `WriteBlockAt`
 * is called until the position reaches the size; that last call checks the digest, sets times and
 * attributes and puts the file in place. To send, `OpenForRead` gives size and attribute text, and
 * `ReadBlockAt` closes the file at its end or on an error. Opening in either direction first
 * closes whatever was open.
 */
#include "app/files/transfer_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "app/catalogue/payload_text.h"
#include "app/catalogue/transfer_payloads.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/path_names.h"
#include "platform/directory_search.h"
#include "platform/file_status.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

constexpr uint32_t kAttributeMask = 0x3F;

DosStamp dosStampOf(uint32_t attributes, uint64_t lastWrite) {
    DosStamp stamp;
    stamp.attributes = attributes & kAttributeMask;
    // The DOS stamp holds local time, so the universal file time is converted first;
    // `applyAttributeText` goes the other way for a received file.
    dosDateTimeFromFileTime(localFileTime(lastWrite), stamp.date, stamp.time);
    return stamp;
}

std::string attributeTextOf(int linkMode, const FileStatus& status) {
    // 16 mode sends the last write time alone, as a DOS stamp; the other form carries creation,
    // last access and last write as file times.
    if (linkMode == 16) return dosAttributeText16(dosStampOf(status.attributes, status.lastWrite));
    FileTimes times;
    times.attributes = status.attributes & kAttributeMask;
    times.creation = status.creation;
    times.lastAccess = status.lastAccess;
    times.lastWrite = status.lastWrite;
    return attributeText32(times);
}

int writeAll(int fd, std::string_view data, uint64_t position) {
    size_t done = 0;
    while (done < data.size()) {
        // `pwrite` may take fewer bytes than asked, so the loop goes on with the rest: after 1000
        // of 4096 bytes, the next call starts at `position` + 1000. An interrupted call is simply
        // repeated.
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done,
                                   static_cast<off_t>(position + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return windowsErrorFromErrno(errno);
        }
        done += size_t(n);
    }
    return WinError::Success;
}

// The times and attributes of a finished file, as its mode's text gives them.
int applyAttributeText(int linkMode, TransferFile& file, std::string_view text) {
    const std::string name(baseName(file.target()));
    if (linkMode == 16) {
        DosStamp stamp;
        readAttributeText16(text, stamp);
        uint64_t local = 0;
        // A stamp that gives no valid time leaves the file's times alone, but its attributes are
        // still applied.
        if (fileTimeFromDosDateTime(stamp.date, stamp.time, local))
            applyTimes(file.fd(), 0, universalFileTime(local));
        // 16 mode reports any failure here as -1, while 32 mode below hands back the error number
        // itself.
        return applyAttributes(file.fd(), name, stamp.attributes, 0) ? -1 : 0;
    }
    if (linkMode == 32) {
        FileTimes times;
        readAttributeText32(text, times);
        applyTimes(file.fd(), times.lastAccess, times.lastWrite);
        return applyAttributes(file.fd(), name, times.attributes, times.creation);
    }
    return WinError::Success;
}

// A file received with the sender's digest takes its name only when its
// own bytes give the same; one sent without is not checked.
bool matchesExpectedDigest(TransferFile& file, uint64_t size) {
    const std::string& expected = file.expectedDigest();
    return expected.empty() || file.digest().finish(file.fd(), size) == expected;
}

// The digest of a file read to its end, for the requester that asks after
// the last block; a file read out of order is hashed again only then.
void finishRead(TransferFile& file, uint64_t size) {
    file.setFinishedDigest(file.digest().inStep(size) ? file.digest().finish(file.fd(), size)
                                                      : std::string());
}

}  // namespace

void CloseTransferFile(AppState& state) {
    state.TransferFileHandle.close();
}

int CreateForWrite(AppState& state, std::string_view path, bool showMessage) {
    // The earlier transfer is closed before the new path is even resolved, so a failed opening
    // still ends it.
    CloseTransferFile(state);
    NativePath native;
    int error = nativePathOf(state, path, native);
    if (error == 0)
        error = native.isDriveRoot ? WinError::AccessDenied
                                   : state.TransferFileHandle.openForWriting(native.path);
    // Windows needs a second try, after clearing a read-only attribute, for
    // what is 5 here only when the folder refuses or the file is another
    // user's that this process may not write: that try would fail alike and
    // report without a message.
    if (error == 0 || error == WinError::AccessDenied) return error;
    if (showMessage) {
        state.prompts().messageBox(
            state.codePage.toUnicode(path) + QStringLiteral("\r\r") + ErrorText(state, error),
            QStringLiteral("Can't Open File On Local PC"), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    return error;
}

WriteOutcome WriteBlockAt(AppState& state, std::string_view data, uint64_t size, uint64_t position,
                          std::string_view attributeText) {
    // The position starts as the block's own and moves only after a complete write, so a failed
    // write reports where the block began.
    WriteOutcome outcome{0, position};
    TransferFile& file = state.TransferFileHandle;
    if (file.mode() != TransferFile::Mode::Writing) {
        // A file open for reading gives AccessDenied and no open file gives InvalidHandle; in both
        // cases the handle ends up closed.
        outcome.error = file.isOpen() ? WinError::AccessDenied : WinError::InvalidHandle;
        file.close();
        return outcome;
    }
    outcome.error = writeAll(file.fd(), data, position);
    if (outcome.error) {
        file.close();
        return outcome;
    }
    file.digest().written(position, data);
    outcome.position = position + data.size();
    // With a size of 10000 and blocks of 4096, the calls ending at 4096 and 8192 return here, and
    // the third, with 1808 bytes, goes on to finish the file. An empty file is finished by its
    // first call, with no data.
    if (outcome.position < size) return outcome;
    if (!matchesExpectedDigest(file, size)) {
        file.close();
        outcome.error = WinError::Crc;
        return outcome;
    }
    // Times and attributes are set through the open descriptor, so this must come before the file
    // is put in place. A failure here does not hold the file back: it is placed all the same, and
    // an error from placing it outranks this one.
    const int applied = applyAttributeText(state.LinkMode, file, attributeText);
    const int placed = file.putInPlace();
    outcome.error = placed ? placed : applied;
    return outcome;
}

ReadOpening OpenForRead(AppState& state, std::string_view path) {
    ReadOpening opening;
    CloseTransferFile(state);
    NativePath native;
    opening.error = nativePathOf(state, path, native);
    if (opening.error == 0) opening.error = state.TransferFileHandle.openForReading(native.path);
    FileStatus status;
    if (opening.error == 0)
        opening.error = fileStatus(state.TransferFileHandle.fd(), baseName(native.path), status);
    if (opening.error) {
        CloseTransferFile(state);
        return opening;
    }
    opening.size = status.size;
    // Any link mode other than 16 gets the 32-mode text.
    opening.attributeText = attributeTextOf(state.LinkMode == 16 ? 16 : 32, status);
    return opening;
}

int AttributeText16(const AppState& state, std::string_view path, std::string& attributeText) {
    attributeText.clear();
    NativePath native;
    FindEntry entry;
    // This looks the entry up without opening it, so a transfer under way keeps its handle.
    // Whatever goes wrong, the caller gets -1 and an empty text.
    if (nativePathOf(state, path, native) || native.isDriveRoot ||
        searchEntry(native.path, state.codePage, entry))
        return -1;
    attributeText = attributeTextOf(16, entry.status);
    return WinError::Success;
}

ReadOutcome ReadBlockAt(AppState& state, uint64_t size, uint64_t position) {
    ReadOutcome outcome;
    TransferFile& file = state.TransferFileHandle;
    if (file.mode() != TransferFile::Mode::Reading) {
        outcome.error = WinError::InvalidHandle;
        return outcome;
    }
    // The difference is unsigned, so a position past the end must give 0 instead of wrapping
    // round: size 100 and position 150 leave nothing to read.
    const uint64_t left = size > position ? size - position : 0;
    // The last block is cut to what remains: for a size of 10000 and position 8192, at most 1808
    // bytes.
    const uint64_t wanted = std::min<uint64_t>(dataBlockSize(state.LinkMode), left);
    outcome.data.resize(wanted);
    while (outcome.bytesRead < wanted) {
        const ssize_t n =
            ::pread(file.fd(), outcome.data.data() + outcome.bytesRead, wanted - outcome.bytesRead,
                    static_cast<off_t>(position + outcome.bytesRead));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Reading 0 bytes while some are still wanted means the file is now shorter than the
            // size given, which is an error. The bytes read before it stay in the outcome.
            outcome.error = n < 0 ? windowsErrorFromErrno(errno) : WinError::HandleEof;
            break;
        }
        outcome.bytesRead += uint64_t(n);
    }
    outcome.data.resize(outcome.bytesRead);
    // A block that ended in an error is kept out of the digest.
    if (outcome.error == 0) file.digest().read(position, outcome.data);
    // The digest may need to read the file again, so it is finished before the handle is closed
    // below. An empty file gets here on its first call, as 0 bytes already reach its size.
    if (outcome.error == 0 && position + outcome.bytesRead >= size) finishRead(file, size);
    if (outcome.error || position + outcome.bytesRead >= size) file.close();
    return outcome;
}

// Hashes a file through a descriptor of its own, so the shared transfer handle is left as it is. A
// path that cannot be resolved or opened, or that is a drive's root, gives an empty text.
std::string digestOfPath(const AppState& state, std::string_view path, uint64_t size) {
    NativePath native;
    if (nativePathOf(state, path, native) || native.isDriveRoot) return {};
    const int fd = ::open(native.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string digest = digestOfFile(fd, size);
    ::close(fd);
    return digest;
}

}  // namespace tandrel
