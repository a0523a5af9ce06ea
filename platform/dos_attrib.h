#pragma once
// Samba's "user.DOSATTRIB" extended attribute: where a file carries one, its
// DOS attributes and creation time win over what the mode bits and the name
// suggest. The blob is Samba's NDR form: a NUL-terminated hex text, padded
// to an even length, then uint16 version, uint32 version, and for version 4
// uint32 valid flags, uint32 attributes, NTTIME itime, NTTIME creation; for
// version 3 flags, attributes, ea size, size, allocation size, creation and
// change time. All little-endian.

#include <cstdint>
#include <optional>
#include <string>

namespace tandrel {

struct DosAttrib {
    std::optional<uint32_t> attributes;
    std::optional<uint64_t> creation;  // file time
};

// What the file's attribute says; nothing when it has none or it cannot be read.
DosAttrib readDosAttrib(int fd);
DosAttrib readDosAttrib(const std::string& nativePath);

// Writes a version-4 blob with what `value` holds; false when the file
// system does not take extended attributes or refuses them.
bool writeDosAttrib(int fd, const DosAttrib& value);

// Gives `toFd` the attribute that `fromFd` carries, byte for byte, or takes
// away the one it had when `fromFd` has none; false when the file system
// refuses.
bool copyDosAttrib(int fromFd, int toFd);

// The blob and its reading, apart from the file system.
std::string encodeDosAttrib(const DosAttrib& value);
DosAttrib decodeDosAttrib(const std::string& blob);

}  // namespace tandrel
