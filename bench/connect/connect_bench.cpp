// connect_bench: how long two instances of the program take to find each other
// on a fresh virtual cable, timed from the later start until both have said
// "connected" on their standard error:
//   - start pairs: a serving instance with tdclient info, a serving instance with a
//     window instance (offscreen), two window instances; both start orders and
//     start gaps from 0 to 5 s;
//   - after a failure: an instance killed in a transfer, an instance that closes and
//     starts again while the other runs, an instance started while the other is
//     in its handshake with one that has just gone;
// quiet and under stress-ng on every processor. A connect that does not
// come within the limit is a stall; it is counted, described and ended.
//
// Usage: connect_bench [--quick] [--repeats N] [--failure-repeats N]
//                      [--gaps 0,0.5,...] [--limit S] [--load quiet|cpu|both]
//                      [--cpu-workers N] [--kill-after S] [--restart-pause S]
//                      [--max-stall-run N] [--big-megabytes N] [--only KEY,...]
//                      [--markdown FILE] [--keep-logs DIR] [--backtraces]
//                      [--window-logs auto|yes|no] [--programs DIR]
//                      [--timelines S]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>

#include "connect_figures.h"
#include "connect_run.h"
#include "failure_scenarios.h"
#include "start_pairs.h"
#include "stop_signals.h"
#include "stretch_figures.h"

using namespace tandrel::bench;

namespace {

// Goes to standard output for --help and to standard error after a bad argument.
const char* const Usage =
    "usage: connect_bench [--quick] [--repeats N] [--failure-repeats N] [--gaps LIST]\n"
    "                     [--limit S] [--load quiet|cpu|both] [--cpu-workers N]\n"
    "                     [--kill-after S] [--restart-pause S] [--max-stall-run N]\n"
    "                     [--big-megabytes N] [--only KEY,...] [--markdown FILE]\n"
    "                     [--keep-logs DIR] [--backtraces] [--window-logs auto|yes|no]\n"
    "                     [--programs DIR] [--timelines S]\n";

// Empty parts are dropped before the rest are trimmed, so "0, 0.5,,1" gives "0", "0.5" and "1".
std::vector<std::string> splitList(const QString& text) {
    std::vector<std::string> items;
    for (const QString& item : text.split(',', Qt::SkipEmptyParts))
        items.push_back(item.trimmed().toStdString());
    return items;
}

// Apart from --quick and --backtraces, each option takes the argument after it as its value. On a
// false return `error` holds the reason, and `o` may already hold the options read before the bad
// one, so the caller must not run with it.
bool readOptions(const QStringList& args, Options& o, std::string& error) {
    // --quick first, so that options given with it still count.
    if (args.contains("--quick")) {
        o.repeats = 2;
        o.failureRepeats = 4;
        o.maxStallRun = 3;
    }
    // Starts at 1 because the first argument is the program's own name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--quick") continue;
        if (a == "--backtraces") {
            o.backtraces = true;
            continue;
        }
        // Checked before the option's name is looked up, so that the read of args[++i] below stays
        // inside the list. A last argument with no value to follow is turned down here, whatever
        // it is.
        if (i + 1 >= args.size()) {
            error = a.toStdString() + (a.startsWith("--") ? " needs a value" : ": not understood");
            return false;
        }
        const QString& value = args[++i];
        bool ok = true;
        if (a == "--repeats") {
            o.repeats = value.toInt(&ok);
        } else if (a == "--failure-repeats") {
            o.failureRepeats = value.toInt(&ok);
        } else if (a == "--gaps") {
            // A given list replaces the default gaps instead of adding to them. A list without
            // entries leaves the vector empty, which the range check after the loop turns down.
            o.gaps.clear();
            for (const std::string& gap : splitList(value)) {
                o.gaps.push_back(QString::fromStdString(gap).toDouble(&ok));
                if (!ok || o.gaps.back() < 0) ok = false;
            }
        } else if (a == "--limit") {
            o.limit = value.toDouble(&ok);
        } else if (a == "--load") {
            // An unknown word falls through to Both here; the test on the next line is what
            // rejects it.
            o.load = value == "quiet" ? Load::Quiet : value == "cpu" ? Load::Cpu : Load::Both;
            ok = value == "quiet" || value == "cpu" || value == "both";
        } else if (a == "--cpu-workers") {
            o.cpuWorkers = value.toInt(&ok);
        } else if (a == "--kill-after") {
            o.killAfter = value.toDouble(&ok);
        } else if (a == "--restart-pause") {
            o.restartPause = value.toDouble(&ok);
        } else if (a == "--max-stall-run") {
            o.maxStallRun = value.toInt(&ok);
        } else if (a == "--big-megabytes") {
            o.bigMegabytes = value.toInt(&ok);
        } else if (a == "--only") {
            o.only = splitList(value);
        } else if (a == "--markdown") {
            o.markdownPath = value.toStdString();
        } else if (a == "--timelines") {
            o.timelines = value.toDouble(&ok);
        } else if (a == "--programs") {
            o.programs = value.toStdString();
        } else if (a == "--keep-logs") {
            o.keepLogs = value.toStdString();
        } else if (a == "--window-logs") {
            o.windowLogs = value == "yes"  ? WindowLogs::Yes
                           : value == "no" ? WindowLogs::No
                                           : WindowLogs::Auto;
            ok = value == "yes" || value == "no" || value == "auto";
        } else {
            error = "unknown option " + a.toStdString();
            return false;
        }
        if (!ok) {
            error = "bad value for " + a.toStdString() + ": " + value.toStdString();
            return false;
        }
    }
    // Zero repeats are allowed and simply run no rounds of that sort, and zero workers stand for
    // one per processor. The limit has to be above zero, as a connect is called a stall once it
    // has taken longer. The stall run is not checked because zero or less switches the cutting
    // off.
    if (o.repeats < 0 || o.failureRepeats < 0 || o.limit <= 0 || o.gaps.empty() ||
        o.bigMegabytes <= 0 || o.killAfter < 0 || o.restartPause < 0 || o.cpuWorkers < 0) {
        error = "a count, a time or the gaps out of range";
        return false;
    }
    return true;
}

