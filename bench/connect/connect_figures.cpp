/*
 * Turns a list of connect times into the figures of one table row and lays such rows out as
 * Markdown. Stalls are only counted and have no part in the times. An empty list leaves the times
 * at 0, and the table shows dashes for them.
 */
#include "connect_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "stretch_figures.h"

namespace tandrel::bench {
namespace {

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string bold(const std::string& text, bool on) {
    return on ? "**" + text + "**" : text;
}

}  // namespace

double percentile90(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The rank counts from 1. For 4 values 0.9 * 4 is 3.6, so the rank is 4 and the index 3, the
    // largest value.
    const auto rank = static_cast<size_t>(std::ceil(0.9 * double(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

ConnectFigures connectFigures(std::vector<double> seconds, int stalls) {
    ConnectFigures figures;
    figures.connects = seconds.size();
    figures.stalls = stalls;
    // Returns before max_element, whose result on an empty range must not be dereferenced.
    if (seconds.empty()) return figures;
    figures.median = median(seconds);
    figures.p90 = percentile90(seconds);
    figures.longest = *std::max_element(seconds.begin(), seconds.end());
    return figures;
}

std::string markdownTable(const std::vector<TableRow>& rows) {
    std::string table =
        "| scenario | connects | median s | p90 s | max s | stalls | cable found, median s | notes "
        "|\n"
        "|---|--:|--:|--:|--:|--:|--:|---|\n";
    for (const TableRow& row : rows) {
        const ConnectFigures& f = row.figures;
        const bool any = f.connects > 0;
        const std::string cells[] = {
            bold(row.title, row.total),
            std::to_string(f.connects),
            any ? seconds(f.median) : "-",
            any ? seconds(f.p90) : "-",
            any ? seconds(f.longest) : "-",
            bold(std::to_string(f.stalls), f.stalls > 0),
            row.cableMedian >= 0 ? seconds(row.cableMedian) : "-",
            row.notes,
        };
        table += "|";
        for (const std::string& cell : cells) table += " " + cell + " |";
        table += "\n";
    }
    return table;
}

}  // namespace tandrel::bench
