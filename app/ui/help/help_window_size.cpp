#include "app/ui/help/help_window_size.h"

#include <algorithm>

#include "app/frame/window_place.h"

namespace tandrel {
namespace {

// Room beside the text for the scroll bar and the box's edges, and above and
// below it for the edges.
constexpr int ExtraWidthTwips = 345;
constexpr int ExtraHeightTwips = 60;

// The start that keeps `length` within [first, first + room).
int keepInside(int start, int length, int first, int room) {
    if (start + length > first + room) start = first + room - length;
    return std::max(start, first);
}

}  // namespace

HelpWindowPlace helpWindowPlace(const HelpTextMetrics& text, const QRect& screen,
                                const QPoint& pointer) {
    const int width =
        std::clamp(text.textWidth + pixelsFromTwips(ExtraWidthTwips) + 2 * text.margin,
                   screen.width() / 10, std::max(screen.width() / 2, 1));
    const int lines = text.linesAt ? text.linesAt(width) : 1;
    const int least = pixelsFromTwips(ExtraHeightTwips);
    const int most = std::max(screen.height() - text.stripHeight, least);
    HelpWindowPlace place;
    place.boxHeight = std::clamp(text.lineHeight * lines + least + 2 * text.margin, least, most);
    const int height = place.boxHeight + text.stripHeight;
    place.window =
        QRect(keepInside(pointer.x(), width, screen.x(), screen.width()),
              keepInside(pointer.y(), height, screen.y(), screen.height()), width, height);
    return place;
}

}  // namespace tandrel
