/*
 * Copies, moves, deletes and renames native paths and reports the outcome as a ShellResult.
 * nativeCopyMove checks the target folder and each source, then hands them to one Operation, whose
 * copyTree and moveTree walk the entries and recurse into folders. That Operation serves every
 * source of the call, so a YesToAll, a cancellation or the first error met in one item governs
 * those after it: the copy and move loops test stopped() before they go on. nativeDelete asks once
 * for the whole list, and nativeRename works without an Operation. Items finished before a failure
 * stay as they are.
 */
#include "platform/shell_operation.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/file_status.h"
#include "platform/native_paths.h"
#include "platform/trash.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

using Node = std::pair<dev_t, ino_t>;

// The path with its links resolved, or as given when it leads nowhere.
std::string realPath(const std::string& path) {
    const std::string resolved = resolvedPath(path);
    return resolved.empty() ? path : resolved;
}

// Strictly below: a folder is not inside itself.
bool isInside(const std::string& inner, const std::string& outer) {
    return inner != outer && isWithin(inner, outer);
}

// Reads the whole list and closes the folder before returning, so callers may delete or move
// entries while going through it, and a deep recursion keeps no folder open per level. On failure
// the list is empty and a caller's loop runs zero times, which is why callers look at `error`
// after the loop.
std::vector<std::string> entriesOf(const std::string& folder, int& error) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        error = windowsErrorForPath(errno, folder);
        return names;
    }
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
            names.emplace_back(d->d_name);
    }
    ::closedir(dir);
    error = WinError::Success;
    return names;
}

int removeTree(const std::string& path) {
    struct stat st {};
    // lstat sees a link as a link: one that points to a folder fails S_ISDIR and is unlinked, and
    // the folder behind it is not entered.
    if (::lstat(path.c_str(), &st) != 0) return windowsErrorForPath(errno, path);
    if (S_ISDIR(st.st_mode)) {
        int error = 0;
        for (const std::string& name : entriesOf(path, error))
            if (int e = removeTree(joinNative(path, name))) return e;
        if (error) return error;
        if (::rmdir(path.c_str()) != 0) return windowsErrorFromErrno(errno);
        return WinError::Success;
    }
    if (::unlink(path.c_str()) != 0) return windowsErrorFromErrno(errno);
    return WinError::Success;
}

void copyDosAttrib(int from, int to) {
    char blob[256];
    // An attribute above 256 bytes, or none, gives a negative n and is skipped; a failing
    // fsetxattr does not fail the copy either.
    const ssize_t n = ::fgetxattr(from, "user.DOSATTRIB", blob, sizeof blob);
    if (n > 0) ::fsetxattr(to, "user.DOSATTRIB", blob, size_t(n), 0);
}

int copyBytes(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0) return WinError::Success;
        if (n < 0) {
            if (errno == EINTR) continue;
            return windowsErrorFromErrno(errno);
        }
        // write may take less than it is offered: with n = 65536 and a first w of 40960, the next
        // turn offers the remaining 24576 bytes.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return windowsErrorFromErrno(errno);
            }
            done += w;
        }
    }
}

// One operation's progress: its flags, its answers so far, its outcome.
class Operation {
  public:
    Operation(int flags, const ShellConfirm& confirm) : m_flags(flags), m_confirm(confirm) {}

    bool has(int flag) const { return (m_flags & flag) != 0; }
    bool stopped() const { return m_cancelled || m_result.result != 0; }
    ShellResult result() const { return m_result; }
    void fail(int error) {
        // Keeps the first error; a later one, such as Cancelled from cancel(), does not overwrite
        // it.
        if (m_result.result == 0) m_result.result = error;
    }
    void cancel() {
        m_cancelled = true;
        m_result.aborted = true;
        fail(WinError::Cancelled);
    }

