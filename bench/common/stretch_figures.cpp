/*
 * Judges and sums up measured stretches: summarize() drops those whose two bounds disagree and
 * works out its ratios from the rest. Bounds are averaged as times per byte, since times add up
 * and speeds do not.
 */
#include "stretch_figures.h"

#include <algorithm>

namespace tandrel::bench {

bool Stretch::kept() const {
    // A zero here would also divide by zero in bound() or rate().
    if (boundBefore <= 0 || boundAfter <= 0 || seconds <= 0) return false;
    const auto [low, high] = std::minmax(boundBefore, boundAfter);
    return high <= low * (1 + BoundAgreement);
}

double Stretch::bound() const {
    return 2 / (1 / boundBefore + 1 / boundAfter);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

StretchSummary summarize(const std::vector<Stretch>& stretches) {
    StretchSummary summary;
    summary.total = stretches.size();
    std::vector<double> ratios;
    double boundSeconds = 0, seconds = 0;
    for (const Stretch& s : stretches) {
        if (!s.kept()) continue;
        ratios.push_back(s.ratio());
        boundSeconds += s.bytes / s.bound();
        seconds += s.seconds;
    }
    summary.kept = ratios.size();
    // Leaves the ratios at 0 rather than dividing 0 by 0.
    if (ratios.empty()) return summary;
    summary.medianRatio = median(ratios);
    // Weighs long stretches more than short ones, unlike the median.
    summary.totalRatio = boundSeconds / seconds;
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    summary.lowestRatio = *low;
    summary.highestRatio = *high;
    return summary;
}

}  // namespace tandrel::bench
