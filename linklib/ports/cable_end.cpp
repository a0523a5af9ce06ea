/*
 * Attaches a process to one end of a cable file that both ends map as shared memory. attach opens
 * or creates the file and checks its header, then locks the ownership byte of an end, and only
 * then clears that end's registers. The resulting CableEnd owns the descriptor, the mapping and
 * the lock until its destructor gives them up. Register values travel through the mapping itself,
 * while the lock decides who may write them.
 */
#include "ports/cable_end.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// A file another tool is creating may still be empty or lack its header;
// it gets this long to appear complete before it is called wrong.
constexpr int CreationRetries = 50;
// 10 ms; with 50 attempts a file that stays incomplete is given up after about half a second.
constexpr long CreationRetryNanos = 10'000'000;

int systemFailure(const std::string& path, const char* what, std::string& message) {
    // Saved first, since building the message may itself change errno.
    const int error = errno;
    message = "cable " + path + ": cannot " + what + ": " + std::strerror(error);
    return windowsErrorForPath(error, path);
}

void writeHeader(uint8_t* header) {
    std::memcpy(header, cable::Magic, sizeof cable::Magic);
    header[cable::VersionOffset] = cable::Version;
}

// Writes a complete file under a temporary name and links it into place, so
// that no other process ever sees it half made.
int createCableFile(const std::string& path, std::string& message) {
    // The temporary name sits in the same folder as the target because a hard link cannot cross
    // file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return systemFailure(path, "create the file", message);
    uint8_t header[8] = {};
    writeHeader(header);
    // ftruncate fills the new file with zeros, so both ends' registers and ownership bytes start
    // at 0 and only the header needs writing.
    const bool written = ftruncate(fd, cable::FileSize) == 0 &&
                         pwrite(fd, header, sizeof header, 0) == sizeof header;
    close(fd);
    int result = 0;
    // EEXIST from link means another process put its file in place first. That counts as success:
    // the caller's next attempt opens the file that won.
    if (!written) {
        result = systemFailure(path, "write the file", message);
    } else if (link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        result = systemFailure(path, "create the file", message);
    }
    // Removes only the temporary name; after a successful link the contents live on under path.
    unlink(temporary.c_str());
    return result;
}

enum class Check { Good, NotYet, Wrong };

// NotYet needs all of the first five bytes to be zero. A header holding only 'T', 'D' and then
// zeros is Wrong at once, with no retry.
Check checkHeader(const uint8_t* map) {
    if (std::memcmp(map, cable::Magic, sizeof cable::Magic) == 0 &&
        map[cable::VersionOffset] == cable::Version) {
        return Check::Good;
    }
    for (size_t i = 0; i <= cable::VersionOffset; ++i) {
        if (map[i] != 0) return Check::Wrong;
    }
    return Check::NotYet;
}

// Opens and maps a valid cable file, creating it when missing. Never writes
// to a file that is there already.
int openCableFile(const std::string& path, int& fdResult, uint8_t*& mapResult,
                  std::string& message) {
    for (int attempt = 0; attempt < CreationRetries; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT) return systemFailure(path, "open the file", message);
            // After a creation the loop opens by name again without pausing, so our own file and
            // one made by another process pass the same checks.
            if (const int error = createCableFile(path, message)) return error;
            continue;
        }
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd);
            message = "cable " + path + ": not a regular file";
            return WinError::InvalidData;
        }
        // An empty file may still be growing, but any other size than 4096 is Wrong and is never
        // mapped; touching mapped pages beyond the end of a file would raise SIGBUS.
        Check check = st.st_size == 0 ? Check::NotYet : Check::Wrong;
        void* map = MAP_FAILED;
        if (st.st_size == static_cast<off_t>(cable::FileSize)) {
            map = mmap(nullptr, cable::FileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (map == MAP_FAILED) {
                const int error = systemFailure(path, "map the file", message);
                close(fd);
                return error;
            }
            check = checkHeader(static_cast<uint8_t*>(map));
        }
        if (check == Check::Good) {
            // The descriptor and mapping now belong to the caller; the other ways out of this loop
            // release both.
            fdResult = fd;
            mapResult = static_cast<uint8_t*>(map);
            return 0;
        }
        if (map != MAP_FAILED) munmap(map, cable::FileSize);
        close(fd);
        if (check == Check::Wrong) break;
        const timespec pause{0, CreationRetryNanos};
        nanosleep(&pause, nullptr);
    }
    message = "cable " + path +
              ": the file is not a virtual cable of version 1 (wrong size, magic or version); "
              "it is left as it is";
    return WinError::InvalidData;
}

