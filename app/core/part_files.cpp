/*
 * Names temporary transfer files after the process that owns them, and deletes those whose owner
 * has gone. The name carries the evidence: partFileName writes the owner into it, partFileOwner
 * reads it back, and removeAt asks whether that owner is gone before it unlinks. Removal goes
 * through an open folder, either for one known path or for the entries of a scan.
 */
#include "app/core/part_files.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_names.h"
#include "platform/file_status.h"
#include "platform/native_paths.h"

namespace tandrel {
namespace {

bool isOrphanedPartName(std::string_view name) {
    const auto owner = partFileOwner(name);
    return owner && ownerIsGone(*owner);
}

// The name is checked first: a scan then costs one compare per entry.
PartRemoval removeAt(int folder, const char* name) {
    if (!isOrphanedPartName(name)) return PartRemoval::Kept;
    struct stat st {};
    // A symbolic link is looked at itself, not followed, so one with a matching name is kept as no
    // regular file.
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? PartRemoval::Missing : PartRemoval::Failed;
    if (!S_ISREG(st.st_mode)) return PartRemoval::Kept;
    if (::unlinkat(folder, name, 0) == 0) return PartRemoval::Removed;
    return errno == ENOENT ? PartRemoval::Missing : PartRemoval::Failed;
}

}  // namespace

std::string partFileName(const ProcessOwner& owner, uint64_t serial) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(serial));
    return std::string(TransferTempPrefix) + ownerText(owner) + suffix;
}

std::string newPartFileName() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return partFileName(thisProcess(), random());
}

std::string newResumeFileName() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(random()));
    // "resume" stands where partFileName puts the owner, so the name ties the file to no process.
    return std::string(TransferTempPrefix) + "resume" + suffix;
}

std::optional<ProcessOwner> partFileOwner(std::string_view name) {
    if (!isTransferTempName(name)) return std::nullopt;
    name.remove_prefix(TransferTempPrefix.size());
    // The serial has no dash, so the last one ends the owner's text even if that text contains
    // dashes.
    const auto dash = name.rfind('-');
    if (dash == std::string_view::npos || dash + 1 == name.size()) return std::nullopt;
    return parseOwnerText(name.substr(0, dash));
}

PartRemoval removeOrphanedPart(const std::string& nativePath) {
    const std::string folder = folderOfNative(nativePath);
    const std::string name(baseName(nativePath));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that is gone took the file with it; any other failure leaves the file in doubt and
    // counts as Failed.
    if (fd < 0) return errno == ENOENT ? PartRemoval::Missing : PartRemoval::Failed;
    const PartRemoval removal = removeAt(fd, name.c_str());
    ::close(fd);
    return removal;
}

int removeOrphanedParts(const std::string& nativeFolder) {
    DIR* folder = ::opendir(nativeFolder.c_str());
    if (!folder) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isTransferTempName(entry->d_name)) continue;
        if (removeAt(::dirfd(folder), entry->d_name) == PartRemoval::Removed) ++removed;
    }
    ::closedir(folder);
    return removed;
}

}  // namespace tandrel
