/*
 * Reads, replaces and removes whole files, giving each failure as a sentence with the action, the
 * path and the system's reason.
 */
#include "small_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tandrel::instdrv {
namespace {

std::string failure(const std::string& what, const std::string& path, int error) {
    return "cannot " + what + " " + path + ": " + std::strerror(error);
}

}  // namespace

// `contents` is assigned only after a complete read, so it keeps its old value on failure.
std::string readSmallFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("read", path, errno);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return failure("read", path, EIO);
    contents = text.str();
    return {};
}

std::string replaceSmallFile(const std::string& path, const std::string& contents) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return failure("make the folder", folder, error.value());
    // The temporary file lies in the same folder because rename replaces a file in one step only
    // within one file system; a reader sees the old text or the new, never half of it.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return failure("write", path, errno);
    // mkstemp creates the file for its owner alone, so the mode is widened before the rename.
    bool ok = ::fchmod(fd, 0644) == 0 &&
              ::write(fd, contents.data(), contents.size()) == ssize_t(contents.size());
    int saved = errno;
    // The call stands left of && here and in the next line, so that the file is flushed and closed
    // even after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        saved = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failure("write", path, saved ? saved : EIO);
    }
    return {};
}

std::string removeSmallFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return failure("remove", path, errno);
}

}  // namespace tandrel::instdrv
