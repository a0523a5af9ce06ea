/*
 * A cyan panel with a text and two buttons, laid over a window while work goes on. showOn makes it
 * a child of that window and takeOff detaches it, so one panel can serve several windows in turn.
 * The buttons report through the shared AppState: one requests a stop and closes the transfer
 * file, the other sets ContinueRequested.
 */
#include "app/ui/kit/slow_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/transfer_file.h"

namespace tandrel {
namespace {

// Twips are 15 to the pixel at 96 dots per inch.
constexpr int pixels(int twips) {
    return twips / 15;
}
// The divisions leave no remainder: 217 by 89 pixels, and 24 above the middle.
constexpr int PanelWidth = pixels(3255);
constexpr int PanelHeight = pixels(1335);
constexpr int AboveMiddle = pixels(360);

}  // namespace

SlowPanel::SlowPanel(AppState& state) : m_state(state) {
    setObjectName(QStringLiteral("picSlow"));
    setFrameShape(QFrame::Box);
    // A child widget does not fill its background by default; without this the cyan would not be
    // painted.
    setAutoFillBackground(true);
    QPalette cyan = palette();
    cyan.setColor(QPalette::Window, Qt::cyan);
    cyan.setColor(QPalette::WindowText, Qt::black);
    setPalette(cyan);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblStopProcess"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_continue = new QPushButton(this);
    m_continue->setObjectName(QStringLiteral("cmdContinue"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_stop);
    buttons->addWidget(m_continue);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    applyTexts();
    connect(m_stop, &QPushButton::clicked, this, &SlowPanel::stop);
    connect(m_continue, &QPushButton::clicked, this, &SlowPanel::carryOn);
    hide();
}

void SlowPanel::applyTexts() {
    m_text->setText(GetText(m_state, "Text", "Stop Process"));
    m_stop->setText(GetText(m_state, "Buttons", "Stop"));
    m_continue->setText(GetText(m_state, "Buttons", "Continue"));
}

void SlowPanel::showOn(QWidget* window) {
    if (!window) return;
    // setParent hides the widget, so show() has to come after it.
    setParent(window);
    // The designed size, or what the text needs in a larger font.
    const QSize wanted = sizeHint().expandedTo(QSize(PanelWidth, PanelHeight));
    resize(wanted);
    // In a window of 600 by 400 the panel of 217 by 89 lands at 191, 131: half of 311 is 155, less
    // 24.
    move((window->width() - width()) / 2, (window->height() - height()) / 2 - AboveMiddle);
    show();
    raise();
    m_stop->setFocus();
}

// A child is deleted with its parent, so the panel has to be taken off before the window is
// destroyed.
void SlowPanel::takeOff() {
    hide();
    setParent(nullptr);
}

void SlowPanel::stop() {
    // The request already stands when the transfer file is closed.
    m_state.work.requestStop();
    CloseTransferFile(m_state);
}

// Only sets the flag; the panel stays visible until takeOff.
void SlowPanel::carryOn() {
    m_state.ContinueRequested = true;
}

}  // namespace tandrel
