#pragma once
// Where the main window may go: its saved place in twips (15 to the logical
// pixel) turned into pixels and kept usable, whatever the settings file says
// or whichever screens have gone since it was written.

#include <QList>
#include <QRect>
#include <QSize>

namespace tandrel {

inline constexpr int TwipsPerPixel = 15;
// Room for the menu, the two panes and the status bar.
inline constexpr QSize MinimumWindowSize{400, 300};

constexpr int pixelsFromTwips(int twips) {
    return twips / TwipsPerPixel;
}
constexpr int twipsFromPixels(int pixels) {
    return pixels * TwipsPerPixel;
}

// The saved place made usable on `screens` (their available areas, in
// pixels, the primary first): at least MinimumWindowSize and at most the
// screen; on the screen that holds most of it, moved inside that screen;
// centred on the primary screen when it lies on none. Without screens only
// the minimum size applies.
QRect usableWindowPlace(const QRect& saved, const QList<QRect>& screens);

// A splitter's fraction of the window: `fallback` unless strictly between 0
// and 1 (a pane of no size, or beyond the window, is a damaged value).
double usableFraction(double value, double fallback);

}  // namespace tandrel
