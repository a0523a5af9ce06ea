/*
 * Keeps a text file of temporary transfer files and edits it as a whole: changeJournal takes a
 * lock, parses the records, lets a callback alter the list, and swaps in the new text by a rename.
 * The public changes are callbacks of that kind, and some delete the files they drop records for
 * while the lock is held. Readers take no lock. A record without resume data is swept once its
 * owner is gone; one with resume data is judged by its age and its file instead.
 * startPartFileJournal sets the path, which the other calls need.
 */
#include "app/core/part_file_journal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QDir>
#include <QFile>

#include "app/core/app_state.h"
#include "app/core/part_files.h"

namespace tandrel {
namespace {

constexpr const char* Header = "# Temporary transfer files: owner, tab, path\n";
// A change holds the lock for a moment only; one that waits longer than
// about two seconds gives up rather than stall the transfer.
constexpr int LockTries = 2000;
constexpr timespec LockPause{0, 1000000};

std::string escaped(std::string_view path) {
    // Validity is judged for the whole path: one bad sequence makes every byte from 0x80 up a %XX,
    // so the journal stays valid UTF-8. Escaping tabs and newlines keeps the field and line
    // separators unambiguous; "a%b" is written as "a%25b".
    const bool utf8 = QByteArrayView(path.data(), qsizetype(path.size())).isValidUtf8();
    std::string text;
    for (const unsigned char c : path) {
        if (c < 0x20 || c == 0x7F || c == '%' || (c >= 0x80 && !utf8)) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(c));
            text += hex;
        } else {
            text += char(c);
        }
    }
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string path;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        // Both digits must lie inside the text, so a field cut after "%4" is rejected rather than
        // read past its end.
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        path += char(high * 16 + low);
        i += 2;
    }
    return path;
}

std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t at = 0;;) {
        // Empty fields are kept, so n tabs give n + 1 fields and the callers can check a line by
        // its count.
        const size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

std::optional<ResumeInfo> parseResume(const std::vector<std::string_view>& f) {
    if (f.size() != 8 || f[2] != "resume") return std::nullopt;
    ResumeInfo info;
    auto stamp = unescaped(f[5]);
    auto source = unescaped(f[6]);
    auto target = unescaped(f[7]);
    const auto [k, keptError] =
        std::from_chars(f[3].data(), f[3].data() + f[3].size(), info.keptAt);
    // A size with a minus sign or beyond 64 bits sets an error and costs the whole record.
    const auto [z, sizeError] = std::from_chars(f[4].data(), f[4].data() + f[4].size(), info.size);
    if (!stamp || !source || !target || target->empty() || keptError != std::errc() ||
        sizeError != std::errc())
        return std::nullopt;
    info.stamp = std::move(*stamp);
    info.source = std::move(*source);
    info.target = std::move(*target);
    return info;
}

std::optional<PartRecord> parseRecord(std::string_view line) {
    const std::vector<std::string_view> f = tabFields(line);
    if (f.size() != 2 && f.size() != 8) return std::nullopt;
    const auto owner = parseOwnerText(f[0]);
    auto path = unescaped(f[1]);
    if (!owner || !path || path->empty()) return std::nullopt;
    PartRecord record{*owner, std::move(*path), std::nullopt};
    // A line with bad resume data is dropped, not read as a plain record: that would put its file
    // under the owner rule of sweep.
    if (f.size() == 8 && !(record.resume = parseResume(f))) return std::nullopt;
    return record;
}

// A kept partial file that has waited long enough, or no longer exists.
bool resumableHasGone(const PartRecord& record, int64_t now) {
    struct stat st {};
    // A failed lstat counts as gone whatever the reason; removeKept then tells a missing file from
    // an unreachable one, whose record stays.
    if (::lstat(record.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    // Kept at 1000, a file is due from 87400 on, 86400 seconds later. A `keptAt` that lies ahead
    // of `now`, as after the clock was set back, gives no usable age and counts as due.
    return now - record.resume->keptAt >= ResumableSeconds || now < record.resume->keptAt;
}

// True when the kept file is gone now. Whatever took its place that is no
// regular file is not ours to remove, and no kept file either.
bool removeKept(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return !S_ISREG(st.st_mode) || ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Lines that are no record (a damaged journal) are dropped.
std::vector<PartRecord> parseRecords(std::string_view text) {
    std::vector<PartRecord> records;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline; both limits then stop at the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line[0] == '#') continue;
        if (auto record = parseRecord(line)) records.push_back(std::move(*record));
    }
    return records;
}

std::string journalText(const std::vector<PartRecord>& records) {
    std::string text = Header;
    for (const PartRecord& record : records) {
        text += ownerText(record.owner) + '\t' + escaped(record.path);
        if (const auto& r = record.resume)
            text += "\tresume\t" + std::to_string(r->keptAt) + '\t' + std::to_string(r->size) +
                    '\t' + escaped(r->stamp) + '\t' + escaped(r->source) + '\t' +
                    escaped(r->target);
        text += '\n';
    }
    return text;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, size_t(n));
    return text;
}

bool writeFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    // Some file systems report a failed write only at close, so its result counts too; a false
    // here keeps the rename from happening.
    return ::close(fd) == 0 && done == text.size();
}

// `tries` is shared by every wait of one change.
bool lockWithin(int fd, int& tries) {
    while (tries-- > 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        ::nanosleep(&LockPause, nullptr);
    }
    return false;
}

