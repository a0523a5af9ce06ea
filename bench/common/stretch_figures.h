#pragma once
// Work measured in stretches, each between two measurements of its bound
// taken by the same two processes on the same cable. This machine moves its
// virtual processors about, and the round trip of two processes changes
// several times over within seconds; a stretch counts only when the bound
// before and after it agree, since otherwise the processes moved meanwhile
// and no figure of the bound fits the work in between.

#include <cstddef>
#include <vector>

namespace tandrel::bench {

// Before and after agree when the larger is at most 10% above the smaller.
constexpr double BoundAgreement = 0.10;

struct Stretch {
    double bytes = 0;
    double seconds = 0;      // what the work took
    double boundBefore = 0;  // bytes per second the bound allows, just before the work
    double boundAfter = 0;   // and just after it

    bool kept() const;
    // Over the stretch: the mean of the two times per byte.
    double bound() const;
    double rate() const { return bytes / seconds; }
    double ratio() const { return rate() / bound(); }
};

struct StretchSummary {
    size_t total = 0;
    size_t kept = 0;
    // Over the kept stretches only; all 0 when none was kept.
    double medianRatio = 0;
    // The time their bytes take at the bound over the time they took.
    double totalRatio = 0;
    double lowestRatio = 0;
    double highestRatio = 0;
};

StretchSummary summarize(const std::vector<Stretch>& stretches);

// The median of a list; 0 for none.
double median(std::vector<double> values);

}  // namespace tandrel::bench
