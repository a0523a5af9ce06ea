#include "many_file_sessions.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_clock.h"
#include "bench_files.h"
#include "memory_figures.h"
#include "process_figures.h"
#include "ratio_lines.h"
#include "shown_window.h"
#include "stop_signals.h"
#include "stretch_clock.h"
#include "transfer_run.h"

namespace tandrel::bench {
namespace {

constexpr double Goal = 0.8;
constexpr uint64_t FileBytes = 1024;
// What a session may keep per file beyond the list items it adds, as a
// share of one list item: it is meant to keep nothing.
constexpr double KeptShare = 0.1;

bool makeSmallFiles(const std::string& folder, int count, std::vector<std::string>& names) {
    if (!makeFolder(folder)) return false;
    const std::string data(FileBytes, 'k');
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "small%05d.dat", i);
        const int fd = ::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const bool written = ::write(fd, data.data(), data.size()) == ssize_t(data.size());
        ::close(fd);
        if (!written) return false;
        names.emplace_back(name);
    }
    return true;
}

// The bound of a stretch: per file the existence query of a destination
// that does not exist and the send of the file (open, one block, close),
// for as many of the session's files as a stretch holds. The copies go to
// a folder of their own that grows as the session's destination does, each
// measurement's under names of its own.
class BareFiles {
  public:
    BareFiles(Run& run, const std::vector<std::string>& names, std::string source,
              std::string folder)
        : m_run(run), m_names(names), m_source(std::move(source)), m_folder(std::move(folder)) {}

    // Files a second, for the files from `from`; 0 when an exchange failed.
    double measure(double from) {
        const int count = std::min(m_run.options.stretchFiles, int(m_names.size()));
        const int first = std::min(int(from), int(m_names.size()) - count);
        const std::string prefix = m_folder + "\\" + std::to_string(m_measurements++) + "-";
        std::string error;
        const Clock::time_point start = Clock::now();
        for (int i = first; i < first + count; ++i) {
            const std::string& name = m_names[size_t(i)];
            if (!m_run.instance.askFileInfo(prefix + name) ||
                !m_run.instance.sendFile(m_source + "\\" + name, prefix + name, {}, error)) {
                std::fprintf(stderr, "transfer_bench: the bare exchanges failed at %s: %s\n",
                             name.c_str(), error.c_str());
                return 0;
            }
        }
        return count / since(start);
    }

  private:
    Run& m_run;
    const std::vector<std::string>& m_names;
    const std::string m_source;
    const std::string m_folder;
    int m_measurements = 0;
};

struct Route {
    const char* title;
    const char* source;       // the local folder of the files
    const char* destination;  // the session's remote folder
    const char* boundFolder;  // the remote folder of the bound's copies
    bool addsItems;           // the session adds a list item per file
};

void printSession(const Route& route, const StretchClock& clock,
                  const std::vector<MemorySample>& memory, int files, double seconds, double end,
                  long residentBefore, double itemBytes) {
    std::printf("%d files of 1 KB, %s, against the same exchanges bare every %.0f files:\n", files,
                route.title, clock.perStretch());
    const StretchSummary summary = summarize(clock.stretches());
    printRatios("session / bare", summary);
    printStretchRatios(clock.stretches());
    std::vector<double> bounds;
    for (const Stretch& s : clock.stretches()) bounds.push_back(s.bound());
    const double bound = median(bounds);
    const double own = seconds - clock.boundSeconds();
    const double whole = files / own / bound;
    std::printf(
        "  whole session without the bound's measurements: %.2f s, %.3f of the median "
        "bound (%.2f ms a file bare); before its first file %.2f s, after its last %.2f s\n",
        own, whole, 1e3 / bound, clock.toFirstProgress(), end);
    // The stretches leave out the session's start and end, the whole
    // session does not.
    std::printf("  goal at least %.1f: median of the stretches %s, whole session %s\n", Goal,
                summary.kept > 0 ? verdict(summary.medianRatio >= Goal) : "not measured",
                verdict(whole >= Goal));
    const double kept = bytesPerUnit(memory);
    const double allowed = ((route.addsItems ? 1 : 0) + KeptShare) * itemBytes;
    std::printf("  peak memory (VmHWM) %ld kB, %+ld kB over the %ld kB resident before it\n",
                peakKilobytes(getpid()), peakKilobytes(getpid()) - residentBefore, residentBefore);
    std::printf(
        "  heap kept over the session: %.0f bytes a file (a list item: %.0f bytes); goal "
        "at most %.0f: %s\n",
        kept, itemBytes, allowed, verdict(kept <= allowed));
}

