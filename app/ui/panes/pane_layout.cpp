#include "app/ui/panes/pane_layout.h"

namespace tandrel {
namespace {

void placeVertically(QRect& rect, int top, int height) {
    rect.moveTop(top);
    if (height >= 0) rect.setHeight(height);
}

void placeHorizontally(QRect& rect, int left, int width) {
    rect.moveLeft(left);
    if (width >= 0) rect.setWidth(width);
}

}  // namespace

void arrangeRows(const PaneMeasures& m, PaneGeometry& g) {
    placeVertically(g.picVertical, pane::VerticalBarTop, m.area.height() - pane::VerticalBarTop);
    placeVertically(g.picHorizontal, m.barTop, pane::BarHeight);

    const int localTop = m.localLabelTop + m.localLabelHeight;
    placeVertically(g.tvLocal, localTop, m.barTop - localTop);

    g.lblRemoteTop = m.barTop + pane::BarHeight;
    g.lblRemotePathTop = g.lblRemoteTop + pane::LabelPathDrop;
    g.lblLocalPathTop = m.localLabelTop + pane::LabelPathDrop;

    const int remoteTop = g.lblRemoteTop + m.remoteLabelHeight;
    placeVertically(g.tvRemote, remoteTop, m.area.height() - remoteTop);

    placeVertically(g.lvLocal, g.tvLocal.top(), m.barTop - g.tvLocal.top());
    placeVertically(g.lvRemote, g.tvRemote.top(), g.tvRemote.height());
}

void arrangeColumns(const PaneMeasures& m, PaneGeometry& g) {
    placeHorizontally(g.picHorizontal, 0, m.window.width() - pixelsFromTwips(40));
    placeHorizontally(g.picVertical, m.barLeft, pane::BarWidth);

    const int treeWidth = m.barLeft - pane::Margin;
    placeHorizontally(g.tvLocal, pane::Margin, treeWidth);
    placeHorizontally(g.tvRemote, pane::Margin, treeWidth);

    const int listLeft = m.barLeft + pane::BarWidth;
    placeHorizontally(g.lvLocal, listLeft, m.area.width() - listLeft);
    placeHorizontally(g.lvRemote, g.lvLocal.left(), g.lvLocal.width());
}

int clampHorizontalBar(int top, int windowHeight) {
    if (top < pane::BarLeast) top = pane::BarLeast;
    if (top > windowHeight - pane::RoomBelowBar) top = windowHeight - pane::RoomBelowBar;
    return top;
}

int clampVerticalBar(int left, int windowWidth) {
    if (left < pane::BarLeast) left = pane::BarLeast;
    if (left > windowWidth - pane::RoomRightOfBar) left = windowWidth - pane::RoomRightOfBar;
    return left;
}

}  // namespace tandrel
