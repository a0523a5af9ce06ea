#include "app/ui/help/help_window.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

namespace tandrel {
namespace {

const QColor HelpYellow(255, 255, 192);
// Room between the text and the box's edges, on every side: a share of a
// line, so that it grows with the font. The twips the size rule adds hold
// the scroll bar and one pixel of it; the rest is asked for as the text's
// own room.
constexpr qreal MarginOfALine = 0.4;
constexpr int RoomInTheRule = 1;

int textMargin(const QFont& font) {
    return std::max(RoomInTheRule, qRound(QFontMetricsF(font).lineSpacing() * MarginOfALine));
}

}  // namespace

HelpWindow::HelpWindow(const QString& text, const QString& closeText, QWidget* parent,
                       Qt::WindowFlags extraFlags)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | extraFlags),
      m_text(new QPlainTextEdit(this)),
      m_close(new QLabel(closeText, this)),
      m_blink(new QTimer(this)),
      m_hideCaret(new QTimer(this)) {
    setObjectName(QStringLiteral("Details"));
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, HelpYellow);
    yellow.setColor(QPalette::Base, HelpYellow);
    setPalette(yellow);
    setAutoFillBackground(true);

    m_text->setObjectName(QStringLiteral("txt"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar in the style's own colours, so that it shows on the yellow.
    m_text->verticalScrollBar()->setPalette(style()->standardPalette());
    m_text->document()->setDocumentMargin(textMargin(m_text->document()->defaultFont()));
    m_text->setPlainText(text);
    m_text->viewport()->setCursor(Qt::ArrowCursor);
    m_text->viewport()->installEventFilter(this);
    m_text->installEventFilter(this);

    m_close->setObjectName(QStringLiteral("lblClose"));
    m_close->setAlignment(Qt::AlignCenter);
    m_close->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_close->setAutoFillBackground(true);
    QFont bold = m_close->font();
    bold.setBold(true);
    m_close->setFont(bold);
    m_close->installEventFilter(this);

    setStripColour(Qt::black);

    m_blink->setObjectName(QStringLiteral("tmrBlink"));
    connect(m_blink, &QTimer::timeout, this, &HelpWindow::blink);
    m_blink->start(2000);
    m_hideCaret->setObjectName(QStringLiteral("tmrHideCaret"));
    connect(m_hideCaret, &QTimer::timeout, this, [this] {
        hideCaret();
        m_hideCaret->stop();
    });
    m_hideCaret->start(50);
}

HelpTextMetrics HelpWindow::metrics() const {
    const QFont font = m_text->document()->defaultFont();
    const QFontMetrics measure(font);
    HelpTextMetrics metrics;
    for (const QString& line : m_text->toPlainText().split(QLatin1Char('\n')))
        metrics.textWidth = std::max(metrics.textWidth, measure.horizontalAdvance(line));
    metrics.lineHeight = qCeil(QFontMetricsF(font).lineSpacing());
    metrics.stripHeight = m_close->sizeHint().height();
    metrics.margin = qRound(m_text->document()->documentMargin()) - RoomInTheRule;
    metrics.linesAt = [this](int boxWidth) { return linesAt(boxWidth); };
    return metrics;
}

// The lines the text box shows at that width: its text wrapped as the box
// wraps it, beside the scroll bar and within the margins.
int HelpWindow::linesAt(int boxWidth) const {
    const QTextDocument* document = m_text->document();
    const int scrollBar = m_text->verticalScrollBar()->sizeHint().width();
    const qreal width = std::max(1, boxWidth - 2 * m_text->frameWidth() - scrollBar -
                                        2 * qRound(document->documentMargin()));
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), document->defaultFont());
        layout.setTextOption(document->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return std::max(lines, 1);
}

void HelpWindow::applyPlace(const HelpWindowPlace& place) {
    const int width = place.window.width();
    m_text->setGeometry(0, 0, width, place.boxHeight);
    m_close->setGeometry(0, place.boxHeight, width, place.window.height() - place.boxHeight);
    setFixedSize(place.window.size());
    move(place.window.topLeft());
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    accept();
}

void HelpWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    accept();
}

// The text box takes keys and presses before the window sees them. Presses
// on its scroll bar are left to the scroll bar.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == m_text) {
        accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_text->viewport()) {
            closeSoon();
            return true;
        }
        if (watched == m_close) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// tmrBlink: in front, the strip's text a little darker or lighter, and the
// pending close once a press in the text asked for it.
void HelpWindow::blink() {
    raise();
    activateWindow();
    m_darkStrip = !m_darkStrip;
    setStripColour(m_darkStrip ? Qt::darkGray : Qt::black);
    hideCaret();
    if (m_unload) accept();
}

void HelpWindow::setStripColour(const QColor& colour) {
    QPalette strip = m_close->palette();
    strip.setColor(QPalette::WindowText, colour);
    m_close->setPalette(strip);
}

void HelpWindow::hideCaret() {
    m_text->setCursorWidth(0);
}

// A press in the text closes the window a tenth of a second later.
void HelpWindow::closeSoon() {
    m_unload = true;
    m_blink->start(100);
}

}  // namespace tandrel
