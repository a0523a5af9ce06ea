#pragma once
// Where the panes of the main window go: the rows follow the horizontal bar
// and the window's height, the columns the vertical bar and the window's
// width, and the bars stay within their clamps when dropped. Positions are
// logical pixels of the panes' area (below the menu bar), 15 twips to the
// pixel.

#include <QRect>
#include <QSize>

#include "app/frame/window_place.h"

namespace tandrel {

namespace pane {
constexpr int Margin = pixelsFromTwips(30);  // the trees' left, the labels' top
constexpr int BarHeight = pixelsFromTwips(45);
constexpr int BarWidth = pixelsFromTwips(60);  // also the gap between trees and lists
constexpr int VerticalBarTop = pixelsFromTwips(15);
constexpr int BarLeast = pixelsFromTwips(1800);
constexpr int RoomBelowBar = pixelsFromTwips(2100);
constexpr int RoomRightOfBar = pixelsFromTwips(1400);
constexpr int LabelToPath = pixelsFromTwips(60);
constexpr int LabelPathDrop = pixelsFromTwips(30);
}  // namespace pane

// What the arrangement reads.
struct PaneMeasures {
    QSize area;    // the panes' area: the window's client below the menu bar, above the status bar
    QSize window;  // the whole window with its frame
    int localLabelTop = pane::Margin;
    int localLabelHeight = 0;
    int remoteLabelHeight = 0;
    int barTop = 0;   // picHorizontal
    int barLeft = 0;  // picVertical
};

// What it places. A step whose size comes out negative (a window too
// small) leaves that size as it was; the other steps still run.
struct PaneGeometry {
    QRect tvLocal, lvLocal, tvRemote, lvRemote;
    QRect picHorizontal, picVertical;
    int lblRemoteTop = 0;
    int lblLocalPathTop = 0;
    int lblRemotePathTop = 0;
};

// ArrangeRows: everything that depends on the horizontal bar and the height.
void arrangeRows(const PaneMeasures& measures, PaneGeometry& geometry);
// ArrangeColumns: everything that depends on the vertical bar and the width.
void arrangeColumns(const PaneMeasures& measures, PaneGeometry& geometry);

// Where a dropped bar ends up: the horizontal one not above 1800 twips and
// not below the window's height less 2100; the vertical one not left of
// 1800 twips and not right of the window's width less 1400.
int clampHorizontalBar(int top, int windowHeight);
int clampVerticalBar(int left, int windowWidth);

}  // namespace tandrel
