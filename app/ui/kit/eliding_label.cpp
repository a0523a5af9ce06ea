/*
 * Keeps the whole text in QLabel and cuts it only while painting, so text() stays complete. The
 * tooltip depends on both the text and the width, hence it is worked out again in setFullText and
 * after a resize; callers change the text through setFullText, since setText alone leaves the
 * tooltip as it was.
 */
#include "app/ui/kit/eliding_label.h"

#include <QPainter>
#include <QStyle>

namespace tandrel {

ElidingLabel::ElidingLabel(int widthInChars, QWidget* parent)
    : QLabel(parent), m_widthInChars(widthInChars) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidingLabel::setFullText(const QString& text) {
    setText(text);
    updateToolTip();
}

// The tooltip tells the whole text only when the label cuts it.
void ElidingLabel::updateToolTip() {
    const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
    setToolTip(cut ? text() : QString());
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

// The width follows the character count, not the text: 40 characters of 7 pixels without margins
// ask for 280, however long the path is.
QSize ElidingLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    return {metrics.averageCharWidth() * m_widthInChars + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

// Four average characters suffice, so a layout may squeeze the label far below its hint.
QSize ElidingLabel::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 4, sizeHint().height()};
}

void ElidingLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

}  // namespace tandrel