// The generator has a fixed seed, so each run writes the same bytes, and pseudo-random words
// hardly compress. A block is 131072 words of 8 bytes, which is 1048576 bytes. The loop ends early
// once the stream has failed, and the result then is false.
bool makeBigFile(const std::string& path, int megabytes) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(5);
    std::vector<uint64_t> block(1 << 17);  // 1 MB
    for (int i = 0; i < megabytes && out; ++i) {
        for (uint64_t& word : block) word = random();
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 8));
    }
    return bool(out);
}

// A window instance alone on a cable: does it say on standard error that it
// searches? Then it says "connected" too, and window pairs can be timed.
bool windowsLogTheirSearch(Run& run) {
    // `window` is declared after `attempt`, so it is destroyed first, before the attempt's
    // destructor removes the folder and the cable. A window that cannot be started counts as one
    // that says nothing.
    Attempt attempt(run, "window-log-probe", 0);
    const Pc pc = attempt.pc("window");
    Instance window;
    return attempt.start(window, Kind::Window, pc, "window.log") &&
           waitForLine(window, searchLine(Kind::Window), 10);
}

// sysconf gives -1 when it cannot tell; one processor is assumed then.
int processors() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? int(count) : 1;
}

// Joins whatever applies to the row with "; " and gives an empty string when nothing does. The
// stall limit is passed in because the row only knows that it was cut, not at which count.
std::string notesOf(const ScenarioFigures& row, int maxStallRun) {
    std::vector<std::string> notes;
    if (!row.skipped.empty()) notes.push_back(row.skipped);
    if (row.cut) notes.push_back("ended after " + std::to_string(maxStallRun) + " stalls in a row");
    if (row.notStaged > 0) {
        // The set leaves each reason once, in alphabetical order, while the number in front still
        // counts each attempt: three failures for two reasons read "3 not staged (a; b)".
        std::set<std::string> why(row.notStagedWhy.begin(), row.notStagedWhy.end());
        std::string text = std::to_string(row.notStaged) + " not staged (";
        // The text ends in the opening bracket only before the first reason, so that one gets no
        // separator.
        for (const std::string& reason : why) text += (text.back() == '(' ? "" : "; ") + reason;
        notes.push_back(text + ")");
    }
    if (row.researched > 0)
        notes.push_back("a copy searched again in " + std::to_string(row.researched));
    std::string text;
    for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
    return text;
}

// -1 is the table's mark for an unknown time and is printed as a dash; a 0 would read as a cable
// found at once.
double cableMedian(const std::vector<double>& seconds) {
    return seconds.empty() ? -1 : median(seconds);
}

