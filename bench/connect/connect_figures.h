#pragma once
// The figures of a set of connects: how many came, their median, 90th
// percentile and longest time, and how many stalled; and the Markdown table
// they are reported in, so that a run's table can go into the README as it
// stands.

#include <string>
#include <vector>

namespace tandrel::bench {

struct ConnectFigures {
    size_t connects = 0;  // that came within the limit
    double median = 0;    // seconds, over those; all 0 when none came
    double p90 = 0;
    double longest = 0;
    int stalls = 0;
};

// `seconds`: the connects that came; `stalls`: those that did not.
ConnectFigures connectFigures(std::vector<double> seconds, int stalls);

// The 90th percentile by nearest rank: the smallest value that at least 90%
// of the values do not exceed. 0 for none.
double percentile90(std::vector<double> values);

struct TableRow {
    std::string title;
    ConnectFigures figures;
    // The median time until both instances had found the cable, over the
    // connects that came; -1: unknown.
    double cableMedian = -1;
    std::string notes;
    bool total = false;  // a row over several scenarios, set in bold
};

// A Markdown table of `rows`, times in seconds with two decimals; a row
// without connects shows dashes for its times.
std::string markdownTable(const std::vector<TableRow>& rows);

}  // namespace tandrel::bench
