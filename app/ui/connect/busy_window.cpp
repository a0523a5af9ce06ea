#include "app/ui/connect/busy_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/sentence_texts.h"

namespace tandrel {

BusyWindow::BusyWindow(AppState& state, QWidget* main)
    : QWidget(main, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_main(main) {
    setObjectName(QStringLiteral("Busy"));
    setWindowTitle(busyTitle(state));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* picture = new QLabel(frame);
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    picture->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(picture);
    for (int index : {0, 1}) {
        const QString name = QStringLiteral("lbl(%1)").arg(index);
        auto* label = new QLabel(GetText(state, "Busy", name.toStdString()), frame);
        label->setObjectName(name);
        QFont big = label->font();
        big.setPointSizeF(13.5);
        big.setBold(true);
        label->setFont(big);
        label->setAlignment(Qt::AlignCenter);
        inner->addWidget(label);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    adjustSize();
    m_unload = new QTimer(this);
    m_unload->setObjectName(QStringLiteral("tmrUnload"));
    m_unload->setSingleShot(true);
    m_unload->setInterval(1000);
    connect(m_unload, &QTimer::timeout, this, &QWidget::hide);
    connect(&state.views, &ViewState::peerAtWork, this, &BusyWindow::orderServed);
}

void BusyWindow::orderServed() {
    m_unload->start();
    if (isVisible()) return;
    if (m_main) move(m_main->geometry().center() - rect().center());
    show();
    repaint();
}

}  // namespace tandrel
