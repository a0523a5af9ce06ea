#pragma once
// Where a tip stands on its form: centred above its control, kept inside the
// form. All in the form's pixels.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tandrel {

// The room a tip keeps from the form's right edge when it would reach it.
inline constexpr int TipEdgeTwips = 120;

struct TipPlace {
    QRect control;           // the control in its container
    QPoint containerOffset;  // the container's place on the form; (0, 0) on the form itself
    QPoint shift;            // the control's own shift of its tip
    QSize tip;
    int formWidth = 0;
};

// The tip's top left corner on the form.
QPoint tipPosition(const TipPlace& place);

// The widest tip that still fits on a form of `formWidth`, its edge room
// left on both sides.
int widestTip(int formWidth);

}  // namespace tandrel