// Gathers the single times of several rows, not their medians, so that a total's median and
// percentile are taken over the connects themselves and a row with more connects weighs more.
struct Pool {
    std::vector<double> seconds, cable;
    int stalls = 0;
    int researched = 0;
    void add(const ScenarioFigures& row) {
        seconds.insert(seconds.end(), row.seconds.begin(), row.seconds.end());
        cable.insert(cable.end(), row.cableSeconds.begin(), row.cableSeconds.end());
        stalls += row.stalls;
        researched += row.researched;
    }
    // The closing true marks the row as a total, which sets its title in bold. Skipped and
    // unstaged attempts are not carried into a total's notes.
    TableRow row(const std::string& title) const {
        return {title, connectFigures(seconds, stalls), cableMedian(cable),
                researched ? "a copy searched again in " + std::to_string(researched) : "", true};
    }
};

// The start pairs with a total after each pair, then the scenarios after a
// failure, the first connects of those, and everything.
std::vector<TableRow> tableRows(const std::vector<ScenarioFigures>& rows, int maxStallRun) {
    std::vector<TableRow> table;
    Pool all, group;
    std::string groupName;
    // Writes the total of the group that has just ended, unless it had neither a connect nor a
    // stall, and then empties the pool and the name for the next group. It does nothing harmful
    // before the first group, whose name is still empty.
    const auto closeGroup = [&] {
        if (!groupName.empty() && (!group.seconds.empty() || group.stalls > 0))
            table.push_back(group.row(groupName + ", all"));
        group = Pool();
        groupName.clear();
    };
    // Each ordinary row passes through here exactly once, which is what keeps the grand total from
    // counting a connect twice. The group's pool is filled by the caller, since rows without a
    // group have none.
    const auto plain = [&](const ScenarioFigures& row) {
        table.push_back({row.title, connectFigures(row.seconds, row.stalls),
                         cableMedian(row.cableSeconds), notesOf(row, maxStallRun), false});
        all.add(row);
    };
    // A total is written when the group's name changes, so the rows of one group have to stand
    // next to each other. Rows of groups A, A, B come out as A, A, "A, all", B, "B, all"; A, B, A
    // would give two totals for A.
    for (const ScenarioFigures& row : rows) {
        if (row.group.empty()) continue;
        if (row.group != groupName) closeGroup();
        groupName = row.group;
        plain(row);
        group.add(row);
    }
    // The last group has no following row to close it.
    closeGroup();
    for (const ScenarioFigures& row : rows)
        if (row.group.empty() && row.key != "setup") plain(row);
    // The "setup" row is held back by the loop above and written here, so that it stands right
    // before the grand total.
    for (const ScenarioFigures& row : rows)
        if (row.key == "setup") plain(row);
    table.push_back(all.row("all"));
    return table;
}

// Loads appear in the order they were run. One that has no rows yet, as after an early stop, is
// left out together with its heading.
std::string report(const Run& run) {
    std::ostringstream text;
    for (const std::string& load : run.loadsRun) {
        const auto rows = run.figures.find(load);
        if (rows == run.figures.end()) continue;
        const auto average = run.loadAverages.find(load);
        text << "\n#### " << load << "\n\n";
        if (average != run.loadAverages.end())
            text << "Load average " << average->second << ".\n\n";
        text << markdownTable(tableRows(rows->second, run.options.maxStallRun));
    }
    if (!run.stallNotes.empty()) {
        text << "\nStalls:\n\n";
        for (const std::string& note : run.stallNotes) text << "- " << note << "\n";
    }
    return text.str();
}

// The machine's load average over the last minute, which shows what else ran.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string minute;
    in >> minute;
    // Only the first field of the file is read; a question mark stands in when it cannot be.
    return minute.empty() ? "?" : minute;
}

// The key and the name have to be set before the first round: attempts build their names from the
// key, and the scenarios' rows are filed under the name. A false return means that a round ended
// the run early.
bool runLoad(Run& run, const std::string& key, const std::string& name) {
    run.loadKey = key;
    run.loadName = name;
    run.loadsRun.push_back(name);
    const std::string before = loadAverage();
    const Options& o = run.options;
    bool ok = true;
    // Each repetition runs one round of start pairs and then one of failures, so that both are
    // spread over the load's whole time. The shorter count just drops out: with 2 and 4 repeats,
    // repetitions 0 and 1 run both and 2 and 3 run failures only.
    for (int repetition = 0; ok && repetition < std::max(o.repeats, o.failureRepeats);
         ++repetition) {
        ok = (repetition >= o.repeats || startPairRound(run, repetition)) &&
             (repetition >= o.failureRepeats || failureRound(run, repetition));
    }
    // Stored after an early end too, so that the report of a stopped run still has it.
    run.loadAverages[name] = before + " at its start, " + loadAverage() + " at its end";
    return ok;
}

}  // namespace

