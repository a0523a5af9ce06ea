#include "app/core/transfer_file_handle.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/core/in_place_copy.h"
#include "app/core/part_files.h"
#include "app/core/replaced_file.h"
#include "platform/native_paths.h"
#include "platform/windows_errors.h"

namespace tandrel {

int TransferFile::openForReading(const std::string& nativePath) {
    close();
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return windowsErrorForPath(errno, nativePath);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return WinError::AccessDenied;  // as Windows answers for a folder
    }
    m_fd = fd;
    m_mode = Mode::Reading;
    return WinError::Success;
}

int TransferFile::openForWriting(const std::string& nativeTarget) {
    close();
    // Judged before any data moves, so that a peer's open is refused at once.
    ReplacedFile replaced;
    if (const int refused = judgeReplacedFile(nativeTarget, replaced)) return refused;
    const std::string folder = folderOfNative(nativeTarget);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temporary = joinNative(folder, newPartFileName());
        // Read as well as written: an in-place copy reads it back.
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return windowsErrorForPath(errno, nativeTarget);
        }
        if (replaced.how != Replacement::None) takeOverFrom(fd, replaced);
        m_fd = fd;
        m_mode = Mode::Writing;
        m_target = nativeTarget;
        m_temporary = temporary;
        if (m_journal) m_journal->add(temporary);
        removeOrphanedParts(folder);
        return WinError::Success;
    }
    return WinError::AlreadyExists;
}

int TransferFile::putInPlace() {
    if (m_mode != Mode::Writing) return WinError::InvalidHandle;
    // Judged again: while the data came, the destination may have appeared,
    // changed hands or gained links.
    ReplacedFile replaced;
    int error = judgeReplacedFile(m_target, replaced);
    const bool inPlace = replaced.how == Replacement::InPlace;
    if (error == 0 && inPlace) error = copyInPlace(m_fd, m_target);
    if (::close(m_fd) != 0 && error == 0) error = windowsErrorFromErrno(errno);
    m_fd = -1;
    // rename() replaces a read-only destination as well: only the folder's
    // permissions count, which is why the file itself was judged.
    if (error == 0 && !inPlace && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        error = windowsErrorForPath(errno, m_target);
    // Copied in place, the temporary file has served either way.
    if (error || inPlace)
        discardTemporary();
    else
        forgetTemporary();
    m_mode = Mode::Closed;
    m_target.clear();
    m_temporary.clear();
    return error;
}

void TransferFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_mode == Mode::Writing) discardTemporary();
    m_fd = -1;
    m_mode = Mode::Closed;
    m_target.clear();
    m_temporary.clear();
}

// A temporary file that stays (its folder refused) keeps its record, for a
// later start-up to remove.
void TransferFile::discardTemporary() {
    if (::unlink(m_temporary.c_str()) == 0 || errno == ENOENT) forgetTemporary();
}

void TransferFile::forgetTemporary() {
    if (m_journal) m_journal->remove(m_temporary);
}

}  // namespace tandrel
