/*
 * Starts a program from a word list without a shell, waits for it, and turns its ending into a
 * message that quotes the command.
 */
#include "command_run.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

namespace tandrel::instdrv {

std::string runCommand(const std::vector<std::string>& command) {
    // The pointers borrow the strings of `command`. It needs at least one word, since the first
    // names the program.
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    const std::string text = shellCommand(command);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (spawned != 0) return "cannot run " + text + ": " + std::strerror(spawned);
    int status = 0;
    // A signal can interrupt the wait; it is then repeated, so the child is still reaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return "lost " + text + ": " + std::strerror(errno);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFSIGNALED(status)) return text + " ended by signal " + std::to_string(WTERMSIG(status));
    return text + " ended with status " + std::to_string(WEXITSTATUS(status));
}

std::string shellCommand(const std::vector<std::string>& command) {
    std::string text;
    for (const auto& word : command) {
        if (!text.empty()) text += ' ';
        // An empty word is not plain: it comes out as '' and would otherwise vanish from the text.
        const bool plain = !word.empty() && word.find_first_not_of(
                                                "abcdefghijklmnopqrstuvwxyz"
                                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "0123456789_-+=./:,@%") == std::string::npos;
        if (plain) {
            text += word;
            continue;
        }
        text += '\'';
        // Single quotes cannot hold a quote, so it closes them, adds an escaped one and reopens:
        // it's becomes 'it'\''s'.
        for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}

}  // namespace tandrel::instdrv
