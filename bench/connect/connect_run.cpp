/*
 * Runs the instances of one connect attempt and times them by reading their logs. An Attempt gets
 * a cable and folders of its own, start() launches each instance into them, and awaitConnect()
 * polls the logs until the sides that report have said "connected", one of them has died, the
 * limit has passed or a stop is requested. The outcome goes into the row that Run::scenario() made
 * for the current load, so that call has to come first. A stall is described while its processes
 * still live, and they are then ended; the destructor keeps the logs if asked and removes the
 * rest.
 */
#include "connect_run.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include <QProcess>

#include "process_figures.h"
#include "stop_signals.h"

namespace tandrel::bench {
namespace {

// Often enough that the poll's step is small beside the connects' times,
// seldom enough that the instances' logs cost this process next to nothing.
constexpr auto PollStep = std::chrono::milliseconds(5);

// Serving copies and tdclient are taken to report their search on standard error. For windows it
// depends on what main settled before the first timed attempt.
bool logsSearch(const Run& run, Kind kind) {
    return kind == Kind::Serve || kind == Kind::Client || run.windowLogs;
}

std::string defaultLabel(Kind kind) {
    switch (kind) {
        case Kind::Serve:
            return "serving copy";
        case Kind::Client:
            return "tdclient";
        case Kind::Window:
        case Kind::XWindow:
            break;
    }
    return "window copy";
}

// Counts from position `from` on, without overlaps. `what` must not be empty: its length is the
// step forward, and a step of zero would never end.
int occurrences(const std::string& text, const std::string& what, size_t from) {
    int count = 0;
    for (size_t at = text.find(what, from); at != std::string::npos;
         at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// Falls back to the whole log when nothing but blanks came after the mark, so that a silent
// instance still shows what it said last. Trailing blanks and line ends are cut first: "a\nb\n\n"
// gives "b".
std::string lastLine(const std::string& log, size_t from) {
    std::string part = log.substr(std::min(from, log.size()));
    if (part.find_first_not_of("\n ") == std::string::npos) part = log;
    while (!part.empty() && (part.back() == '\n' || part.back() == ' ')) part.pop_back();
    const size_t start = part.rfind('\n');
    return start == std::string::npos ? part : part.substr(start + 1);
}

// A function's name as gdb prints it, without its template arguments and
// the namespaces every frame shares.
std::string shortName(const std::string& name) {
    // Characters are copied only outside angle brackets, and the depth drops after the copy test,
    // so the closing bracket is left out as well. "tandrel::Map<int, Foo<char>>::find" becomes
    // "tandrel::Map::find", and the loop below then makes it "Map::find".
    std::string text;
    int depth = 0;
    for (const char c : name) {
        if (c == '<') ++depth;
        if (depth == 0) text += c;
        if (c == '>' && depth > 0) --depth;
    }
    // The longer "__GI___" has to come before "__GI_": "__GI___poll" becomes "poll", while the
    // shorter one first would leave "__poll".
    for (const char* noise : {"tandrel::", "(anonymous namespace)::", "__GI___", "__GI_"}) {
        for (size_t at = text.find(noise); at != std::string::npos; at = text.find(noise))
            text.erase(at, strlen(noise));
    }
    return text;
}

// The functions on the stack of the instance's main thread, innermost first, from
// gdb; the whole backtrace of every thread goes to `path`.
std::string mainThreadStack(pid_t pid, const std::string& path) {
    // gdb writes straight into the file, which is read back only after gdb has ended. The file
    // holds up to 20 frames of each thread, the result at most 8 of the main thread's.
    QProcess gdb;
    gdb.setStandardOutputFile(QString::fromStdString(path));
    gdb.start("gdb", {"-p", QString::number(pid), "-batch", "-ex", "set pagination off", "-ex",
                      "thread apply all bt 20"});
    if (!gdb.waitForFinished(30000)) {
        gdb.kill();
        gdb.waitForFinished(1000);
        return "gdb took too long";
    }
    std::ifstream in(path);
    std::string line, stack;
    bool mainThread = false;
    int frames = 0;
    while (std::getline(in, line) && frames < 8) {
        // A header line decides whose frames follow. The blank after the 1 keeps "Thread 10" and
        // its like from passing for the main thread.
        if (line.rfind("Thread ", 0) == 0) {
            mainThread = line.find("Thread 1 ") == 0;
            continue;
        }
        if (!mainThread || line.rfind('#', 0) != 0) continue;
        // "#3  0x... in tandrel::Something (...) at file:line" or "#0  tandrel::..."
        size_t name = line.find(" in ");
        // With an address in the frame the name starts 4 characters after the start of " in ".
        // Without one it is the first non-blank after the frame number: in "#0  run (" the first
        // blank is at 2 and the name at 4.
        name = name == std::string::npos ? line.find_first_not_of(' ', line.find(' ')) : name + 4;
        const size_t end = line.find(" (", name);
        if (name == std::string::npos) continue;
        if (!stack.empty()) stack += " < ";
        stack +=
            shortName(line.substr(name, end == std::string::npos ? std::string::npos : end - name));
        ++frames;
    }
    return stack.empty() ? "no stack" : stack;
}

// "Never found the cable" is said only of a side that reports its search; for a silent one nothing
// can be concluded.
std::string cableText(const SideOutcome& side) {
    if (!side.logs) return "says nothing of its search";
    const std::string searches =
        "searched " + std::to_string(side.searches) + (side.searches == 1 ? " time, " : " times, ");
    if (!side.foundCable) return searches + "never found the cable";
    char text[48];
    std::snprintf(text, sizeof text, "found the cable at %.2f s", side.cableSeconds);
    return searches + text;
}

// The instances' lines since their marks in the order they came, the last
// few of each instance.
void printTimeline(const Connect& connect) {
    constexpr size_t MostLines = 12;
    std::vector<std::tuple<double, std::string, std::string>> lines;
    for (const SideOutcome& side : connect.sides) {
        const size_t first =
            side.timeline.size() > MostLines ? side.timeline.size() - MostLines : 0;
        for (size_t i = first; i < side.timeline.size(); ++i)
            lines.emplace_back(side.timeline[i].first, side.label, side.timeline[i].second);
    }
    // A stable sort keeps lines seen in the same poll, which can have nearly equal times, in the
    // order their instance wrote them.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    for (const auto& [at, label, line] : lines)
        std::printf("         %7.3f  %-22s %s\n", at, label.c_str(), line.c_str());
}

}  // namespace

// The name that stands in front of an instance's log lines. The three texts built from it below
// are compared with what the programs really print, so a changed wording there has to be followed
// here, or connects would go unnoticed until the limit.
const char* programName(Kind kind) {
    return kind == Kind::Client ? "tdclient" : "Tandrel";
}
std::string searchLine(Kind kind) {
    return std::string(programName(kind)) + ": looking for the other PC";
}
std::string cableLine(Kind kind) {
    return std::string(programName(kind)) + ": the cable is on port";
}
std::string connectedLine(Kind kind) {
    return std::string(programName(kind)) + ": connected to Tandrel ";
}

// Finds the current load's row by its key or adds it; title and group count only when it is added.
// Adding a row can move the vector's storage, so a returned reference must not be held across a
// call that adds another.
ScenarioFigures& Run::scenario(const std::string& key, const std::string& title,
                               const std::string& group) {
    std::vector<ScenarioFigures>& rows = figures[loadName];
    for (ScenarioFigures& row : rows)
        if (row.key == key) return row;
    ScenarioFigures row;
    row.key = key;
    row.title = title;
    row.group = group;
    rows.push_back(row);
    return rows.back();
}

// Entries are matched as prefixes, so "set" selects "setup". Without entries everything is wanted.
bool Run::wanted(const std::string& key) const {
    if (options.only.empty()) return true;
    for (const std::string& entry : options.only)
        if (key.rfind(entry, 0) == 0) return true;
    return false;
}

// Once set, the cut stays for the rest of the load. With a limit of 3, the third stall in a row
// makes the next question return true, while a connect in between sets the run back to 0. A limit
// of 0 or less never cuts, and neither does a key without a row.
bool Run::cutOff(const std::string& key) {
    for (ScenarioFigures& row : figures[loadName]) {
        if (row.key != key) continue;
        if (options.maxStallRun > 0 && row.stallRun >= options.maxStallRun) row.cut = true;
        return row.cut;
    }
    return false;
}

// Repetitions count from 0 but are named from 1: load "quiet", key "setup" and repetition 0 give
// "quiet-setup-1". The name is also the attempt's folder and cable, so load, key and repetition
// together have to be unique within a run.
Attempt::Attempt(Run& run, const std::string& key, int repetition)
    : m_run(run), m_name(run.loadKey + "-" + key + "-" + std::to_string(repetition + 1)) {
    // A cable of its own for every attempt: nothing an instance of an earlier
    // attempt left on the lines is seen.
    m_cable = run.cables.cable(m_name);
}

Attempt::~Attempt() {
    const std::string folder = m_run.folders.path(m_name);
    std::error_code ignored;
    // Both conditions are needed: a stall or an unstaged attempt sets m_keep, and --keep-logs
    // names the place. The copy has to come before the folder is removed below.
    if (m_keep && !m_run.options.keepLogs.empty()) {
        const std::string kept = m_run.options.keepLogs + "/" + m_name;
        std::filesystem::create_directories(kept, ignored);
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            // Only logs and backtraces lying directly in the attempt's folder are kept, not the
            // instances' drives, which may hold the big file.
            const std::string extension = entry.path().extension().string();
            if (extension == ".log" || extension == ".bt")
                std::filesystem::copy_file(
                    entry.path(), kept + "/" + entry.path().filename().string(),
                    std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove(m_cable, ignored);
}

// Gives an instance a home, configuration, cache and runtime folder of its own, so that it shares
// no settings with the user's installation or with the other instances of the run.
Pc Attempt::pc(const std::string& name, bool withBigFile) {
    Pc pc;
    pc.folder = m_run.folders.instanceFolder(m_name + "/" + name, "C:\\", "C:\\");
    const std::string home = pc.folder.program + "/home";
    const std::string runtime = pc.folder.program + "/runtime";
    std::error_code error;
    for (const std::string& folder :
         {home + "/.config", home + "/.local/share", home + "/.local/state", home + "/.cache"})
        std::filesystem::create_directories(folder, error);
    // A runtime folder has to be open to its owner alone, hence the mode set on the next line.
    std::filesystem::create_directories(runtime, error);
    ::chmod(runtime.c_str(), 0700);
    for (const std::string& entry :
         {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
          "XDG_DATA_HOME=" + home + "/.local/share", "XDG_STATE_HOME=" + home + "/.local/state",
          "XDG_CACHE_HOME=" + home + "/.cache", "XDG_RUNTIME_DIR=" + runtime,
          // The windows in English whatever this machine speaks: the
          // benchmark presses their menus' keys.
          std::string("LC_ALL=C.UTF-8"), std::string("LANG=C.UTF-8"), std::string("LANGUAGE=")})
        pc.environment << QString::fromStdString(entry);
    if (withBigFile) {
        const std::string big = pc.folder.driveC + "/big.bin";
        // A link takes neither time nor space, but works only within one file system; otherwise
        // the file is copied. A linked file shares its bytes with the run's big file, so an
        // instance must not write into it in place.
        std::filesystem::create_hard_link(m_run.bigFile, big, error);
        if (error) std::filesystem::copy_file(m_run.bigFile, big, error);
    }
    return pc;
}

// Fills in the instance's kind, a default label if it has none, its log mark and its start time,
// then launches it. It returns once the process is started, not once it is connected. A failed
// start is reported here and gives false.
bool Attempt::start(Instance& instance, Kind kind, const Pc& pc, const std::string& logName,
                    const QStringList& command) {
    instance.kind = kind;
    if (instance.label.empty()) instance.label = defaultLabel(kind);
    QStringList arguments = instanceArguments(pc.folder.program, m_cable, kind == Kind::Serve);
    QStringList environment = pc.environment;
    switch (kind) {
        case Kind::Serve:
            break;
        case Kind::Client:
            // tdclient gives up only well after the benchmark's limit, also
            // when it outlives a first peer that went away.
            arguments << "--timeout" << QString::number(int(3 * m_run.options.limit) + 10)
                      << command;
            break;
        case Kind::Window:
            environment << "QT_QPA_PLATFORM=offscreen";
            break;
        case Kind::XWindow:
            // Needs the run's X display to be there; callers must not start this kind without one.
            environment << "QT_QPA_PLATFORM=xcb"
                        << QString::fromStdString("DISPLAY=" + m_run.display->name());
            break;
    }
    std::string error;
    // The log is read from its beginning, and the clock is taken before the launch, so that the
    // time to create the process is included.
    instance.logFrom = 0;
    instance.startedAt = Clock::now();
    const std::string program =
        m_run.options.programs + (kind == Kind::Client ? "/tdclient" : "/Tandrel");
    if (!instance.process.start(program, arguments, environment,
                                m_run.folders.path(m_name + "/" + logName), error)) {
        std::fprintf(stderr, "connect_bench: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Times are measured from `from`, which the caller chooses, and sides[i] belongs to instances[i]
// throughout. An empty key times the connect without looking for a scenario's row. After a stall
// the instances that were still running have been sent SIGTERM and must not be used further.
Connect Attempt::awaitConnect(const std::vector<Instance*>& instances, Clock::time_point from,
                              const std::string& key) {
    Connect connect;
    std::vector<double> processorBefore;
    for (const Instance* instance : instances) {
        SideOutcome side;
        side.label = instance->label;
        side.logs = logsSearch(m_run, instance->kind);
        connect.sides.push_back(side);
        processorBefore.push_back(processorSeconds(instance->pid()));
    }
    std::vector<size_t> seen;
    seen.reserve(instances.size());
    // Reading starts at each instance's mark, so a "connected" from before it, as of an earlier
    // connect, is not taken for this one.
    for (const Instance* instance : instances) seen.push_back(instance->logFrom);
    for (;;) {
        bool all = true;
        for (size_t i = 0; i < instances.size(); ++i) {
            SideOutcome& side = connect.sides[i];
            // Each whole line that came since the last look, with the time it was seen.
            const std::string log = instances[i]->log();
            // A line without its line end yet stays unread until a later look, so a half-written
            // message is never compared. The time is that of the look, hence later than the
            // writing by up to about one poll step.
            for (size_t end = log.find('\n', seen[i]); end != std::string::npos;
                 end = log.find('\n', seen[i])) {
                const std::string line = log.substr(seen[i], end - seen[i]);
                seen[i] = end + 1;
                const double at = since(from);
                side.timeline.emplace_back(at, line);
                // The lines of a silent side are kept for the timeline, but nothing is concluded
                // from them.
                if (!side.logs) continue;
                if (!side.foundCable && line.rfind(cableLine(instances[i]->kind), 0) == 0) {
                    side.foundCable = true;
                    side.cableSeconds = at;
                }
                // Only the first such line counts; a later reconnect does not move the time.
                if (!side.connected && line.rfind(connectedLine(instances[i]->kind), 0) == 0) {
                    side.connected = true;
                    side.seconds = at;
                    side.askedItself = line.find("this side asked") != std::string::npos;
                }
            }
            // A side that does not report is not waited for, so the other one alone decides when
            // the connect is complete.
            if (side.logs && !side.connected) all = false;
        }
        // Comes before the tests for a stop, a death and the limit, so a connect completed in this
        // very look still counts.
        if (all) break;
        if (stopRequested()) {
            connect.aborted = true;
            break;
        }
        // Only a side that ended before it connected is a failure. One that has said "connected"
        // may end while the other is still being waited for, as tdclient can once its command is
        // done.
        for (size_t i = 0; i < instances.size() && connect.why.empty(); ++i)
            if (connect.sides[i].logs && !connect.sides[i].connected && !instances[i]->running())
                connect.why = instances[i]->label + " ended without connecting";
        if (connect.why.empty() && since(from) > m_run.options.limit) {
            char text[96];
            std::snprintf(text, sizeof text, "not connected within %.0f s", m_run.options.limit);
            connect.why = text;
            // One side taking the link for made while the other does not is
            // a failure of its own.
            for (const SideOutcome& side : connect.sides) {
                if (!side.connected) continue;
                std::snprintf(text, sizeof text, " (%s said connected at %.2f s)",
                              side.label.c_str(), side.seconds);
                connect.why += text;
            }
        }
        if (!connect.why.empty()) {
            connect.stalled = true;
            break;
        }
        std::this_thread::sleep_for(PollStep);
    }
    const double took = since(from);
    bool researched = false;
    for (size_t i = 0; i < instances.size(); ++i) {
        SideOutcome& side = connect.sides[i];
        const std::string log = instances[i]->log();
        // Counted from the mark on. The first search belongs to each start; more than one means
        // that the instance gave up an attempt and began again.
        side.searches = occurrences(log, searchLine(instances[i]->kind), instances[i]->logFrom);
        researched = researched || side.searches > 1;
        side.running = instances[i]->running();
        const double after = processorSeconds(instances[i]->pid());
        // 1.5 s of processor time over 6 s give 0.25, printed as 25%. A negative reading means
        // there is no figure, and the share then keeps its default.
        if (processorBefore[i] >= 0 && after >= 0 && took > 0)
            side.processorShare = (after - processorBefore[i]) / took;
        side.lastLine = lastLine(log, instances[i]->logFrom);
        // The connect is as slow as its later side: 1.20 s and 1.35 s give 1.35 s.
        if (side.connected) connect.seconds = std::max(connect.seconds, side.seconds);
    }
    // The later cable test of the instances that tested anew: one that stayed in
    // its handshake or its listener has not.
    for (const SideOutcome& side : connect.sides)
        if (side.foundCable)
            connect.cableSeconds = std::max(connect.cableSeconds, side.cableSeconds);
    // A stopped attempt says nothing about the programs, so it leaves before anything is printed
    // or counted.
    if (connect.aborted) return connect;
    // Has to run before the printing below, as it adds window titles, stacks and the way each
    // instance ended to the last lines shown there.
    if (connect.stalled) describeStall(instances, connect);

    // The row is only looked up, never added. Without one the key is printed in place of the
    // title, and just the run's totals are raised. No row is added before the last use of the
    // pointer, so it stays valid.
    ScenarioFigures* row = nullptr;
    if (!key.empty()) {
        for (ScenarioFigures& candidate : m_run.figures[m_run.loadName])
            if (candidate.key == key) row = &candidate;
    }
    std::string text;
    char part[160];
    for (const SideOutcome& side : connect.sides) {
        if (!text.empty()) text += ", ";
        if (!side.logs) {
            text += side.label + " (says nothing)";
            continue;
        }
        if (side.connected && side.foundCable) {
            std::snprintf(part, sizeof part, "%s %.3f s (cable %.3f s)", side.label.c_str(),
                          side.seconds, side.cableSeconds);
        } else if (side.connected) {
            // It stayed in its handshake or its listener: no cable test of its own.
            std::snprintf(part, sizeof part, "%s %.3f s (no new search)", side.label.c_str(),
                          side.seconds);
        } else {
            std::snprintf(part, sizeof part, "%s -", side.label.c_str());
        }
        text += part;
        if (side.connected && side.askedItself) text += " (asked)";
        if (side.searches > 1) text += ", searched " + std::to_string(side.searches) + " times";
    }
    std::printf("%-28s %s: ", m_name.c_str(), row ? row->title.c_str() : key.c_str());
    if (connect.stalled) {
        std::printf("STALL (%s)\n", connect.why.c_str());
        for (const SideOutcome& side : connect.sides)
            std::printf("         %s: %s, %.0f%% of a processor, %s, last: %s\n",
                        side.label.c_str(), side.running ? "running" : "ended",
                        100 * side.processorShare, cableText(side).c_str(), side.lastLine.c_str());
    } else {
        std::printf("%.3f s  (%s)\n", connect.seconds, text.c_str());
    }
    // A stall always shows its timeline; a connect does so only when it took longer than
    // --timelines, and 0 switches that off.
    if (connect.stalled ||
        (m_run.options.timelines > 0 && connect.seconds > m_run.options.timelines))
        printTimeline(connect);
    std::fflush(stdout);

    // Counts each attempt that was not stopped, with the stalls among them.
    ++m_run.connects;
    if (connect.stalled) ++m_run.stalls;
    if (row) {
        if (connect.stalled) {
            ++row->stalls;
            // The run of stalls is what cutOff() compares with its limit; the connect branch below
            // sets it back to 0.
            ++row->stallRun;
        } else {
            row->seconds.push_back(connect.seconds);
            // Stays negative when no side tested the cable anew; such a connect gives a time but
            // no cable time.
            if (connect.cableSeconds >= 0) row->cableSeconds.push_back(connect.cableSeconds);
            row->stallRun = 0;
        }
        if (researched) ++row->researched;
    }
    return connect;
}

// Works in two passes: first everything is gathered from all the instances, then they are ended.
// Titles and stacks can be read only from a live process, and ending one instance early could
// change what the other is seen doing.
void Attempt::describeStall(const std::vector<Instance*>& instances, Connect& connect) {
    m_keep = true;
    std::string note = m_name + ": " + connect.why;
    for (size_t i = 0; i < instances.size(); ++i) {
        SideOutcome& side = connect.sides[i];
        char share[48];
        std::snprintf(share, sizeof share, "%.0f%% of a processor", 100 * side.processorShare);
        note += "; " + side.label + " " + (side.running ? "running, " : "ended, ") + share + ", " +
                cableText(side) + ", last \"" + side.lastLine + "\"";
        if (instances[i]->kind == Kind::XWindow && side.running && m_run.display) {
            const unsigned long window = m_run.display->mainWindow(instances[i]->pid());
            if (window) side.lastLine += " [title \"" + m_run.display->title(window) + "\"]";
            if (window) note += " [title \"" + m_run.display->title(window) + "\"]";
        }
        if (m_run.options.backtraces && side.running) {
            std::string file = side.label + "-" + std::to_string(instances[i]->pid()) + ".bt";
            // The label "serving copy" and process 4242 give "serving-copy-4242.bt". The ending
            // matters, as the destructor keeps only .log and .bt files.
            std::replace(file.begin(), file.end(), ' ', '-');
            const std::string path = m_run.folders.path(m_name + "/" + file);
            const std::string stack = mainThreadStack(instances[i]->pid(), path);
            note += " [main thread: " + stack + "]";
            side.lastLine += " [main thread: " + stack + "]";
        }
    }
    // The stall ends here: does each instance still heed a termination request?
    for (size_t i = 0; i < instances.size(); ++i) {
        // An instance that had already ended when the wait was over gets no signal and no remark.
        if (!connect.sides[i].running) continue;
        const bool ended = endInstance(*instances[i], SIGTERM, 5);
        connect.sides[i].lastLine +=
            ended ? " [ended on SIGTERM]" : " [no end 5 s after SIGTERM: killed]";
        note += "; " + instances[i]->label +
                (ended ? " ended on SIGTERM" : " did not end within 5 s of SIGTERM");
    }
    m_run.stallNotes.push_back(note);
}

// For an attempt whose situation could not be brought about: it counts neither as a connect nor as
// a stall and leaves the run of stalls as it is. The reason goes into the row's notes, and the
// logs are marked to be kept.
void Attempt::notStaged(const std::string& key, const std::string& why) {
    for (ScenarioFigures& row : m_run.figures[m_run.loadName]) {
        if (row.key != key) continue;
        ++row.notStaged;
        row.notStagedWhy.push_back(why);
    }
    m_keep = true;
    std::printf("%-28s not staged: %s\n", m_name.c_str(), why.c_str());
    std::fflush(stdout);
}

// Hands over the instance's mark, so that a caller who moves it forward waits for a new line and
// not for one already in the log.
bool waitForLine(const Instance& instance, const std::string& text, double seconds) {
    return instance.process.waitForLog(text, seconds, instance.logFrom,
                                       std::chrono::milliseconds(2));
}

bool waitUntilIdle(const Instance& instance, double seconds) {
    return waitUntilCalm(instance.process, 0.05, seconds);
}

bool waitForEnd(const Instance& instance, double seconds) {
    return instance.process.waitForEnd(seconds);
}

bool endInstance(Instance& instance, int signal, double seconds) {
    return instance.process.end(signal, seconds);
}

}  // namespace tandrel::bench
