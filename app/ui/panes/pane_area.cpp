#include "app/ui/panes/pane_area.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/link_busy.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/kit/splitter_bar.h"
#include "app/ui/panes/column_fill.h"

namespace tandrel {
namespace {

// The designed places of the path labels, before the language places them
// beside the pane labels.
constexpr int LocalPathLeft = pixelsFromTwips(750);
constexpr int RemotePathLeft = pixelsFromTwips(1020);

const QColor BarCyan(0x00, 0xFF, 0xFF);
const QColor BarGrey(0xC0, 0xC0, 0xC0);

QLabel* makeLabel(QWidget* parent, const QString& name, int left) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(left, pane::Margin);
    label->setMouseTracking(true);
    return label;
}

void setUpTree(QTreeWidget* tree) {
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
}

// A report list: Name, Size, Date and the hidden sortable date.
void setUpList(QTreeWidget* list) {
    list->setColumnCount(4);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setStretchLastSection(false);
    list->headerItem()->setText(3, QStringLiteral("Invisible Date formated as yyyymmddhhmmss"));
    list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    list->setColumnHidden(3, true);
}

}  // namespace

PaneArea::PaneArea(AppState& state, ToolTips& tips, QWidget* parent)
    : QWidget(parent), m_state(state), m_tips(tips) {
    setObjectName(QStringLiteral("Panes"));
    setMouseTracking(true);
    buildPane(Side::Local);
    m_picHorizontal = new SplitterBar(Qt::Horizontal, BarCyan, this);
    m_picHorizontal->setObjectName(QStringLiteral("picHorizontal"));
    m_picHorizontal->setGeometry(0, 0, 0, pane::BarHeight);
    buildPane(Side::Remote);
    m_picVertical = new SplitterBar(Qt::Vertical, BarGrey, this);
    m_picVertical->setObjectName(QStringLiteral("picVertical"));
    m_picVertical->setGeometry(0, pane::VerticalBarTop, pane::BarWidth, 0);
    m_picVertical->hide();
    connect(m_picHorizontal, &SplitterBar::dropped, this, &PaneArea::horizontalBarDropped);
    connect(m_picVertical, &SplitterBar::dropped, this, &PaneArea::verticalBarDropped);

    applyTexts();
}

void PaneArea::buildPane(Side side) {
    const bool local = side == Side::Local;
    QLabel* label = makeLabel(
        this, local ? QStringLiteral("lblLocal") : QStringLiteral("lblRemote"), pane::Margin);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    label->setFont(bold);
    QLabel* path =
        makeLabel(this, local ? QStringLiteral("lblLocalPath") : QStringLiteral("lblRemotePath"),
                  local ? LocalPathLeft : RemotePathLeft);
    auto* tree = new QTreeWidget(this);
    tree->setObjectName(local ? QStringLiteral("tvLocal") : QStringLiteral("tvRemote"));
    setUpTree(tree);
    auto* list = new QTreeWidget(this);
    list->setObjectName(local ? QStringLiteral("lvLocal") : QStringLiteral("lvRemote"));
    setUpList(list);
    // Any move over a view or a label hides the vertical bar.
    for (QWidget* watched :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(path), static_cast<QWidget*>(tree),
          tree->viewport(), static_cast<QWidget*>(list), list->viewport()}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
    for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(path),
                             static_cast<QWidget*>(tree), static_cast<QWidget*>(list)})
        m_tips.watch(control);
    (local ? m_lblLocal : m_lblRemote) = label;
    (local ? m_lblLocalPath : m_lblRemotePath) = path;
    (local ? m_tvLocal : m_tvRemote) = tree;
    (local ? m_lvLocal : m_lvRemote) = list;
    (local ? m_localDate : m_remoteDate) = new ColumnFill(list, 2);
}

int PaneArea::barTop() const {
    return m_picHorizontal->y();
}

int PaneArea::barLeft() const {
    return m_picVertical->x();
}

void PaneArea::setBarTop(int top) {
    m_picHorizontal->move(m_picHorizontal->x(), top);
}

void PaneArea::setBarLeft(int left) {
    m_picVertical->move(left, m_picVertical->y());
}

std::array<int, 3> PaneArea::columnWidths(Side side) const {
    const QHeaderView* header = list(side)->header();
    return {header->sectionSize(0), header->sectionSize(1), dateFill(side)->chosenWidth()};
}

void PaneArea::setColumnWidths(Side side, const std::array<int, 3>& widths) {
    QTreeWidget* view = list(side);
    for (int column = 0; column < 2; ++column) view->setColumnWidth(column, widths[column]);
    dateFill(side)->setChosenWidth(widths[2]);
}

