#pragma once
// The start-up that every program instance goes through, the windowed program,
// the serving instance and tdclient alike, so that none of them can miss a step:
// the program folder and its settings, the drive map and the language, the
// folder claimed, the journal of temporary transfer files (which removes
// those that killed instances left), the port and the cable it is plugged
// into, the port library, the end signals and the connection search with
// its account on standard error. What only one kind of copy does (the
// windows, the order log) happens around it, in that copy's own code.

#include <functional>
#include <memory>
#include <string>

namespace tandrel {

struct AppState;
struct CommandLine;
class ConnectionSearch;
class EndSignals;
class SingleInstance;
class TdLink32Library;

// Reads Tandrel.Ini of state.programFolder (after RecoverSettingsFile);
// false with `error` when the copy cannot work (no drive to offer).
bool loadProgramSettings(AppState& state, std::string& error);

// How one kind of copy takes the shared start-up.
struct StartSteps {
    // Begins the lines the copy writes on standard error.
    const char* program = "Tandrel";
    // The copy holds its program folder while it runs (one instance a folder).
    // tdclient only acts on the peer and may run beside a copy there.
    bool holdsFolder = true;
    // The connection search is made even with --no-search: the windows show
    // it, and a peer's Test starts it.
    bool searchAlways = false;
    // Runs once the settings and the language are in, before anything is
    // said to the user: the windows are built here, so that the boxes of
    // the later steps are theirs and in the user's language. False ends the
    // start-up with `error`.
    std::function<bool(std::string& error)> settingsLoaded;
    // SIGINT, SIGTERM or SIGHUP, from the event loop, from the start-up on.
    std::function<void()> endSignal;
};

// The parts that every running instance holds; they live as long as this does.
class ProgramInstance {
  public:
    explicit ProgramInstance(AppState& state);
    ~ProgramInstance();
    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;

    // False with `error` when the copy cannot run; `error` is empty when a
    // box has said why already (another copy holds the folder). The port is
    // opened at once: one that cannot be used fails the start-up.
    bool start(const CommandLine& options, const StartSteps& steps, std::string& error);

    TdLink32Library& library() { return *m_library; }
    // Null with --no-search (unless the steps make it anyway) or after
    // endSearch.
    ConnectionSearch* search() { return m_search.get(); }
    // A copy that has found its peer and works on its own from now on: a
    // later Test from the peer starts no search.
    void endSearch();

  private:
    bool claimFolder(std::string& error);
    bool usePort(const CommandLine& options, std::string& error);
    void makeSearch(const CommandLine& options, const StartSteps& steps);

    AppState& m_state;
    // Ended in the reverse order: the search first, the library last (the
    // search's timers use the link).
    std::unique_ptr<TdLink32Library> m_library;
    std::unique_ptr<SingleInstance> m_folder;
    std::unique_ptr<EndSignals> m_endSignals;
    std::unique_ptr<ConnectionSearch> m_search;
};

}  // namespace tandrel
