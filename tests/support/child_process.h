#pragma once
// Work run in a child process, for what must not touch the test process: a
// user switch (files that the user does not own) or a resource limit. The
// child hands back one number; gtest assertions in it would go unseen.

#include <functional>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tandrel::test {

// "nobody" and "nogroup": a user that owns none of the test's files.
inline constexpr uid_t NobodyId = 65534;
inline constexpr gid_t NogroupId = 65534;

// What inChild returns when the child gave no result.
inline constexpr int NoChildResult = -100000;
// What asUser returns when the user cannot reach the test's folder.
inline constexpr int FolderOutOfReach = -100001;

// `work`'s result in a child process; the child ends without running the
// test process's exit handlers.
inline int inChild(const std::function<int()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return NoChildResult;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const int result = work();
        (void)!::write(pipeFds[1], &result, sizeof result);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int result = NoChildResult;
    if (child < 0 || ::read(pipeFds[0], &result, sizeof result) != ssize_t(sizeof result))
        result = NoChildResult;
    ::close(pipeFds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return result;
}

// `work`'s result as user `uid` of group `gid`, without supplementary
// groups; only root can switch. `folder` is where the work happens.
inline int asUser(uid_t uid, gid_t gid, const std::string& folder,
                  const std::function<int()>& work) {
    return inChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            return NoChildResult;
        if (::access(folder.c_str(), X_OK) != 0) return FolderOutOfReach;
        return work();
    });
}

}  // namespace tandrel::test
