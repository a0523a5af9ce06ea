#pragma once
// The SHA-256 of a file's bytes, taken while a transfer streams them.
//
// The cable's block checksum is a sum of bytes: two flips of one bit in
// opposite directions cancel, and a damaged block passes. Both ends of a
// transfer therefore hash the file as the blocks go by, and the receiver
// compares before the file takes its name.
//
// The hash covers the file from byte 0 in order. Blocks that arrive in
// order are hashed as they pass, at no second read; anything else (a block
// written twice, a gap, a transfer that resumes in the middle) marks the
// hash as out of step, and it is then taken again from the file itself.

#include <cstdint>
#include <string>
#include <string_view>

#include <QCryptographicHash>

namespace tandrel {

class RunningDigest {
  public:
    RunningDigest();

    // Starts again at byte 0 of a new file.
    void reset();
    // Bytes written at `position`. Anything but the next bytes in order
    // (a repeat may have overwritten different bytes) puts it out of step.
    void written(uint64_t position, std::string_view data);
    // Bytes read at `position`. A read repeated over bytes already hashed
    // reads the same file again and changes nothing.
    void read(uint64_t position, std::string_view data);

    // The digest of the file's first `size` bytes, as 64 lower-case hex
    // digits; read from `fd` when the hash is out of step or short of `size`.
    // Empty when that read fails.
    std::string finish(int fd, uint64_t size);
    // True when finish(size) needs no read of the file.
    bool inStep(uint64_t size) const { return !m_outOfStep && m_hashedUpTo == size; }

  private:
    void add(std::string_view data);

    QCryptographicHash m_hash;
    uint64_t m_hashedUpTo = 0;
    bool m_outOfStep = false;
};

// The digest of `size` bytes of the file open as `fd`, read from its start.
std::string digestOfFile(int fd, uint64_t size);

}  // namespace tandrel
