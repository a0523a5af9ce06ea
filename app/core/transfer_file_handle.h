#pragma once
// The one file that transfers hold open between blocks (TransferFileHandle),
// and what the peer's transfer orders recorded about it (PeerFileState).
//
// A file being received is written into a temporary file in its destination
// folder, named with TransferTempPrefix so that no listing shows it, and
// renamed over the destination only once its last byte, its times and its
// attributes are in. Closing it before then (a stop, a failure, the next
// open, the program's end) removes the temporary file and leaves any older
// file of that name exactly as it was.
//
// An older file is replaced only where the process could open it for
// writing, and one with other hard links is written in place instead of
// renamed over (replaced_file.h, in_place_copy.h).
//
// A copy killed meanwhile cannot remove its temporary file. Its name carries
// its owner, so the next file opened for writing in that folder removes it;
// and the journal, where one is given, lets the next start-up remove it.

#include <cstdint>
#include <string>

#include "app/core/part_file_journal.h"
#include "app/core/running_digest.h"

namespace tandrel {

class TransferFile {
  public:
    enum class Mode { Closed, Reading, Writing };

    TransferFile() = default;
    ~TransferFile() { close(); }
    TransferFile(const TransferFile&) = delete;
    TransferFile& operator=(const TransferFile&) = delete;

    Mode mode() const { return m_mode; }
    bool isOpen() const { return m_mode != Mode::Closed; }
    int fd() const { return m_fd; }
    // For writing: the destination and the temporary file beside it.
    const std::string& target() const { return m_target; }
    const std::string& temporary() const { return m_temporary; }

    // Opens `nativePath` for reading. Returns a Windows error number.
    int openForReading(const std::string& nativePath);
    // Creates the temporary file for `nativeTarget` in the target's folder;
    // 5 when the target is a folder, or another user's file that this
    // process may not write.
    int openForWriting(const std::string& nativeTarget);
    // Renames the finished temporary file over the target, or copies it
    // into a target that must stay the same file, and closes.
    int putInPlace();
    // Closes; an unfinished write loses its temporary file.
    void close();
    // Closes an unfinished write but keeps what it holds, under a name of
    // its own that no folder scan removes, recorded as resumable in the
    // journal (without a journal it is discarded). Returns a Windows error.
    int keepForResume(ResumeInfo info);
    // Opens a kept partial file to write on at its end, under a new
    // temporary name of this process; `kept` is how many bytes it holds.
    int resumeWriting(const PartRecord& record, uint64_t& kept);
    // Records temporary files in `journal` while they exist; none by default.
    void useJournal(PartFileJournal* journal) { m_journal = journal; }

    // The hash of the bytes that pass, from the last open on.
    RunningDigest& digest() { return m_digest; }
    // For writing: the digest the sender took of the file; empty while none
    // was given (the file is then not checked).
    void expectDigest(std::string digest) { m_expectedDigest = std::move(digest); }
    const std::string& expectedDigest() const { return m_expectedDigest; }
    // For reading: the digest of the file that the last block finished,
    // kept after the file closed; empty when it must be taken from the
    // file again (its blocks were read out of order).
    void setFinishedDigest(std::string digest) { m_finishedDigest = std::move(digest); }
    const std::string& finishedDigest() const { return m_finishedDigest; }

  private:
    void discardTemporary();
    void forgetTemporary();

    void startDigest();

    PartFileJournal* m_journal = nullptr;
    RunningDigest m_digest;
    std::string m_expectedDigest;
    std::string m_finishedDigest;
    int m_fd = -1;
    Mode m_mode = Mode::Closed;
    std::string m_target;
    std::string m_temporary;
};

// The file that the peer's transfer orders opened on this PC.
struct PeerFile {
    std::string path;           // Windows path: destination of 58, source of 64
    uint64_t size = 0;          // bytes
    std::string attributeText;  // as the open order or reply carries it
    // The block that finished the file (its last write or read), which
    // closed the transfer file. The requester sends it again when the reply
    // reached it damaged.
    bool finished = false;
    uint64_t finishingPosition = 0;
    // What that block's reply said: 0, or 23 when the written file did not
    // give the sender's digest and was discarded.
    int finishingError = 0;
};

}  // namespace tandrel