    // Asks before an existing file is replaced; false to leave it.
    bool mayReplace(const std::string& target) {
        if (has(ShellFlag::NoConfirmation) || m_yesToAll || !m_confirm) return true;
        switch (m_confirm(ShellQuestion::ReplaceFile, {target})) {
            case ShellAnswer::YesToAll:
                m_yesToAll = true;
                return true;
            case ShellAnswer::Yes:
                return true;
            case ShellAnswer::No:
                // No skips this one file: aborted is set but result is left alone, so the
                // operation goes on. Cancel sets both and ends it.
                m_result.aborted = true;
                return false;
            case ShellAnswer::Cancel:
                cancel();
                return false;
        }
        return false;
    }

    // Puts one question for the whole operation, so No leaves nothing to do and counts as Cancel,
    // unlike No in mayReplace.
    bool ask(ShellQuestion question, const std::vector<std::string>& paths) {
        if (has(ShellFlag::NoConfirmation) || !m_confirm) return true;
        const ShellAnswer answer = m_confirm(question, paths);
        if (answer == ShellAnswer::Yes || answer == ShellAnswer::YesToAll) return true;
        cancel();
        return false;
    }

    // Symbolic links met on the way are copied or moved as links, never
    // followed; `from` itself is taken as it is, a link too.
    void copyTree(const std::string& from, const std::string& to);
    void moveTree(const std::string& from, const std::string& to);

  private:
    bool mayReplaceEntry(const std::string& to, const struct stat& st);
    void copyFile(const std::string& from, const std::string& to, const struct stat& st);
    void copyLink(const std::string& from, const std::string& to, const struct stat& st);
    void copyFolder(const std::string& from, const std::string& to, const struct stat& st);

    int m_flags;
    const ShellConfirm& m_confirm;
    bool m_yesToAll = false;
    bool m_cancelled = false;
    ShellResult m_result;
    std::set<Node> m_folders;  // folders on the way down, so that bind mounts cannot loop
};

// An existing target that is not a folder is replaced after confirmation; a
// symbolic link there is replaced too, never written through.
bool Operation::mayReplaceEntry(const std::string& to, const struct stat& st) {
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) != 0) return true;
    if (S_ISDIR(existing.st_mode)) {
        fail(WinError::AccessDenied);
        return false;
    }
    // Equal device and inode mean that both paths lead to one file, by the same name or by a hard
    // link, so no question is put.
    if (existing.st_dev == st.st_dev && existing.st_ino == st.st_ino) {
        fail(ShellSameFile);
        return false;
    }
    return mayReplace(to);
}

// Settles the question first, opens the source next and only then removes the target, so a refusal
// or an unreadable source leaves the old target as it was. A copy that breaks off later is
// unlinked, so that no partial file stays under the target's name.
void Operation::copyFile(const std::string& from, const std::string& to, const struct stat& st) {
    if (!mayReplaceEntry(to, st)) return;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return fail(windowsErrorForPath(errno, from));
    ::unlink(to.c_str());  // a read-only target is replaced, not written into
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                           st.st_mode & 0777);
    if (out < 0) {
        fail(windowsErrorForPath(errno, to));
        ::close(in);
        return;
    }
    int error = copyBytes(in, out);
    if (error == 0) {
        copyDosAttrib(in, out);
        // Times are set after the last write, which would change them again. fchmod restores the
        // bits that the umask took at creation: mode 0666 under umask 022 is created as 0644.
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        ::fchmod(out, st.st_mode & 07777);
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts unless an error
    // is already known.
    if (::close(out) != 0 && error == 0) error = windowsErrorFromErrno(errno);
    if (error) {
        ::unlink(to.c_str());
        fail(error);
    }
}