// Runs one session between its stretches' bounds and prints its figures.
template <class Session>
bool measureSession(Run& run, const Route& route, const std::vector<std::string>& names,
                    double itemBytes, Session session) {
    BareFiles bare(run, names, route.source, route.boundFolder);
    // The heap in use at every stretch's end: not at the start, since what
    // the session makes once as it begins is no growth.
    std::vector<MemorySample> memory;
    StretchClock clock(std::min(run.options.stretchFiles, int(names.size())),
                       [&](double from) { return bare.measure(from); },
                       {[] { runPendingEvents(); },
                        {},
                        [&](double done) {
                            memory.push_back({done, heapBytes()});
                        }});
    runPendingEvents();
    const long before = residentKilobytes(getpid());
    resetPeak(getpid());
    std::string error;
    const Clock::time_point start = Clock::now();
    bool ok = clock.begin() && session(clock, error);
    const double seconds = since(start), end = clock.sinceLastProgress();
    if (ok && (clock.failed() || run.instance.filesHandled() != int(names.size()))) {
        error = clock.failed() ? "the bound could not be measured" : "not every file was handled";
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "transfer_bench: the session %s failed: %s\n", route.title,
                     error.c_str());
        return false;
    }
    printSession(route, clock, memory, int(names.size()), seconds, end, before, itemBytes);
    return !stopRequested();
}

}  // namespace

bool manyFileSessions(Run& run) {
    const Route quiet{"quiet session", "C:\\Small", "C:\\Quiet", "C:\\QuietBound", false};
    const Route windows{"through the windows", "C:\\Listed", "C:\\Window", "C:\\WindowBound", true};
    std::vector<std::string> quietNames, windowNames;
    bool made =
        makeSmallFiles(run.window.native(quiet.source), run.options.files, quietNames) &&
        makeSmallFiles(run.window.native(windows.source), run.options.windowFiles, windowNames);
    for (const Route& route : {quiet, windows})
        made = made && makeFolder(run.server.native(route.destination)) &&
               makeFolder(run.server.native(route.boundFolder));
    if (!made) {
        std::fprintf(stderr, "transfer_bench: cannot make the small files\n");
        return false;
    }
    // What a list item costs: the local list filled with the session's files.
    run.instance.fillList(Pane::Local, "C:\\");
    runPendingEvents();
    const double empty = heapBytes();
    const long rows = run.instance.fillList(Pane::Local, windows.source);
    runPendingEvents();
    if (rows != long(windowNames.size())) {
        std::fprintf(stderr, "transfer_bench: the local list holds %ld of %zu files\n", rows,
                     windowNames.size());
        return false;
    }
    const double itemBytes = (heapBytes() - empty) / double(rows);

    const bool quietOk = measureSession(
        run, quiet, quietNames, itemBytes, [&](StretchClock& clock, std::string& error) {
            return run.instance.sendQuietly(
                quiet.source, quiet.destination, quietNames, FileBytes,
                [&] { clock.progress(run.instance.filesHandled()); }, error);
        });
    if (!quietOk) return false;
    if (run.instance.fillList(Pane::Remote, windows.destination) != 0 ||
        run.instance.selectAll(Pane::Local) != int(windowNames.size())) {
        std::fprintf(stderr, "transfer_bench: the lists for the session are not as expected\n");
        return false;
    }
    return measureSession(run, windows, windowNames, itemBytes,
                          [&](StretchClock& clock, std::string& error) {
                              return run.instance.sendSelected(
                                  Pane::Local, "transfer_session.png",
                                  [&] { clock.progress(run.instance.filesHandled()); }, error);
                          });
}

}  // namespace tandrel::bench
