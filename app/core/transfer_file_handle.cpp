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
    startDigest();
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
        // Read as well as written: an in-place copy reads it back, and a
        // digest out of step is taken again from it.
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return windowsErrorForPath(errno, nativeTarget);
        }
        if (replaced.how != Replacement::None) takeOverFrom(fd, replaced);
        m_fd = fd;
        m_mode = Mode::Writing;
        startDigest();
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
    // The destination is whole now: a partial file kept for it is no
    // beginning of anything.
    if (error == 0 && m_journal) m_journal->dropResumable(m_target);
    m_mode = Mode::Closed;
    m_target.clear();
    m_temporary.clear();
    return error;
}

int TransferFile::keepForResume(ResumeInfo info) {
    if (m_mode != Mode::Writing || !m_journal) {
        close();
        return WinError::InvalidHandle;
    }
    const std::string kept = joinNative(folderOfNative(m_target), newResumeFileName());
    ::close(m_fd);
    m_fd = -1;
    info.target = m_target;
    int error = ::rename(m_temporary.c_str(), kept.c_str()) == 0 ? 0 : windowsErrorFromErrno(errno);
    if (error == 0 && !m_journal->keepForResume(m_temporary, kept, info)) {
        ::unlink(kept.c_str());
        forgetTemporary();
        error = WinError::WriteFault;
    }
    if (error) discardTemporary();
    m_mode = Mode::Closed;
    m_target.clear();
    m_temporary.clear();
    return error;
}

int TransferFile::resumeWriting(const PartRecord& record, uint64_t& kept) {
    close();
    const std::string& target = record.resume->target;
    const std::string temporary = joinNative(folderOfNative(target), newPartFileName());
    // Under this process's name first: a copy killed from here on leaves a
    // partial file that the next scan of the folder removes.
    if (::rename(record.path.c_str(), temporary.c_str()) != 0)
        return windowsErrorForPath(errno, record.path);
    if (m_journal) {
        m_journal->add(temporary);
        m_journal->remove(record.path);
    }
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        if (m_journal) m_journal->remove(temporary);
        return WinError::FileNotFound;
    }
    m_fd = fd;
    m_mode = Mode::Writing;
    startDigest();
    m_target = target;
    m_temporary = temporary;
    kept = static_cast<uint64_t>(st.st_size);
    return WinError::Success;
}

void TransferFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    // Must come before m_temporary is cleared, as discardTemporary takes the path from it.
    if (m_mode == Mode::Writing) discardTemporary();
    m_fd = -1;
    m_mode = Mode::Closed;
    m_target.clear();
    m_temporary.clear();
}

void TransferFile::startDigest() {
    m_digest.reset();
    m_expectedDigest.clear();
    m_finishedDigest.clear();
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
