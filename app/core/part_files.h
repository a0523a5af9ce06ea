#pragma once
// The temporary files that transfers write beside their destination. Each
// name carries its owner after TransferTempPrefix, so that any copy can tell
// a partial file that a killed instance left behind from one still being written,
// without a journal:
//
//     .tandrel-part-<owner text>-<16 hex digits>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/process_owner.h"

namespace tandrel {

// The temporary file name `serial` of `owner`.
std::string partFileName(const ProcessOwner& owner, uint64_t serial);
// A fresh temporary file name of this process.
std::string newPartFileName();
// A fresh name for a partial file kept for its fetch to go on: a temporary
// file's name that names no owner, so that no scan of its folder takes it
// for a killed instance's (the journal tells when it goes).
std::string newResumeFileName();
// The owner that a temporary file name carries; nullopt for any other name.
std::optional<ProcessOwner> partFileOwner(std::string_view name);

enum class PartRemoval {
    Removed,
    Missing,  // nothing of that name
    Kept,     // not a temporary file of a gone owner, or not a regular file
    Failed,   // it stays: the folder refused
};
// Removes `nativePath` if it is a regular file (never a link) named as a
// temporary transfer file whose owner is gone.
PartRemoval removeOrphanedPart(const std::string& nativePath);
// Removes every such file in `nativeFolder` (one scan of the folder);
// returns how many.
int removeOrphanedParts(const std::string& nativeFolder);

}  // namespace tandrel
