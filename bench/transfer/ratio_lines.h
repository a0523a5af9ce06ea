#pragma once
// The lines that show a part's stretches against their bound.

#include <vector>

#include "stretch_figures.h"

namespace tandrel::bench {

// The ratios over the kept stretches, one line.
void printRatios(const char* title, const StretchSummary& summary);
// Every stretch's ratio in the work's order, marked "*" when not kept: a
// cost that grows or shrinks as the work goes shows as a trend.
void printStretchRatios(const std::vector<Stretch>& stretches);

}  // namespace tandrel::bench
