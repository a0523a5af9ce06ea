#include "app/ui/help/about_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/text_templates.h"
#include "app/frame/window_place.h"
#include "app/ui/help/about_picture.h"

namespace tandrel {
namespace {

constexpr int Margin = 8;
constexpr int Gap = 12;  // between the picture and the texts
constexpr int LineGap = 3;
constexpr QSize PictureSize{120, 84};
// How far below the top of the local tree the window stands.
constexpr int BelowTreeTwips = 90;

// The title half as large again as the system's font, whatever its size
// or the screen's scale: 13.5 points over the usual 9.
constexpr qreal TitleScale = 1.5;

const QLatin1String ProductTitle("Tandrel for Linux");
QString rightsLine() {
    return QStringLiteral("\u00a9 2026 The Tandrel developers. All rights reserved.");
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(AppState& state, QWidget* main, QAction* menuItem)
    : QWidget(main, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::WindowDoesNotAcceptFocus),
      m_state(state),
      m_main(main),
      m_item(menuItem) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(ProductTitle);
    // A splash must not take the keyboard from the main window, nor end the
    // program when it is the last window to close.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    if (m_item) m_item->setCheckable(true);

    m_title = addLabel(this, QStringLiteral("lbl(0)"), ProductTitle);
    m_version = addLabel(this, QStringLiteral("lbl(1)"),
                         QStringLiteral("Version ") + QLatin1String(AppState::ProgramVersion));
    m_rights = addLabel(this, QStringLiteral("lbl(2)"), rightsLine());
    m_picture = addLabel(this, QStringLiteral("pic"));
    m_click = addLabel(this, QStringLiteral("lblClick"));
    m_click->setAlignment(Qt::AlignCenter);
    QPalette grey = m_click->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
    m_click->setPalette(grey);

    m_close = new QTimer(this);
    m_close->setObjectName(QStringLiteral("tmrClose"));
    m_close->setSingleShot(true);
    m_close->setInterval(SplashMs);
    connect(m_close, &QTimer::timeout, this, &AboutWindow::splashTimeUp);
}

void AboutWindow::openFromMenu() {
    // Choosing the item flips its mark; it stays checked while the window is open.
    if (m_item) m_item->setChecked(true);
    if (m_fromMenu && isVisible()) {
        raise();
        return;
    }
    open(true);
}

void AboutWindow::showSplash() {
    if (!isVisible()) open(false);
}

// The program's name, version and rights in the language in use; a file a
// user edited before these keys came keeps the English lines.
void AboutWindow::showOwnLines() {
    const QString product =
        findText(m_state, "Text", "About Product").value_or(QString(ProductTitle));
    setWindowTitle(product);
    m_title->setText(product);
    const QString version =
        findText(m_state, "Text", "About Version").value_or(QStringLiteral("Version %1"));
    m_version->setText(fillIn(version, {QLatin1String(AppState::ProgramVersion)}));
    m_rights->setText(findText(m_state, "Text", "About Rights").value_or(rightsLine()));
}

// The load steps: texts of the language in use, size, place; shown and
// painted at once, since a splash comes up while the program is starting.
void AboutWindow::open(bool fromMenu) {
    m_fromMenu = fromMenu;
    if (m_item) m_item->setChecked(fromMenu);
    m_click->setText(GetText(m_state, "Text", "click anywhere"));
    showOwnLines();
    applyTitleFont();
    m_picture->setPixmap(linkedPcsPicture(PictureSize, devicePixelRatioF()));
    layOut();
    place();
    if (fromMenu) {
        m_close->stop();
    } else {
        m_close->start();
    }
    QWidget* active = QApplication::activeWindow();
    m_keyboardWindow = active && active != this ? active : m_main;
    show();
    raise();
    repaint();
}

// Taken at each opening, so that a change of the system's font since the
// last one shows.
void AboutWindow::applyTitleFont() {
    QFont big = QApplication::font();
    const qreal points = big.pointSizeF();
    if (points > 0) {
        big.setPointSizeF(points * TitleScale);
    } else {
        big.setPixelSize(qRound(big.pixelSize() * TitleScale));
    }
    big.setBold(true);
    m_title->setFont(big);
}

// The picture on the left, the texts beside it; the click line at the foot
// of the texts, in the strip that only the taller window has. A large
// system font makes the window taller rather than the texts overlap.
void AboutWindow::layOut() {
    const int splashHeight = pixelsFromTwips(SplashTwips);
    m_picture->setGeometry(Margin, (splashHeight - PictureSize.height()) / 2, PictureSize.width(),
                           PictureSize.height());
    const int left = Margin + PictureSize.width() + Gap;
    int top = Margin + 2;
    int textWidth = m_click->sizeHint().width();
    for (QLabel* label : {m_title, m_version, m_rights}) {
        const QSize size = label->sizeHint();
        label->setGeometry(left, top, size.width(), size.height());
        top += size.height() + LineGap;
        textWidth = std::max(textWidth, size.width());
    }
    const int clickHeight = m_click->sizeHint().height();
    const int height = m_fromMenu ? std::max(pixelsFromTwips(MenuTwips), top + clickHeight + Margin)
                                  : std::max(splashHeight, top - LineGap + Margin);
    m_click->setGeometry(left, height - Margin - clickHeight, textWidth, clickHeight);
    m_click->setVisible(m_fromMenu);
    setFixedSize(left + textWidth + 2 * Margin, height);
}

// Centred on the main window, a little below the top of its local tree.
void AboutWindow::place() {
    if (!m_main) return;
    const QRect outer = m_main->frameGeometry();
    const int border = outer.height() - m_main->geometry().height();
    int treeTop = 0;
    if (auto* tree = m_main->findChild<QWidget*>(QStringLiteral("tvLocal")))
        treeTop = tree->mapTo(m_main, QPoint(0, 0)).y();
    move(outer.x() + (outer.width() - width()) / 2,
         outer.y() + border + treeTop + pixelsFromTwips(BelowTreeTwips));
}

void AboutWindow::splashTimeUp() {
    if (m_fromMenu || (m_item && m_item->isChecked())) return;
    close();
}

// Where the window system activates every window shown, the keyboard goes
// back at once: the window takes no keys and must not steal them from the
// main window or a dialog.
bool AboutWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_keyboardWindow &&
        m_keyboardWindow->isVisible())
        m_keyboardWindow->activateWindow();
    return QWidget::event(event);
}

// The labels and the picture leave the click to the window.
void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    close();
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    m_close->stop();
    m_fromMenu = false;
    if (m_item) m_item->setChecked(false);
    QWidget::closeEvent(event);
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tandrel
