#include "app/ui/kit/splitter_bar.h"

#include <QMouseEvent>

namespace tandrel {

SplitterBar::SplitterBar(Qt::Orientation orientation, const QColor& colour, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {
    setAutoFillBackground(true);
    QPalette plain = palette();
    plain.setColor(QPalette::Window, colour);
    setPalette(plain);
    setCursor(orientation == Qt::Horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    m_dragging = event->button() == Qt::LeftButton;
    event->accept();
}

// The bar moves by the pointer's offset inside it, so that it follows the
// pointer.
void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint offset = event->position().toPoint();
    if (m_orientation == Qt::Horizontal) {
        move(x(), y() + offset.y());
    } else {
        move(x() + offset.x(), y());
    }
    raise();
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging) return;
    m_dragging = false;
    emit dropped();
}

}  // namespace tandrel
