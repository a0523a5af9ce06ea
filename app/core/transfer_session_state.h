#pragma once
// What a transfer session keeps while it runs, and a folder copy across its
// folders: the direction, the file counts, the bytes, the three counters
// and the last answer to the overwrite question.

#include <cstdint>

#include <QString>

namespace tandrel {

// The overwrite question's answers; None before the first.
enum class ReplaceAnswer { None, Yes, YesToAll, No, NoToAll, Cancel };

struct TransferSessionState {
    int16_t TransferDirection = 0;  // 1 send, -1 fetch, 0 none
    int32_t FilesToTransfer = 0;
    int32_t FileCounter = 0;
    int64_t TotalBytes = 0;
    int64_t BytesDone = 0;  // bytes moved, plus the sizes of skipped files
    int32_t TransferCount = 0;
    int32_t OverwriteCount = 0;
    int32_t SkipCount = 0;
    // Files that came over without an end-to-end check (a peer that cannot
    // compare digests), and files sent again after arriving damaged. They
    // run on across sessions (a sync makes two) until a report resets them.
    int32_t uncheckedCount = 0;
    int32_t resentCount = 0;
    ReplaceAnswer replaceAnswer = ReplaceAnswer::None;
    bool TargetExists = false;
    // A folder copy runs: its counters and answer hold across its sessions.
    bool folderCopyRunning = false;
    // The last session's log could not be written.
    bool logFailed = false;
    // The last file skipped for a reason, "name: reason", for a report
    // that has no box to show (empty when none).
    QString lastSkipReason;

    // A session's start outside a folder copy.
    void resetCounts() {
        FilesToTransfer = FileCounter = TransferCount = OverwriteCount = SkipCount = 0;
        TotalBytes = BytesDone = 0;
        lastSkipReason.clear();
    }
};

}  // namespace tandrel
