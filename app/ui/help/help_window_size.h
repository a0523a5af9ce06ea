#pragma once
// Where the help window goes and how big it is: as wide as its text (within
// a tenth and a half of the screen), as high as the wrapped text, with its
// top left at the pointer unless that would put part of it off the screen.

#include <functional>

#include <QPoint>
#include <QRect>

namespace tandrel {

// What the help text measures in the window's font, in pixels.
struct HelpTextMetrics {
    int textWidth = 0;    // the widest line, unwrapped
    int lineHeight = 0;   // one line of the text box
    int stripHeight = 0;  // the Close strip under the text box
    int margin = 0;       // room the box keeps round its text on each side, beyond the rule's
    // The number of lines the text box shows at a given width, after wrapping.
    std::function<int(int boxWidth)> linesAt;
};

struct HelpWindowPlace {
    QRect window;       // in screen coordinates
    int boxHeight = 0;  // the text box at the top; the strip fills the rest
};

// `screen` is the available area of the screen the pointer is on. The window
// is never higher than that area, so that its Close strip stays in sight.
HelpWindowPlace helpWindowPlace(const HelpTextMetrics& text, const QRect& screen,
                                const QPoint& pointer);

}  // namespace tandrel
