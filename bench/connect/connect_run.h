#pragma once
// What every scenario of connect_bench shares: the options, the run's
// folders and cables, the instances a scenario starts (the program itself,
// tdclient, window instances on the offscreen platform or on the run's X
// display, each on a PC of its own), the wait for "connected" with its limit,
// and the figures of every scenario.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QStringList>

#include "bench_clock.h"
#include "cable_folder.h"
#include "instance_folders.h"
#include "program_instance.h"
#include "x_display.h"

namespace tandrel::bench {

enum class Load { Quiet, Cpu, Both };
enum class WindowLogs { Auto, Yes, No };

struct Options {
    int repeats = 20;         // of every start pair, start order and gap
    int failureRepeats = 50;  // of every scenario with a failure
    std::vector<double> gaps{0, 0.5, 1, 2, 3, 4, 5};
    double limit = 30;  // a connect not seen by then is a stall
    Load load = Load::Both;
    int cpuWorkers = 0;             // of stress-ng --cpu; 0: one per processor
    double killAfter = 3;           // seconds into the transfer of (a) and (b)
    double restartPause = 0.5;      // from an instance's end to its next start
    int maxStallRun = 5;            // stalls in a row that end a scenario; 0: none do
    int bigMegabytes = 32;          // the file (a) and (b) fetch
    std::vector<std::string> only;  // scenario keys; empty: all
    std::string markdownPath;
    std::string keepLogs;
    std::string programs = TANDREL_BIN_DIR;  // the folder of Tandrel and tdclient
    bool backtraces = false;
    double timelines = 0;  // connects slower than this show their instances' lines; 0: none
    WindowLogs windowLogs = WindowLogs::Auto;
};

enum class Kind {
    Serve,    // Tandrel --serve
    Client,   // tdclient with a command
    Window,   // Tandrel on the offscreen platform
    XWindow,  // Tandrel on the run's X display
};

// One PC: a program folder with the drive map C=5,<its drive>, and a home
// and XDG folders of its own.
struct Pc {
    InstanceFolder folder;
    QStringList environment;
};

// An instance on one PC, and where its log stood when the connect being waited
// for began.
struct Instance {
    Kind kind = Kind::Serve;
    std::string label;  // "serving instance", "tdclient", "window instance", ...
    ProgramInstance process;
    Clock::time_point startedAt;
    size_t logFrom = 0;

    pid_t pid() const { return process.pid(); }
    bool running() const { return process.running(); }
    // Its log, read afresh.
    std::string log() const { return process.log(); }
    // From now on its log counts for the next connect.
    void markLog() { logFrom = log().size(); }
};

// How one instance fared in a connect.
struct SideOutcome {
    std::string label;
    bool logs = false;  // says "connected" on its standard error
    bool connected = false;
    double seconds = 0;
    bool foundCable = false;  // said "the cable is on port"
    double cableSeconds = 0;
    bool askedItself = false;  // it ran the handshake
    int searches = 0;          // "looking for the other PC" lines meanwhile
    bool running = true;
    double processorShare = -1;  // over the wait
    std::string lastLine;
    // The lines of its log since its mark, each with the time it was first seen.
    std::vector<std::pair<double, std::string>> timeline;
};

struct Connect {
    bool stalled = false;
    bool aborted = false;  // a stop was requested
    double seconds = 0;    // until the last instance that says it said so
    // Until the last instance that searched anew found the cable; -1 when none did.
    double cableSeconds = -1;
    std::string why;  // of a stall
    std::vector<SideOutcome> sides;
};

// The figures of one scenario under one load.
struct ScenarioFigures {
    std::string key;    // for --only
    std::string title;  // the table's row
    std::string group;  // rows of one group get a total row; empty: none
    std::vector<double> seconds;
    std::vector<double> cableSeconds;  // of the connects that came
    int stalls = 0;
    int stallRun = 0;  // stalls in a row now
    int notStaged = 0;
    int researched = 0;  // connects in which an instance searched more than once
    bool cut = false;
    std::vector<std::string> notStagedWhy;
    std::string skipped;  // why it was not measured at all
};

struct Run {
    Options options;
    CableFolder cables{"connect-bench"};
    RunFolders folders;
    std::string bigFile;  // fetched in (a) and (b); linked into serving drives
    bool windowLogs = false;
    std::optional<XDisplay> display;
    std::string loadName = "quiet";  // the load's title in the report
    std::string loadKey = "quiet";   // and in the attempts' names
    int cableNumber = 0;
    int connects = 0;
    int stalls = 0;
    // Per load, the scenarios in the order they first reported.
    std::map<std::string, std::vector<ScenarioFigures>> figures;
    std::vector<std::string> loadsRun;
    std::map<std::string, std::string> loadAverages;  // at the start and the end of each load
    std::vector<std::string> stallNotes;              // one line each, for the report's end

    ScenarioFigures& scenario(const std::string& key, const std::string& title,
                              const std::string& group = {});
    bool wanted(const std::string& key) const;
    // The scenario has stalled the most times in a row that it may.
    bool cutOff(const std::string& key);
};

// One repetition of a scenario: its folder (its PCs and logs) and a fresh
// cable, both gone when it goes; the logs of an attempt that stalled are
// kept in --keep-logs.
class Attempt {
  public:
    Attempt(Run& run, const std::string& key, int repetition);
    ~Attempt();
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    Run& run() { return m_run; }
    const std::string& cable() const { return m_cable; }
    std::string name() const { return m_name; }
    // A PC of the attempt. A window instance's opens C:\ on both sides and starts
    // without the New Users window; `withBigFile`: its drive holds the big file.
    Pc pc(const std::string& name, bool withBigFile = false);

    // Starts an instance of `kind` on `pc`; `command`: tdclient's words. False
    // (with a message) when it could not start.
    bool start(Instance& instance, Kind kind, const Pc& pc, const std::string& logName,
               const QStringList& command = {});

    // Waits until every instance of `instances` that says so has said "connected"
    // since its log mark, from `from` and for the limit at most; prints the
    // outcome and, unless `key` is empty, counts it in that scenario.
    Connect awaitConnect(const std::vector<Instance*>& instances, Clock::time_point from,
                         const std::string& key);
    // The attempt could not bring about its scenario: counted apart.
    void notStaged(const std::string& key, const std::string& why);

  private:
    void describeStall(const std::vector<Instance*>& instances, Connect& connect);

    Run& m_run;
    std::string m_name;
    std::string m_cable;
    bool m_keep = false;
};

// Waits up to `seconds` for `text` in the log of `instance` from its mark on;
// false when it did not come, the instance ended or a stop was requested.
bool waitForLine(const Instance& instance, const std::string& text, double seconds);
// Waits up to `seconds` until the instance uses less than a twentieth of a
// processor over half a second: its replies are out.
bool waitUntilIdle(const Instance& instance, double seconds);
// Waits up to `seconds` for the instance to end by itself.
bool waitForEnd(const Instance& instance, double seconds);
// Sends `signal` and waits up to `seconds` for the instance to end; the instance is
// killed outright when it has not. True when it ended within the wait.
bool endInstance(Instance& instance, int signal, double seconds);

// What an instance of `kind` writes before its search lines ("Tandrel", "tdclient").
const char* programName(Kind kind);
// The lines an instance of `kind` logs as the search goes.
std::string searchLine(Kind kind);
std::string cableLine(Kind kind);
std::string connectedLine(Kind kind);

}  // namespace tandrel::bench
