#include "app/ui/transfer/progress_bar.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "app/transfer/transfer_texts.h"

namespace tandrel {
namespace {

const QColor BarCyan(0, 255, 255);
// A line of the font and a little room above and below, as the label had.
constexpr int Room = 8;

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
}

void ProgressBar::setProgress(int64_t done, int64_t total) {
    if (done == m_done && total == m_total) return;
    m_done = done;
    m_total = total;
    update();
}

// The steps are those of the run of "l" the bar once was, so that it moves
// on at the same bytes as before in every font.
int ProgressBar::filledWidth() const {
    const int inside = contentsRect().width();
    const qreal letter = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('l'));
    if (inside <= 0 || letter <= 0) return 0;
    const int fit = static_cast<int>(std::lround(inside / letter));
    const auto filled = progressBarText(fit, m_done, m_total).size();
    return fit > 0 ? static_cast<int>(std::lround(double(inside) * double(filled) / fit)) : 0;
}

QSize ProgressBar::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 40, fontMetrics().height() + Room};
}

QSize ProgressBar::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void ProgressBar::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // The empty part is the white of a field, so that the box reads as an
    // empty bar rather than as a frame round nothing.
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.fillRect(inside, palette().color(QPalette::Base));
    QRect bar = inside;
    bar.setWidth(std::min(filledWidth(), inside.width()));
    if (bar.width() > 0) painter.fillRect(bar, BarCyan);
}

}  // namespace tandrel
