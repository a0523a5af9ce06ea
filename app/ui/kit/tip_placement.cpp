#include "app/ui/kit/tip_placement.h"

#include <algorithm>

#include "app/frame/window_place.h"

namespace tandrel {

QPoint tipPosition(const TipPlace& place) {
    const QPoint offset = place.containerOffset + place.shift;
    const QRect& control = place.control;
    int left = control.left() + offset.x() + control.width() / 2 - place.tip.width() / 2;
    left = std::max(left, 0);
    if (left > place.formWidth - place.tip.width())
        left = place.formWidth - place.tip.width() - pixelsFromTwips(TipEdgeTwips);
    // A form too narrow for its tip, and a control at the form's top: the
    // tip still starts on the form.
    const int top = control.top() + offset.y() - place.tip.height();
    return {std::max(left, 0), std::max(top, 0)};
}

int widestTip(int formWidth) {
    return std::max(formWidth - 2 * pixelsFromTwips(TipEdgeTwips), 0);
}

}  // namespace tandrel
