/*
 * Keeps a SHA-256 running over a file's bytes for as long as they arrive in order from byte 0.
 * Once out of step, it ignores further blocks until reset(), and finish() hashes the file from its
 * start instead.
 */
#include "app/core/running_digest.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <unistd.h>

namespace tandrel {
namespace {

std::string hexOf(const QByteArray& bytes) {
    return bytes.toHex().toStdString();
}

}  // namespace

RunningDigest::RunningDigest() : m_hash(QCryptographicHash::Sha256) {}

void RunningDigest::reset() {
    m_hash.reset();
    m_hashedUpTo = 0;
    m_outOfStep = false;
}

// `data` must begin at byte m_hashedUpTo; written() and read() see to that.
void RunningDigest::add(std::string_view data) {
    m_hash.addData(QByteArrayView(data.data(), static_cast<qsizetype>(data.size())));
    m_hashedUpTo += data.size();
}

void RunningDigest::written(uint64_t position, std::string_view data) {
    if (m_outOfStep) return;
    if (position == m_hashedUpTo)
        add(data);
    else
        m_outOfStep = true;
}

void RunningDigest::read(uint64_t position, std::string_view data) {
    if (m_outOfStep) return;
    const uint64_t end = position + data.size();
    // With 100 bytes hashed, a read of 50 at position 80 adds only its last 30, while a read at
    // 120 leaves a gap.
    if (position > m_hashedUpTo)
        m_outOfStep = true;
    else if (end > m_hashedUpTo)
        add(data.substr(static_cast<size_t>(m_hashedUpTo - position)));
}

std::string RunningDigest::finish(int fd, uint64_t size) {
    if (!inStep(size)) return digestOfFile(fd, size);
    return hexOf(m_hash.result());
}

std::string digestOfFile(int fd, uint64_t size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(1 << 20);
    uint64_t done = 0;
    while (done < size) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - done));
        const ssize_t n = ::pread(fd, buffer.data(), wanted, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // A file that ends before `size` gives an empty digest, as a read error does, never the
        // digest of fewer bytes.
        if (n <= 0) return {};
        hash.addData(QByteArrayView(buffer.data(), n));
        done += static_cast<uint64_t>(n);
    }
    return hexOf(hash.result());
}

}  // namespace tandrel
