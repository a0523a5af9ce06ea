#include "app/ui/connect/find_connection_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/sentence_texts.h"
#include "app/ui/connect/no_link_window.h"

namespace tandrel {
namespace {

QPixmap roundMarker() {
    QPixmap marker(12, 12);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::blue);
    painter.setPen(Qt::black);
    painter.drawEllipse(1, 1, 10, 10);
    return marker;
}

QString portText(int32_t port) {
    return QString::number(port, 16).toUpper();
}

}  // namespace

FindConnectionWindow::FindConnectionWindow(AppState& state, ConnectionSearch& search, QWidget* main)
    : QDialog(main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_main(main) {
    setObjectName(QStringLiteral("FindConnection"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        grid->addWidget(label, i, 0, 1, 3);
    }
    m_more = new QLabel(this);
    m_more->setObjectName(QStringLiteral("lblMore"));
    m_more->setTextFormat(Qt::RichText);
    connect(m_more, &QLabel::linkActivated, this, &FindConnectionWindow::showNoLink);
    grid->addWidget(m_more, 3, 0, 1, 3, Qt::AlignRight);
    const QPixmap marker = roundMarker();
    for (int row = 1; row <= Rows; ++row) {
        auto* shape = new QLabel(this);
        shape->setObjectName(QStringLiteral("shpTry(%1)").arg(row));
        shape->setPixmap(marker);
        auto* port = new QLabel(this);
        port->setObjectName(QStringLiteral("lblLPT(%1)").arg(row));
        auto* progress = new QLabel(this);
        progress->setObjectName(QStringLiteral("lblProgress(%1)").arg(row));
        progress->setMinimumWidth(80);
        grid->addWidget(shape, 3 + row, 0);
        grid->addWidget(port, 3 + row, 1);
        grid->addWidget(progress, 3 + row, 2);
        m_markers.append(shape);
        m_ports.append(port);
        m_progress.append(progress);
    }
    grid->setColumnStretch(2, 1);
    connect(&search, &ConnectionSearch::started, this, &FindConnectionWindow::load);
    connect(&search, &ConnectionSearch::progress, this, &FindConnectionWindow::showProgress);
    connect(&search, &ConnectionSearch::markerMoved, this, &FindConnectionWindow::moveMarker);
    connect(&search, &ConnectionSearch::portFound, this, &FindConnectionWindow::portFound);
    connect(&search, &ConnectionSearch::connected, this, &QDialog::hide);
}

void FindConnectionWindow::applyTexts() {
    if (!m_found) setWindowTitle(GetText(m_state, "FindConnection", "Caption"));
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("lbl(%1)").arg(i);
        findChild<QLabel*>(name)->setText(GetText(m_state, "FindConnection", name.toStdString()));
    }
    m_more->setText(QStringLiteral("<a href=\"more\">%1</a>")
                        .arg(GetText(m_state, "FindConnection", "lblMore").toHtmlEscaped()));
    if (isVisible()) {
        adjustSize();
        setFixedSize(sizeHint());
    }
}

// The load steps, again at every start of the search.
void FindConnectionWindow::load() {
    m_found = false;
    applyTexts();
    for (int row = 0; row < Rows; ++row) {
        const bool used = row < static_cast<int>(m_state.PortList.size());
        m_markers[row]->hide();
        m_ports[row]->setVisible(used);
        m_progress[row]->setVisible(used);
        m_progress[row]->clear();
        if (used) m_ports[row]->setText(portText(m_state.PortList[static_cast<size_t>(row)]));
    }
    if (!m_state.PortList.empty()) m_markers[0]->show();
    adjustSize();
    setFixedSize(sizeHint());
    place();
    show();
    raise();
}

// Centred over the main window, its top just below the remote tree's top.
void FindConnectionWindow::place() {
    if (!m_main) return;
    const QRect outer = m_main->frameGeometry();
    const int border = outer.height() - m_main->geometry().height();
    int treeTop = 0;
    if (auto* tree = m_main->findChild<QTreeWidget*>(QStringLiteral("tvRemote")))
        treeTop = tree->mapTo(m_main, QPoint(0, 0)).y();
    move(outer.x() + (outer.width() - width()) / 2, outer.y() + border + treeTop + 90 / 15);
}

void FindConnectionWindow::showProgress(int index, const QString& text) {
    if (index >= 0 && index < Rows) m_progress[index]->setText(text);
}

void FindConnectionWindow::moveMarker(int index) {
    for (int row = 0; row < Rows; ++row) m_markers[row]->setVisible(row == index);
}

void FindConnectionWindow::portFound(int index) {
    m_found = true;
    moveMarker(index);
    setWindowTitle(portFoundTitle(m_state, portText(m_state.PortBase)));
}

void FindConnectionWindow::showNoLink() {
    NoLinkWindow window(m_state, m_main, {this, m_about});
    window.exec();
}

}  // namespace tandrel