// Does not wait: a conflicting lock makes it return false at once. The range is a single byte, 16
// for end A and 17 for B, so the two ends never conflict. The zeroed struct matters, as these
// locks require l_pid to be 0.
bool lockEnd(int fd, cable::End end, short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(cable::OwnershipOffset + static_cast<size_t>(end));
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::optional<cable::End> takeEnd(int fd, cable::End wanted) {
    // Any tries A and moves on to B only if A cannot be locked; a request for B skips A without
    // touching its lock.
    for (const cable::End e : {cable::End::A, cable::End::B}) {
        if ((wanted == e || wanted == cable::End::Any) && lockEnd(fd, e, F_WRLCK)) return e;
    }
    return std::nullopt;
}

// The atomic builtin writes through reg, which the check does not see.
void store(uint8_t* reg, uint8_t value) {  // NOLINT(readability-non-const-parameter)
    __atomic_store_n(reg, value, __ATOMIC_RELEASE);
}

}  // namespace

int CableEnd::attach(const std::string& path, cable::End end, std::unique_ptr<CableEnd>& result,
                     std::string& message) {
    int fd = -1;
    uint8_t* map = nullptr;
    if (const int error = openCableFile(path, fd, map, message)) return error;
    const std::optional<cable::End> taken = takeEnd(fd, end);
    if (!taken) {
        munmap(map, cable::FileSize);
        close(fd);
        message =
            "cable " + path +
            (end == cable::End::Any ? std::string(": both ends are taken by other programs")
                                    : std::string(": end ") + (end == cable::End::A ? 'A' : 'B') +
                                          " is taken by another program");
        return WinError::SharingViolation;
    }
    // The object takes over fd and map here. The registers are cleared only now that the lock is
    // held, since before that they could belong to another program; clearing removes levels left
    // by an owner that died without detaching.
    result.reset(new CableEnd(path, fd, map, *taken));
    store(result->dataRegister(), 0);
    store(result->controlRegister(), 0);
    return 0;
}

// Expects the lock on this end to be held already, as the destructor releases it.
CableEnd::CableEnd(std::string path, int fd, uint8_t* map, cable::End end)
    : m_path(std::move(path)), m_fd(fd), m_map(map), m_end(end) {}

CableEnd::~CableEnd() {
    // Must come before the unlock, or the store could overwrite the register of a program that has
    // just taken this end. With data 0 the peer reads status 0x87: nibble lines zero, bit 7 high.
    store(dataRegister(), 0);
    lockEnd(m_fd, m_end, F_UNLCK);
    munmap(m_map, cable::FileSize);
    close(m_fd);
}

std::string defaultCableFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as unset.
    if (runtime && *runtime) return runtime;
    struct stat st;
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) return "/dev/shm";
    const char* temporary = std::getenv("TMPDIR");
    return temporary && *temporary ? temporary : "/tmp";
}

std::string cablePath(const std::string& name) {
    // With the folder /dev/shm, "lab" becomes "/dev/shm/lab", while "./lab" is used as it stands,
    // relative to the current directory.
    if (name.find('/') != std::string::npos) return name;
    return defaultCableFolder() + "/" + name;
}

}  // namespace tandrel