void PaneArea::applyTexts() {
    for (QTreeWidget* view : {m_lvLocal, m_lvRemote}) {
        QTreeWidgetItem* header = view->headerItem();
        header->setText(0, GetText(m_state, "Main", "File Name"));
        header->setText(1, GetText(m_state, "Main", "Size"));
        header->setText(2, GetText(m_state, "Main", "Date"));
    }
    m_lblLocal->setText(GetText(m_state, "ConfirmReplaceXfer", "lblLocal") + QLatin1Char(':'));
    m_lblRemote->setText(GetText(m_state, "ConfirmReplaceXfer", "lblRemote") + QLatin1Char(':'));
    m_lblLocal->adjustSize();
    m_lblRemote->adjustSize();
    placePathLabels();
}

void PaneArea::placePathLabels() {
    for (const Side side : {Side::Local, Side::Remote}) {
        const QLabel* label = paneLabel(side);
        QLabel* path = pathLabel(side);
        path->move(label->x() + label->width() + pane::LabelToPath, path->y());
    }
}

void PaneArea::showPath(Side side, const QString& path) {
    QLabel* label = pathLabel(side);
    label->setText(path);
    label->adjustSize();
    label->repaint();
}

PaneMeasures PaneArea::measures() const {
    PaneMeasures m;
    m.area = size();
    m.window = window()->frameGeometry().size();
    m.localLabelTop = m_lblLocal->y();
    m.localLabelHeight = m_lblLocal->height();
    m.remoteLabelHeight = m_lblRemote->height();
    m.barTop = barTop();
    m.barLeft = barLeft();
    return m;
}

PaneGeometry PaneArea::currentGeometry() const {
    PaneGeometry g;
    g.tvLocal = m_tvLocal->geometry();
    g.lvLocal = m_lvLocal->geometry();
    g.tvRemote = m_tvRemote->geometry();
    g.lvRemote = m_lvRemote->geometry();
    g.picHorizontal = m_picHorizontal->geometry();
    g.picVertical = m_picVertical->geometry();
    g.lblRemoteTop = m_lblRemote->y();
    g.lblLocalPathTop = m_lblLocalPath->y();
    g.lblRemotePathTop = m_lblRemotePath->y();
    return g;
}

void PaneArea::place(const PaneGeometry& g) {
    m_tvLocal->setGeometry(g.tvLocal);
    m_lvLocal->setGeometry(g.lvLocal);
    m_tvRemote->setGeometry(g.tvRemote);
    m_lvRemote->setGeometry(g.lvRemote);
    m_picHorizontal->setGeometry(g.picHorizontal);
    m_picVertical->setGeometry(g.picVertical);
    m_lblRemote->move(m_lblRemote->x(), g.lblRemoteTop);
    m_lblLocalPath->move(m_lblLocalPath->x(), g.lblLocalPathTop);
    m_lblRemotePath->move(m_lblRemotePath->x(), g.lblRemotePathTop);
}

void PaneArea::arrangeRows() {
    PaneGeometry g = currentGeometry();
    tandrel::arrangeRows(measures(), g);
    place(g);
}

void PaneArea::arrangeColumns() {
    PaneGeometry g = currentGeometry();
    tandrel::arrangeColumns(measures(), g);
    place(g);
}

void PaneArea::arrange() {
    arrangeRows();
    arrangeColumns();
    m_lvLocal->viewport()->update();
    m_lvRemote->viewport()->update();
}

void PaneArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (window()->isMinimized()) return;
    arrange();
}

// The vertical bar shows over the gap between trees and lists only, and
// only while the pointer is over the surface itself.
void PaneArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A move that a control let through (its frame, a scroll bar) is over
    // that control, not over the gap.
    if (childAt(at)) {
        m_picVertical->hide();
        return;
    }
    const int left = barLeft();
    const bool overGap = at.x() > left && at.x() < left + pane::BarWidth - pixelsFromTwips(15);
    m_picVertical->setVisible(overGap);
    if (overGap) m_picVertical->raise();
}

bool PaneArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) m_picVertical->hide();
    return QWidget::eventFilter(watched, event);
}

void PaneArea::horizontalBarDropped() {
    LinkBusyScope busy(m_state);
    setBarTop(clampHorizontalBar(barTop(), window()->frameGeometry().height()));
    arrangeRows();
}

void PaneArea::verticalBarDropped() {
    LinkBusyScope busy(m_state);
    setBarLeft(clampVerticalBar(barLeft(), window()->frameGeometry().width()));
    arrangeColumns();
    m_lvLocal->viewport()->update();
    m_lvRemote->viewport()->update();
}

}  // namespace tandrel
