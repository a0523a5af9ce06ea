#pragma once
// Processes that are surely gone, for tests of what a killed instance leaves.

#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/core/part_file_journal.h"
#include "app/core/process_owner.h"
#include "app/core/transfer_file_handle.h"

namespace tandrel::test {

// Runs `work` in a child that then kills itself, as a copy killed in the
// middle of its work; returns the child's owner once it is reaped. The
// owner is read while the child is a zombie, so it carries its true start
// time.
// `work`'s own objects end before the kill; one that must be left as a
// killed instance leaves it kills the child itself.
inline ProcessOwner killedProcess(const std::function<void()>& work = {}) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (work) work();
        ::raise(SIGKILL);
    }
    ProcessOwner owner;
    siginfo_t info{};
    if (child < 0 || ::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT) != 0) {
        ADD_FAILURE() << "no child process";
        return owner;
    }
    if (const auto zombie = runningProcess(child))
        owner = *zombie;
    else
        ADD_FAILURE() << "the child's /proc entry cannot be read";
    ::waitpid(child, nullptr, 0);
    return owner;
}

// What a copy killed while it received `destination` leaves: its partial
// file, recorded in the journal at `journal`. Its path, or empty (and a
// failure) when it left no record.
inline std::string partialFileOfAKilledReceiver(const std::string& journal,
                                                const std::string& destination) {
    const ProcessOwner killed = killedProcess([&] {
        PartFileJournal records(journal);
        TransferFile handle;
        handle.useJournal(&records);
        if (handle.openForWriting(destination) == 0) (void)!::write(handle.fd(), "partial", 7);
        ::raise(SIGKILL);
    });
    for (const PartRecord& record : PartFileJournal(journal).records())
        if (record.owner == killed) return record.path;
    ADD_FAILURE() << "the killed copy left no record";
    return {};
}

}  // namespace tandrel::test
