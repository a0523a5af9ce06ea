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
// The journal is best effort. A journal that cannot be read or written only
// says so by its return values; the transfer goes on.

#include <string>
#include <vector>

#include "app/core/process_owner.h"

namespace tandrel {

struct AppState;

inline constexpr const char* PartFileJournalName = "Tandrel.Parts";

struct PartRecord {
    ProcessOwner owner;
    std::string path;
    bool operator==(const PartRecord&) const = default;
};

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
    // for the next start-up.
    bool sweep();
    // The records as the journal holds them now.
    std::vector<PartRecord> records() const;

  private:
    std::string m_path;
};

// Puts state's journal into the program folder, sweeps it, and has the
// transfer file record into it.
void startPartFileJournal(AppState& state);

}  // namespace tandrel