// A symbolic link is copied as the link itself: what lies behind it stays
// where it is, and the copy leads a peer no further than the drive it lands
// in allows.
void Operation::copyLink(const std::string& from, const std::string& to, const struct stat& st) {
    char target[PATH_MAX];
    // readlink cuts a long target silently and adds no terminating null, so a length equal to the
    // buffer is refused and the string is built from the length. Reading comes before the unlink,
    // so a failure here leaves the target alone.
    const ssize_t length = ::readlink(from.c_str(), target, sizeof target);
    if (length < 0 || size_t(length) >= sizeof target)
        return fail(length < 0 ? windowsErrorForPath(errno, from) : WinError::FilenameTooLong);
    if (!mayReplaceEntry(to, st)) return;
    ::unlink(to.c_str());
    if (::symlink(std::string(target, size_t(length)).c_str(), to.c_str()) != 0)
        return fail(windowsErrorForPath(errno, to));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void Operation::copyFolder(const std::string& from, const std::string& to, const struct stat& st) {
    const Node node{st.st_dev, st.st_ino};
    if (m_folders.count(node)) return;  // a bind mount of a folder further up
    struct stat existing {};
    // An existing folder is merged into, but a link to a folder is refused, as lstat does not
    // follow it. A new folder always asks for full owner rights so that it can be filled: source
    // mode 0555 requests 0755.
    if (::lstat(to.c_str(), &existing) == 0) {
        if (!S_ISDIR(existing.st_mode)) return fail(WinError::AlreadyExists);
    } else if (::mkdir(to.c_str(), (st.st_mode & 0777) | S_IRWXU) != 0) {
        return fail(windowsErrorForPath(errno, to));
    }
    m_folders.insert(node);
    int error = 0;
    for (const std::string& name : entriesOf(from, error)) {
        if (stopped()) break;
        copyTree(joinNative(from, name), joinNative(to, name));
    }
    // The set holds only the folders from the item down to this one. Without the erase, the same
    // folder met again beside this one, not below it, would be left out.
    m_folders.erase(node);
    if (error) fail(error);
    // Comes after the entries, since creating them changes the folder's modification time.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void Operation::copyTree(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return fail(windowsErrorForPath(errno, from));
    if (S_ISLNK(st.st_mode))
        copyLink(from, to, st);
    else if (S_ISDIR(st.st_mode))
        copyFolder(from, to, st);
    else
        copyFile(from, to, st);
}

// Tries rename, which carries a whole tree in one step, and falls back to copying and deleting
// across file systems. Rename cannot merge, so when both sides are folders their entries are moved
// one by one; a folder meeting a non-folder gives AccessDenied.
void Operation::moveTree(const std::string& from, const std::string& to) {
    struct stat st {
    }, existing{};
    if (::lstat(from.c_str(), &st) != 0) return fail(windowsErrorForPath(errno, from));
    if (::lstat(to.c_str(), &existing) == 0) {
        if (existing.st_dev == st.st_dev && existing.st_ino == st.st_ino) return;  // in place
        if (S_ISDIR(existing.st_mode) && S_ISDIR(st.st_mode)) {
            int error = 0;
            for (const std::string& name : entriesOf(from, error)) {
                if (stopped()) return;
                moveTree(joinNative(from, name), joinNative(to, name));
            }
            if (error) return fail(error);
            // A file kept back by a No is still in there, so rmdir fails and the folder stays,
            // without an error being reported.
            if (!stopped()) ::rmdir(from.c_str());
            return;
        }
        if (S_ISDIR(existing.st_mode) || S_ISDIR(st.st_mode)) return fail(WinError::AccessDenied);
        if (!mayReplace(to)) return;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) return fail(windowsErrorForPath(errno, from));
    copyTree(from, to);
    if (!stopped()) {
        if (int error = removeTree(from)) fail(error);
    }
}

}  // namespace

// Splits at the last dot unless it is the first character: "a.tar.gz" gives "a.tar - Copy.gz",
// ".profile" gives ".profile - Copy". The number appears from the second try on, as " (2)".
std::string collisionName(const std::string& folder, const std::string& name) {
    const auto dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    for (int n = 1;; ++n) {
        std::string candidate = stem + " - Copy" +
                                (n == 1 ? std::string() : " (" + std::to_string(n) + ")") +
                                extension;
        if (!entryExists(joinNative(folder, candidate))) return candidate;
    }
}

