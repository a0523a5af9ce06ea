#include "app/ui/help/about_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace tandrel {
namespace {

const QColor Case{226, 220, 200};
const QColor CaseEdge{120, 112, 96};
const QColor Screen{40, 96, 168};
const QColor ScreenGlow{120, 176, 232};
const QColor Cable{48, 48, 48};
const QColor Plug{200, 160, 40};

// One PC in the box `unit`: the monitor on the system unit, a keyboard in
// front.
void drawPc(QPainter& painter, const QRectF& unit) {
    const qreal w = unit.width();
    const qreal h = unit.height();
    painter.setPen(QPen(CaseEdge, 1));
    // The system unit, with a drive slot and a lamp.
    const QRectF box(unit.left(), unit.top() + h * 0.58, w, h * 0.22);
    painter.setBrush(Case);
    painter.drawRect(box);
    painter.setBrush(CaseEdge);
    painter.drawRect(QRectF(box.left() + w * 0.12, box.center().y() - 1, w * 0.3, 2));
    painter.setBrush(QColor(80, 200, 80));
    painter.drawEllipse(QPointF(box.right() - w * 0.12, box.center().y()), 1.5, 1.5);
    // The monitor and its screen.
    const QRectF monitor(unit.left() + w * 0.12, unit.top(), w * 0.76, h * 0.52);
    painter.setBrush(Case);
    painter.drawRoundedRect(monitor, 2, 2);
    const QRectF screen = monitor.adjusted(w * 0.07, w * 0.07, -w * 0.07, -w * 0.07);
    painter.setBrush(Screen);
    painter.drawRect(screen);
    painter.setPen(QPen(ScreenGlow, 1.5));
    for (int line = 1; line <= 3; ++line) {
        const qreal y = screen.top() + screen.height() * line / 4.0;
        painter.drawLine(QPointF(screen.left() + 3, y),
                         QPointF(screen.left() + screen.width() * (0.9 - line * 0.15), y));
    }
    painter.setPen(QPen(CaseEdge, 1));
    painter.setBrush(Case);
    painter.drawRect(QRectF(monitor.center().x() - w * 0.1, monitor.bottom(), w * 0.2,
                            box.top() - monitor.bottom()));
    // The keyboard.
    painter.drawRect(QRectF(unit.left() + w * 0.05, unit.top() + h * 0.86, w * 0.9, h * 0.12));
}

}  // namespace

QPixmap linkedPcsPicture(QSize size, qreal ratio) {
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal pcWidth = w * 0.36;
    const QRectF left(0.5, h * 0.08, pcWidth, h * 0.84);
    const QRectF right(w - pcWidth - 0.5, h * 0.08, pcWidth, h * 0.84);
    // The cable leaves each system unit at its side and sags between them.
    const qreal plugY = left.top() + left.height() * 0.69;
    const QPointF from(left.right() + 3, plugY);
    const QPointF to(right.left() - 3, plugY);
    QPainterPath cable(from);
    cable.cubicTo(from + QPointF(w * 0.12, h * 0.3), to + QPointF(-w * 0.12, h * 0.3), to);
    painter.setPen(QPen(Cable, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cable);
    drawPc(painter, left);
    drawPc(painter, right);
    painter.setPen(QPen(CaseEdge, 1));
    painter.setBrush(Plug);
    painter.drawRect(QRectF(left.right(), plugY - 3, 5, 6));
    painter.drawRect(QRectF(right.left() - 5, plugY - 3, 5, 6));
    return picture;
}

}  // namespace tandrel
