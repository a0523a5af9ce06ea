/*
 * Fits a saved window rectangle to the screens in a fixed order: grow to the minimum, pick a
 * screen, shrink to it, then move inside it or centre on it. All of it works in pixels, so twips
 * must be converted before.
 */
#include "app/frame/window_place.h"

#include <algorithm>
#include <cmath>

namespace tandrel {
namespace {

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// The screen that holds most of `place`, or nullptr when none holds any.
const QRect* screenHolding(const QRect& place, const QList<QRect>& screens) {
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const qint64 area = overlap(place, screen);
        // Strictly greater, so a tie goes to the earlier screen and a mere touch does not count.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    return best;
}

int within(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

QRect usableWindowPlace(const QRect& saved, const QList<QRect>& screens) {
    QSize size = saved.size().expandedTo(MinimumWindowSize);
    if (screens.isEmpty()) return QRect(saved.topLeft(), size);
    const QRect* holder = screenHolding(QRect(saved.topLeft(), size), screens);
    const QRect& screen = holder ? *holder : screens.front();
    // Shrinking after growing lets the screen win over the minimum, and keeps the upper limits
    // passed to within from falling below the lower ones.
    size = size.boundedTo(screen.size());
    if (!holder) {
        const QPoint corner(screen.x() + (screen.width() - size.width()) / 2,
                            screen.y() + (screen.height() - size.height()) / 2);
        return QRect(corner, size);
    }
    // On a screen from 0 to 1920, a window 608 wide saved at 1800 moves to 1312.
    const int x = within(saved.x(), screen.x(), screen.x() + screen.width() - size.width());
    const int y = within(saved.y(), screen.y(), screen.y() + screen.height() - size.height());
    return QRect(QPoint(x, y), size);
}

double usableFraction(double value, double fallback) {
    return std::isfinite(value) && value > 0 && value < 1 ? value : fallback;
}

}  // namespace tandrel