// Exits with 0 after a complete run or --help, 1 when the run could not be prepared or was ended
// early, and 2 for bad arguments.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Run run;
    std::string error;
    const QStringList args = QCoreApplication::arguments();
    if (args.contains("--help")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!readOptions(args, run.options, error)) {
        std::fprintf(stderr, "connect_bench: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    const Options& o = run.options;
    // In place before the first instance is started, since the waiting loops end on a stop request
    // and the attempts then clear away their folders and cables.
    catchStopSignals();
    const Clock::time_point start = Clock::now();
    if (!run.cables.made() || !run.folders.made()) {
        std::fprintf(stderr, "connect_bench: cannot make the run's folders\n");
        return 1;
    }
    run.bigFile = run.folders.path("big.bin");
    if (!makeBigFile(run.bigFile, o.bigMegabytes)) {
        std::fprintf(stderr, "connect_bench: cannot write the big file\n");
        return 1;
    }
    // Settled before the first timed attempt, because awaitConnect waits for a window's
    // "connected" line only when this is true. Only Auto pays for the probe; Yes and No take the
    // user's word.
    run.windowLogs = o.windowLogs == WindowLogs::Yes ||
                     (o.windowLogs == WindowLogs::Auto && windowsLogTheirSearch(run));
    // A display that does not start is no reason to end the run. The optional is emptied again,
    // and an empty one is what later code takes as "no display".
    if (failuresNeedDisplay(run)) {
        run.display.emplace();
        if (!run.display->start(run.folders.path("xvfb.log"), error)) {
            std::printf("connect_bench: %s; the scenarios that work a window are left out\n",
                        error.c_str());
            run.display.reset();
        }
    }
    const int workers = o.cpuWorkers ? o.cpuWorkers : processors();
    // Both flags are true for Load::Both, so the two loads are run one after the other, the quiet
    // one first.
    const bool quiet = o.load != Load::Cpu, loaded = o.load != Load::Quiet;
    const int perLoad = startPairCells(run) * o.repeats + failureScenarios(run) * o.failureRepeats;
    std::printf(
        "connect_bench: %d start pairs x %d, %d scenarios after a failure x %d (each with a "
        "first connect of its own): about %d connects per load, %s; limit %.0f s\n"
        "window copies %s; X display %s\n\n",
        startPairCells(run), o.repeats, failureScenarios(run), o.failureRepeats, perLoad,
        quiet && loaded ? "quiet and loaded"
        : quiet         ? "quiet"
                        : "loaded",
        o.limit,
        run.windowLogs ? "say when they connect"
                       : "say nothing: window pairs timed by the serving copy",
        run.display ? run.display->name().c_str() : "none");
    // The run can take long; without the flush this heading would stay in the buffer when the
    // output goes to a file or a pipe.
    std::fflush(stdout);

    // A quiet load that was not asked for counts as done. One that ended early keeps the loaded
    // part from starting.
    bool ok = !quiet || runLoad(run, "quiet", "quiet");
    if (ok && loaded) {
        ProgramInstance stress;
        const std::string name = "under stress-ng --cpu " + std::to_string(workers);
        if (QStandardPaths::findExecutable("stress-ng").isEmpty() ||
            !stress.start("stress-ng", {"--cpu", QString::number(workers)}, {},
                          run.folders.path("stress-ng.log"), error)) {
            std::fprintf(stderr,
                         "connect_bench: stress-ng is needed (apt-get install stress-ng)\n");
            ok = false;
        } else {
            // Its workers busy on every processor before the first start.
            ok = pause(1) && stress.running() && runLoad(run, "loaded", name);
            // Reached whether the load ran through or not, so that the stress does not go on while
            // the report is made.
            stress.stop();
        }
    }
    if (!ok && stopRequested()) std::printf("\nconnect_bench: stopped\n");

    // Made after an early end as well, so the connects timed until then are not lost.
    const std::string table = report(run);
    std::printf("\n%s\n%d connects, %d stalls; the run took %.1f min\n", table.c_str(),
                run.connects, run.stalls, since(start) / 60);
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    if (!o.markdownPath.empty()) std::ofstream(o.markdownPath) << table;
    return ok ? 0 : 1;
}
