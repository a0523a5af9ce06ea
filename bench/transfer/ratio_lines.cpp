/*
 * Prints a summary line for a set of stretches and a table of their single ratios.
 */
#include "ratio_lines.h"

#include <cstdio>

namespace tandrel::bench {

void printRatios(const char* title, const StretchSummary& summary) {
    // With nothing kept there are no ratios to show, only how many stretches were tried.
    if (summary.kept == 0) {
        std::printf("  %s: no stretch kept of %zu, the bound never held\n", title, summary.total);
        return;
    }
    std::printf("  %s: median %.3f, overall %.3f (%.3f to %.3f), %zu of %zu stretches kept\n",
                title, summary.medianRatio, summary.totalRatio, summary.lowestRatio,
                summary.highestRatio, summary.kept, summary.total);
}

void printStretchRatios(const std::vector<Stretch>& stretches) {
    constexpr size_t PerLine = 10;
    for (size_t i = 0; i < stretches.size(); ++i) {
        // Each row opens with the number of its first stretch, counted from 1: 12 stretches give
        // rows 1 and 11.
        if (i % PerLine == 0) std::printf("    %3zu:", i + 1);
        std::printf(" %6.3f%c", stretches[i].ratio(), stretches[i].kept() ? ' ' : '*');
        // Ends full rows and a short last one, without a blank line when both coincide.
        if (i % PerLine == PerLine - 1 || i + 1 == stretches.size()) std::printf("\n");
    }
}

}  // namespace tandrel::bench
