#pragma once
// The tip itself: per form a hidden white box `picTips` holding the label
// `lblTip` with a thin border and one line of text, drawn by the program
// over the form's other controls.

#include <functional>

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace tandrel {

// Shows `text` on `form` as one line between two blanks, cut with an
// ellipsis where the form is too narrow, at the corner `place` gives for the
// tip's size, in front of every other control.
void showTipBox(QWidget* form, const QString& text, const std::function<QPoint(QSize)>& place);

// Hides the form's tip; nothing when it has none.
void hideTipBox(QWidget* form);

// The form's tip while it shows, else null.
QWidget* shownTipBox(const QWidget* form);

}  // namespace tandrel