bool sameFile(int fd, const std::string& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The journal's descriptor, locked; -1 with `missing` set when there is no
// journal and `create` is false. A change replaces the file, so a lock won
// on a file that has meanwhile been replaced or removed is tried again.
int lockJournal(const std::string& path, bool create, bool& missing) {
    int tries = LockTries;
    while (tries-- > 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
        if (fd < 0) {
            missing = errno == ENOENT;
            return -1;
        }
        if (!lockWithin(fd, tries)) {
            ::close(fd);
            return -1;
        }
        // Another process may have renamed a new journal into place between the open and the lock.
        // The lock then covers a file that no longer has the name, and a change based on it would
        // overwrite the newer records.
        if (sameFile(fd, path)) return fd;
        ::close(fd);
    }
    return -1;
}

// Runs `edit` on the records under the lock and writes them back if it
// changed them: beside the journal, then renamed over it; an empty journal
// is removed. No fsync: a journal lost to a power cut leaves the partial
// files to the scan of their folder.
bool changeJournal(const std::string& path, bool create,
                   const std::function<bool(std::vector<PartRecord>&)>& edit) {
    if (path.empty()) return false;
    bool missing = false;
    const int fd = lockJournal(path, create, missing);
    // With `create` set, a missing file means that its folder is missing, which is a failure.
    if (fd < 0) return missing && !create;  // no journal: nothing to change
    std::vector<PartRecord> records = parseRecords(readAll(fd));
    bool written = true;
    // `edit` may have deleted files already. If the write then fails, their records stay in the
    // old journal, and a later sweep finds the files missing and drops them.
    if (edit(records)) {
        const std::string beside = path + ".new";
        if (records.empty())
            written = ::unlink(path.c_str()) == 0;
        else
            written = writeFile(beside, journalText(records)) &&
                      ::rename(beside.c_str(), path.c_str()) == 0;
        if (!written) ::unlink(beside.c_str());
    } else if (records.empty()) {
        ::unlink(path.c_str());  // nothing but damaged lines
    }
    ::close(fd);
    return written;
}

}  // namespace

bool PartFileJournal::add(const std::string& partPath) {
    return changeJournal(m_path, true, [&](std::vector<PartRecord>& records) {
        records.push_back({thisProcess(), partPath, std::nullopt});
        return true;
    });
}

bool PartFileJournal::remove(const std::string& partPath) {
    return changeJournal(m_path, false, [&](std::vector<PartRecord>& records) {
        // Finding no match changes no record and still counts as success.
        return std::erase_if(records, [&](const PartRecord& r) { return r.path == partPath; }) > 0;
    });
}

bool PartFileJournal::sweep(int64_t now) {
    return changeJournal(m_path, false, [now](std::vector<PartRecord>& records) {
        return std::erase_if(records, [now](const PartRecord& record) {
                   // The owner is not asked here, since a kept file has to outlast the process
                   // that kept it.
                   if (record.resume)
                       return resumableHasGone(record, now) && removeKept(record.path);
                   // Kept and Missing drop the record as well: only a failed removal is worth
                   // another try.
                   return ownerIsGone(record.owner) &&
                          removeOrphanedPart(record.path) != PartRemoval::Failed;
               }) > 0;
    });
}

bool PartFileJournal::keepForResume(const std::string& partPath, const std::string& keptPath,
                                    const ResumeInfo& info) {
    return changeJournal(m_path, true, [&](std::vector<PartRecord>& records) {
        std::erase_if(records, [&](const PartRecord& r) {
            // Only the record goes; the file is neither renamed nor removed here.
            if (r.path == partPath) return true;
            // An older file of the same destination that cannot be removed keeps its record, so
            // that a later sweep can try again. The test against `keptPath` protects the file
            // being recorded now.
            return r.resume && r.resume->target == info.target && r.path != keptPath &&
                   removeKept(r.path);
        });
        records.push_back({thisProcess(), keptPath, info});
        return true;
    });
}

std::optional<PartRecord> PartFileJournal::resumableFor(const std::string& target) const {
    // The first match in file order is returned as it was written; neither its age nor its file is
    // checked.
    for (PartRecord& record : records())
        if (record.resume && record.resume->target == target) return std::move(record);
    return std::nullopt;
}

bool PartFileJournal::dropResumable(const std::string& target) {
    return changeJournal(m_path, false, [&](std::vector<PartRecord>& records) {
        return std::erase_if(records, [&](const PartRecord& r) {
                   return r.resume && r.resume->target == target && removeKept(r.path);
               }) > 0;
    });
}

std::vector<PartRecord> PartFileJournal::records() const {
    // Changes replace the journal whole, so it reads complete without a lock.
    const int fd = m_path.empty() ? -1 : ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    // Any failure to open reads as an empty journal, so a caller cannot tell the two apart.
    if (fd < 0) return {};
    std::vector<PartRecord> records = parseRecords(readAll(fd));
    ::close(fd);
    return records;
}

void startPartFileJournal(AppState& state) {
    const QString path =
        state.programFolder.isEmpty()
            ? QString()
            : QDir(state.programFolder).filePath(QLatin1String(PartFileJournalName));
    // Without a program folder the path is empty, and each change then returns false at once
    // without touching a file.
    state.partFileJournal.setPath(QFile::encodeName(path).toStdString());
    state.partFileJournal.sweep(static_cast<int64_t>(std::time(nullptr)));
    state.TransferFileHandle.useJournal(&state.partFileJournal);
}

}  // namespace tandrel
