/*
 * Builds a process identity from /proc, the machine id and the boot id, turns it into text and
 * back, and judges whether the process it names still runs. thisProcess() supplies the system and
 * boot hashes against which ownerIsGone() weighs a stored owner, and runningProcess() borrows them
 * for another PID. Sources that cannot be read yield empty text, 0 or nullopt, and an unknown boot
 * or start time is never taken as proof that an owner is gone.
 */
#include "app/core/process_owner.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace tandrel {
namespace {

std::string readSmallFile(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[1024];
    for (ssize_t n; text.size() < 8192 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(fd);
    return text;
}

std::string readLink(const char* path) {
    char buffer[256];
    const ssize_t n = ::readlink(path, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// Passing an earlier result as `hash` continues it, so hashing two texts in turn equals hashing
// them joined.
uint32_t fnv1a(std::string_view text, uint32_t hash = 2166136261u) {
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Machines without a machine id are told apart by their host name.
std::string machineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = readSmallFile(path);
        if (!id.empty()) return id;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

uint32_t systemHash() {
    return fnv1a(readLink("/proc/self/ns/pid"), fnv1a(machineId() + '\n'));
}

uint32_t bootHash() {
    const std::string id = readSmallFile("/proc/sys/kernel/random/boot_id");
    return id.empty() ? 0 : fnv1a(id);
}

// Field 22 of a /proc/PID/stat text. The command name (field 2) stands in
// parentheses and may hold blanks and parentheses itself, so fields are
// counted from the last ')'.
std::optional<uint64_t> startTimeIn(std::string_view stat) {
    const auto close = stat.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = stat.substr(close + 1);
    // `rest` starts at the blank before field 3, and each pass moves it to the blank before the
    // next field: " S 1 7" becomes " 1 7". Searching from index 1 steps over that leading blank;
    // 19 passes reach field 22.
    for (int field = 3; field < 22; ++field) {
        const auto blank = rest.find(' ', 1);
        if (blank == std::string_view::npos) return std::nullopt;
        rest = rest.substr(blank);
    }
    uint64_t value = 0;
    const char* first = rest.data() + 1;
    const char* last = rest.data() + rest.size();
    if (rest.size() < 2 || std::from_chars(first, last, value).ec != std::errc())
        return std::nullopt;
    return value;
}

// Takes one field off the front of `text`, which moves on only on success. The number must fill
// the whole field, so an empty field, a sign, a blank or a value too large for T fails.
template <typename T>
bool readNumber(std::string_view& text, T& value, int base, size_t digits, bool last) {
    const auto end = last ? text.size() : text.find('-');
    if (end == 0 || end == std::string_view::npos || end > digits) return false;
    const auto field = text.substr(0, end);
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value, base);
    if (result.ec != std::errc() || result.ptr != field.data() + field.size()) return false;
    text.remove_prefix(last ? end : end + 1);
    return true;
}

}  // namespace

// Hex fields are padded to eight digits: system 0x1a, boot 0, PID 42 and start time 977 give
// "0000001a-00000000-42-977".
std::string ownerText(const ProcessOwner& owner) {
    char text[64];
    std::snprintf(text, sizeof text, "%08x-%08x-%d-%llu", unsigned(owner.system),
                  unsigned(owner.boot), owner.pid,
                  static_cast<unsigned long long>(owner.startTime));
    return text;
}

std::optional<ProcessOwner> parseOwnerText(std::string_view text) {
    ProcessOwner owner;
    // The length is tested first, so that indexes 8 and 17 exist.
    if (text.size() < 18 || text[8] != '-' || text[17] != '-') return std::nullopt;
    if (!readNumber(text, owner.system, 16, 8, false) ||
        !readNumber(text, owner.boot, 16, 8, false) ||
        !readNumber(text, owner.pid, 10, 10, false) ||
        !readNumber(text, owner.startTime, 10, 20, true))
        return std::nullopt;
    // PID 0 and below name process groups to kill(): never an owner.
    if (owner.pid <= 0) return std::nullopt;
    return owner;
}

ProcessOwner thisProcess() {
    static std::mutex mutex;
    static ProcessOwner cached;
    const std::lock_guard lock(mutex);
    const int pid = int(::getpid());
    // The PID is the cache key: it differs on the first call (0) and in a forked child, and the
    // values are then worked out anew.
    if (cached.pid != pid) {
        cached.system = systemHash();
        cached.boot = bootHash();
        cached.pid = pid;
        cached.startTime = startTimeIn(readSmallFile("/proc/self/stat")).value_or(0);
    }
    return cached;
}

std::optional<ProcessOwner> runningProcess(int pid) {
    if (pid <= 0) return std::nullopt;
    const auto startTime = startTimeIn(readSmallFile("/proc/" + std::to_string(pid) + "/stat"));
    if (!startTime) return std::nullopt;
    ProcessOwner owner = thisProcess();
    owner.pid = pid;
    owner.startTime = *startTime;
    return owner;
}

bool ownerIsGone(const ProcessOwner& owner) {
    const ProcessOwner self = thisProcess();
    // Comes before the PID checks, because the same number in another system names an unrelated
    // process.
    if (owner.system != self.system || owner.pid <= 0) return false;
    if (owner.boot && self.boot && owner.boot != self.boot) return true;
    // An owner stored as PID 42 with start time 977 is gone if PID 42 now shows 5000; equal times,
    // or a 0 on either side, count as running.
    if (const auto now = runningProcess(owner.pid))
        return owner.startTime && now->startTime && now->startTime != owner.startTime;
    // A process hidden from /proc (hidepid) still answers a signal check.
    return ::kill(owner.pid, 0) != 0 && errno == ESRCH;
}

}  // namespace tandrel
