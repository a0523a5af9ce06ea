#pragma once
// The journal of temporary transfer files in the program folder: a record
// for each while it exists, so that a copy's start-up can remove those that
// copies killed mid-transfer left behind, wherever they were written.
//
// A plain UTF-8 text file, one record a line: the owner's text (see
// process_owner.h), a tab, the native path, in which bytes that are no plain
// text (control characters, '%', or any byte >= 0x80 of a path that is not
// valid UTF-8) are written as %XX. Copies sharing a program folder share it:
// each change holds an flock on the journal and replaces it by a rename.
//
// A partial file kept so that its fetch can go on later (the link broke) is
// a resumable record: the same two fields, then "resume", the time it was
// kept (seconds since 1970), and what the partial file holds of what: the
// source's size, its last-write stamp, its path on the peer, and the
// destination's native path, each escaped as the path is.
//
// The journal is best effort. A journal that cannot be read or written only
// says so by its return values; the transfer goes on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/process_owner.h"

namespace tandrel {

struct AppState;

inline constexpr const char* PartFileJournalName = "Tandrel.Parts";

// What a kept partial file is the beginning of.
struct ResumeInfo {
    std::string target;  // native path of the destination
    std::string source;  // the source's path on the peer, in the link's code page
    uint64_t size = 0;   // the source's size
    std::string stamp;   // the source's last-write time as its open reply gave it
    int64_t keptAt = 0;  // seconds since 1970
    bool operator==(const ResumeInfo&) const = default;
};

struct PartRecord {
    ProcessOwner owner;
    std::string path;
    std::optional<ResumeInfo> resume = std::nullopt;  // kept for a later fetch to go on
    bool operator==(const PartRecord&) const = default;
};

// How long a kept partial file waits for its fetch to go on.
inline constexpr int64_t ResumableSeconds = int64_t{24} * 60 * 60;

class PartFileJournal {
  public:
    PartFileJournal() = default;
    explicit PartFileJournal(std::string nativePath) : m_path(std::move(nativePath)) {}

    // Where the journal lives; empty keeps no journal.
    const std::string& path() const { return m_path; }
    void setPath(std::string nativePath) { m_path = std::move(nativePath); }

    // Records a temporary file of this process.
    bool add(const std::string& partPath);
    // Drops the records of `partPath`.
    bool remove(const std::string& partPath);
    // Removes the temporary files whose owner is gone and drops their
    // records; a file that stays because its folder refused keeps its record
    // for the next start-up. Resumable files younger than ResumableSeconds
    // at `now` (seconds since 1970) stay; older ones go.
    bool sweep(int64_t now);
    // Turns the record of `partPath` into a resumable record for
    // `keptPath` (its new name); any other resumable file of the same
    // destination is removed.
    bool keepForResume(const std::string& partPath, const std::string& keptPath,
                       const ResumeInfo& info);
    // The resumable record of `target`, if any.
    std::optional<PartRecord> resumableFor(const std::string& target) const;
    // Removes the resumable files of `target` and their records.
    bool dropResumable(const std::string& target);
    // The records as the journal holds them now.
    std::vector<PartRecord> records() const;

  private:
    std::string m_path;
};

// Puts state's journal into the program folder, sweeps it, and has the
// transfer file record into it.
void startPartFileJournal(AppState& state);

}  // namespace tandrel
