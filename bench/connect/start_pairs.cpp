/*
 * Walks a fixed table of instance pairs and measures one cell for each start order and gap of a
 * pair. A cell names its scenario, starts one instance, waits out the gap, starts the other and
 * hands both to the attempt, which awaits the connect. The count and the round go through the same
 * filters, so the count equals the cells of a round that runs to its end. A false from a cell
 * passes straight up and ends the round.
 */
#include "start_pairs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "stop_signals.h"

namespace tandrel::bench {
namespace {

struct StartPair {
    const char* key;
    const char* title;
    Kind first, second;
    const char* firstLabel;
    const char* secondLabel;
    // Read only for pairs of two different kinds; a symmetric pair has one order and gets no order
    // part in its key.
    const char* firstKey;  // of the start order in the scenario's key
    const char* secondKey;
};

const StartPair Pairs[] = {
    {"serve-client", "serve + tdclient", Kind::Serve, Kind::Client, "serving copy", "tdclient",
     "serve", "tdclient"},
    {"serve-window", "serve + window", Kind::Serve, Kind::Window, "serving copy", "window copy",
     "serve", "window"},
    {"window-window", "window + window", Kind::Window, Kind::Window, "window copy 1",
     "window copy 2", "", ""},
};

bool symmetric(const StartPair& pair) {
    return pair.first == pair.second;
}

// A window pair can be timed only when window instances say "connected".
bool measurable(const Run& run, const StartPair& pair) {
    return run.windowLogs || pair.first != Kind::Window || pair.second != Kind::Window;
}

// %g drops trailing zeros: 0.5 gives "0.5" and 2.0 gives "2".
std::string gapText(double gap) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", gap);
    return text;
}

// serve-client with order 1 and gap 0.5 becomes "serve-client.tdclient-first.gap-0.5";
// window-window with gap 2 becomes "window-window.gap-2".
std::string cellKey(const StartPair& pair, int order, double gap) {
    std::string key = pair.key;
    if (!symmetric(pair))
        key += std::string(".") + (order ? pair.secondKey : pair.firstKey) + "-first";
    return key + ".gap-" + gapText(gap);
}

std::string cellTitle(const StartPair& pair, int order, double gap) {
    std::string title = pair.title;
    if (!symmetric(pair))
        title += std::string(", ") + (order ? pair.secondLabel : pair.firstLabel) + " first";
    return title + ", gap " + gapText(gap) + " s";
}

bool measureCell(Run& run, const StartPair& pair, int order, double gap, int repetition) {
    const std::string key = cellKey(pair, order, gap);
    run.scenario(key, cellTitle(pair, order, gap), pair.title);
    Attempt attempt(run, key, repetition);
    const Pc one = attempt.pc("pc1"), two = attempt.pc("pc2");
    Instance a, b;
    a.label = pair.firstLabel;
    b.label = pair.secondLabel;
    const QStringList info{"info"};
    const auto start = [&](Instance& instance, Kind kind, const Pc& pc, const char* log) {
        return attempt.start(instance, kind, pc, log, kind == Kind::Client ? info : QStringList());
    };
    // Only the start order swaps. Instance a keeps the pair's first kind on pc1 and b the second
    // on pc2, while the log names follow the order of starting.
    Instance& first = order ? b : a;
    Instance& second = order ? a : b;
    if (!start(first, order ? pair.second : pair.first, order ? two : one, "first.log"))
        return false;
    // The gap runs from start to start, so time already spent since the first start is taken off:
    // 0.1 s gone of a 0.5 s gap leaves 0.4 s.
    if (!pause(gap - since(first.startedAt))) return false;
    if (!start(second, order ? pair.first : pair.second, order ? one : two, "second.log"))
        return false;
    // A connect that does not come about does not end the round here; only a stop request does.
    attempt.awaitConnect({&a, &b}, second.startedAt, key);
    return !stopRequested();
}

}  // namespace

// With three gaps and all pairs wanted and measurable, the two mixed pairs give 6 cells each and
// window-window 3, so 15.
int startPairCells(const Run& run) {
    int cells = 0;
    for (const StartPair& pair : Pairs)
        if (run.wanted(pair.key) && measurable(run, pair))
            cells += (symmetric(pair) ? 1 : 2) * int(run.options.gaps.size());
    return cells;
}

bool startPairRound(Run& run, int repetition) {
    for (const StartPair& pair : Pairs) {
        if (!run.wanted(pair.key)) continue;
        if (!measurable(run, pair)) {
            // The pair gets a single scenario under its bare key, with the reason, in place of one
            // for each order and gap.
            run.scenario(pair.key, std::string(pair.title) + ", every gap", pair.title).skipped =
                "not measured: window copies do not say on standard error that they connected";
            continue;
        }
        for (int order = 0; order < (symmetric(pair) ? 1 : 2); ++order)
            for (const double gap : run.options.gaps)
                if (!measureCell(run, pair, order, gap, repetition)) return false;
    }
    return true;
}

}  // namespace tandrel::bench