ShellResult nativeCopyMove(bool move, const std::vector<std::string>& sources,
                           const std::string& targetFolder, int flags,
                           const ShellConfirm& confirm) {
    Operation op(flags, confirm);
    struct stat st {};
    if (!leadsSomewhere(targetFolder, &st)) {
        op.fail(windowsErrorForPath(errno, targetFolder));
        return op.result();
    }
    if (!S_ISDIR(st.st_mode)) {
        op.fail(WinError::PathNotFound);
        return op.result();
    }
    const std::string realTarget = realPath(targetFolder);
    for (const std::string& source : sources) {
        if (op.stopped()) break;
        std::string name = std::string(baseName(source));
        struct stat sourceStatus {};
        if (!leadsSomewhere(source, &sourceStatus)) {
            op.fail(windowsErrorForPath(errno, source));
            break;
        }
        // Both sides are compared with links resolved, so a link cannot hide that a folder would
        // go into itself, as /a into /a/b would.
        const std::string realSource = realPath(source);
        if (S_ISDIR(sourceStatus.st_mode) &&
            (realTarget == realSource || isInside(realTarget, realSource))) {
            op.fail(WinError::AccessDenied);  // into itself
            break;
        }
        const std::string target = joinNative(targetFolder, name);
        struct stat existing {};
        if (::lstat(target.c_str(), &existing) == 0) {
            // Renaming is looked at first, so a file copied into its own folder becomes "a -
            // Copy.txt" instead of failing with ShellSameFile. A move onto itself passes this test
            // because moveTree returns at once when both paths are one entry.
            if (op.has(ShellFlag::RenameOnCollision)) {
                name = collisionName(targetFolder, name);
            } else if (!move && realPath(target) == realSource) {
                op.fail(ShellSameFile);
                break;
            }
        }
        // An item that is a link is moved as the link but copied as what it
        // leads to, which is what a peer sees; the caller has bounded it.
        if (move)
            op.moveTree(source, joinNative(targetFolder, name));
        else
            op.copyTree(realSource, joinNative(targetFolder, name));
    }
    return op.result();
}

ShellResult nativeDelete(const std::vector<std::string>& items, int flags,
                         const ShellConfirm& confirm) {
    Operation op(flags, confirm);
    const bool toTrash = op.has(ShellFlag::AllowUndo);
    if (!op.ask(toTrash ? ShellQuestion::TrashItems : ShellQuestion::DeleteItems, items))
        return op.result();
    for (const std::string& item : items) {
        const int error = toTrash ? moveToTrash(item) : removeTree(item);
        if (error) {
            op.fail(error);
            break;
        }
    }
    return op.result();
}

ShellResult nativeRename(const std::string& from, const std::string& to) {
    ShellResult result;
    struct stat source {
    }, target{};
    if (::lstat(from.c_str(), &source) != 0) {
        result.result = windowsErrorForPath(errno, from);
        return result;
    }
    if (::lstat(to.c_str(), &target) == 0) {
        const bool same = source.st_dev == target.st_dev && source.st_ino == target.st_ino;
        if (!same) {
            result.result = WinError::AlreadyExists;
            return result;
        }
        // The same entry in another letter case, on a file system that ignores case.
        if (::rename(from.c_str(), to.c_str()) != 0) result.result = windowsErrorForPath(errno, to);
        return result;
    }
    // RENAME_NOREPLACE makes the kernel refuse a target that appeared after the lstat above. A
    // file system without that flag answers EINVAL, and only then is plain rename tried.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return result;
    if (errno == EINVAL && ::rename(from.c_str(), to.c_str()) == 0) return result;
    result.result = windowsErrorForPath(errno, to);
    return result;
}

}  // namespace tandrel
