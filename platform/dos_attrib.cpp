/*
 * Keeps DOS attributes and a creation time in an extended attribute of the file. put() and get()
 * move little-endian integers into and out of a byte string, encoding and decoding are built on
 * them, and the other functions carry the blob to and from the file system. Reading is lenient: a
 * missing or damaged attribute is no error but yields the fields decoded up to that point,
 * possibly none.
 */
#include "platform/dos_attrib.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/xattr.h>

namespace tandrel {
namespace {

constexpr const char* kName = "user.DOSATTRIB";
constexpr uint32_t kValidAttributes = 0x01;
constexpr uint32_t kValidCreation = 0x10;

void put(std::string& blob, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) blob += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// When too few bytes are left, neither `at` nor `value` changes.
bool get(const std::string& blob, size_t& at, int bytes, uint64_t& value) {
    if (at + size_t(bytes) > blob.size()) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t(uint8_t(blob[at + size_t(i)])) << (8 * i);
    at += size_t(bytes);
    return true;
}

}  // namespace

std::string encodeDosAttrib(const DosAttrib& value) {
    std::string blob(2, '\0');  // empty hex text and its padding
    put(blob, 4, 2);
    put(blob, 4, 4);
    uint32_t flags = 0;
    if (value.attributes) flags |= kValidAttributes;
    if (value.creation) flags |= kValidCreation;
    put(blob, flags, 4);
    // An absent field is still written, as 0, to keep the later ones at their offsets; the flags
    // tell a reader to ignore it.
    put(blob, value.attributes.value_or(0), 4);
    put(blob, 0, 8);  // itime
    put(blob, value.creation.value_or(0), 8);
    return blob;
}

DosAttrib decodeDosAttrib(const std::string& blob) {
    DosAttrib result;
    const size_t end = blob.find('\0');
    if (end == std::string::npos) return result;
    const std::string hex = blob.substr(0, end);
    // The attributes from the hex text stand only if the binary part is cut short, has another
    // version or does not flag its own as valid.
    if (hex.size() > 2 && hex.compare(0, 2, "0x") == 0)
        result.attributes = uint32_t(std::strtoul(hex.c_str() + 2, nullptr, 16));
    // Steps over the NUL and rounds up to an even offset: "0x20" ends at 4 and gives 6, while an
    // empty text ends at 0 and gives 2, the two zero bytes that encodeDosAttrib() writes.
    size_t at = (end + 2) & ~size_t(1);
    uint64_t version = 0, level = 0, flags = 0, attributes = 0, skip = 0, creation = 0;
    if (!get(blob, at, 2, version) || !get(blob, at, 4, level)) return result;
    if (!get(blob, at, 4, flags) || !get(blob, at, 4, attributes)) return result;
    if (version == 3) {
        // Version 3 has 4 + 8 + 8 bytes before the creation time, version 4 only 8; either way
        // `at` ends up on it.
        if (!get(blob, at, 4, skip) || !get(blob, at, 8, skip) || !get(blob, at, 8, skip))
            return result;
    } else if (version == 4) {
        if (!get(blob, at, 8, skip)) return result;
    } else {
        return result;
    }
    if (flags & kValidAttributes) result.attributes = uint32_t(attributes);
    if ((flags & kValidCreation) && get(blob, at, 8, creation)) result.creation = creation;
    return result;
}

DosAttrib readDosAttrib(int fd) {
    char buffer[256];
    const ssize_t n = ::fgetxattr(fd, kName, buffer, sizeof buffer);
    // An attribute larger than the buffer makes the call fail with ERANGE and is treated like a
    // missing one.
    if (n <= 0) return {};
    return decodeDosAttrib(std::string(buffer, size_t(n)));
}

DosAttrib readDosAttrib(const std::string& nativePath) {
    char buffer[256];
    const ssize_t n = ::getxattr(nativePath.c_str(), kName, buffer, sizeof buffer);
    if (n <= 0) return {};
    return decodeDosAttrib(std::string(buffer, size_t(n)));
}

bool writeDosAttrib(int fd, const DosAttrib& value) {
    const std::string blob = encodeDosAttrib(value);
    return ::fsetxattr(fd, kName, blob.data(), blob.size(), 0) == 0;
}

bool copyDosAttrib(int fromFd, int toFd) {
    char buffer[256];
    const ssize_t n = ::fgetxattr(fromFd, kName, buffer, sizeof buffer);
    if (n > 0) return ::fsetxattr(toFd, kName, buffer, size_t(n), 0) == 0;
    // ENODATA and ENOTSUP count as success, since the target then carries no attribute, which is
    // the wanted result.
    return ::fremovexattr(toFd, kName) == 0 || errno == ENODATA || errno == ENOTSUP;
}

}  // namespace tandrel
