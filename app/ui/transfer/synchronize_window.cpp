/*
 * Previews and runs the synchronization of the two folders shown in the main window. An event
 * filter on both list viewports turns pointer moves into previews, which look up a cached match of
 * the two lists; changes in either list only mark that match stale. The button hands this window
 * to runFolderSync as its display, so run and preview share the verdict and arrow labels. While
 * m_running is set, previews, a second start and closing are all refused. The lists belong to the
 * main window, so their tint, mouse tracking and filter have to be undone when this window goes.
 */
#include "app/ui/transfer/synchronize_window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/program_files.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_panes.h"
#include "app/ui/help/help_text.h"
#include "app/ui/help/tool_tips.h"

namespace tandrel {
namespace {

// &H00FFC0FF&: light pink, the sign that synchronization mode is on.
const QColor SyncTint(255, 192, 255);
constexpr int ArrowSize = 32;
// 120 twips at 15 twips a pixel.
constexpr int Overlap = 8;

// Returns the widget with its concrete type, so that creating, naming and storing it fit in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

QString arrowIconPath(const AppState& state, int direction) {
    if (direction == 0) return {};
    const QString name =
        direction > 0 ? QStringLiteral("ArrowDn.Ico") : QStringLiteral("ArrowUp.Ico");
    // The program's own folder is put ahead of the language folders in the search list.
    QStringList folders{state.programFolder};
    folders += installedLanguageFolders();
    return findFileInFolders(folders, name);
}

SynchronizeWindow::SynchronizeWindow(AppState& state, ToolTips& tips, TransferPanes& panes,
                                     QTreeWidget* lvLocal, QTreeWidget* lvRemote, QWidget* main)
    : QDialog(main, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_tips(tips),
      m_panes(panes),
      m_local(lvLocal),
      m_remote(lvRemote),
      m_localAlive(lvLocal),
      m_remoteAlive(lvRemote) {
    setObjectName(QStringLiteral("Synchronize"));
    // Closing destroys the window, so it must be created with new, and callers must not keep a
    // plain pointer to it after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GetText(state, "Synchronize", "Caption"));
    buildControls();
    for (QTreeWidget* list : {m_local, m_remote}) {
        // Without tracking, the viewport reports pointer moves only while a mouse button is held,
        // and there would be no preview on mere pointing.
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
        QAbstractItemModel* model = list->model();
        // Only a flag is set here; the matching waits for the next match(). A refill that inserts
        // 200 rows one by one thus costs one new match, not 200.
        const auto stale = [this] { m_matchStale = true; };
        connect(model, &QAbstractItemModel::rowsInserted, this, stale);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    }
    adjustSize();
    setFixedSize(sizeHint());
    place(main);
}

void SynchronizeWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame is known once shown; the placing counts the outer width.
    if (!m_placed) place(parentWidget());
    m_placed = true;
}

SynchronizeWindow::~SynchronizeWindow() {
    // The main window may be taking its lists down with this window.
    for (QTreeWidget* list : {m_localAlive.data(), m_remoteAlive.data()}) {
        // The QPointers become null when a list is destroyed, whereas m_local and m_remote would
        // still hold the old addresses; hence the separate pair for this one use.
        if (!list) continue;
        list->viewport()->removeEventFilter(this);
        list->viewport()->setMouseTracking(false);
    }
}

void SynchronizeWindow::buildControls() {
    auto text = [this](const char* section, const char* key) {
        return GetText(m_state, section, key);
    };
    m_definition = named(new QLabel(text("Synchronize", "lblSyncDefined"), this), "lblSyncDefined");
    QFont link = m_definition->font();
    link.setUnderline(true);
    m_definition->setFont(link);
    m_definition->setStyleSheet(QStringLiteral("color: blue"));
    m_definition->setCursor(Qt::PointingHandCursor);
    m_definition->installEventFilter(this);

    auto* preview = named(new QLabel(text("Synchronize", "lblPreview"), this), "lblPreview");
    m_action = named(new QLabel(this), "lblAction");
    m_action->setAutoFillBackground(true);
    QPalette yellow = m_action->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 128));
    yellow.setColor(QPalette::WindowText, Qt::black);
    m_action->setPalette(yellow);
    m_action->setMargin(3);
    // Room for the longest verdict of the language.
    int widest = 0;
    // Measures Preview1 to Preview7, as the constructor fixes the window's size afterwards and the
    // label could not grow for a longer text. Of the 12 extra pixels, the margin of 3 on each side
    // uses 6.
    for (int i = 1; i <= 7; ++i)
        widest = std::max(
            widest, m_action->fontMetrics().horizontalAdvance(GetText(
                        m_state, "Synchronize", QStringLiteral("Preview%1").arg(i).toStdString())));
    m_action->setMinimumWidth(widest + 12);
    m_direction = named(new QLabel(this), "picDirection");
    m_direction->setFixedSize(ArrowSize, ArrowSize);
    // Read once: the preview shows them as the pointer moves.
    for (const int direction : {1, -1}) {
        const QString path = arrowIconPath(m_state, direction);
        // An icon that is not found leaves its pixmap null, and showDirection then shows an empty
        // field instead of an arrow.
        if (!path.isEmpty())
            (direction > 0 ? m_arrowDown : m_arrowUp) = QIcon(path).pixmap(ArrowSize, ArrowSize);
    }

    m_cancel = named(new QPushButton(text("Buttons", "Cancel"), this), "cmdCancel");
    m_synchronize = named(new QPushButton(text("Synchronize", "Caption"), this), "cmdSynchronize");
    m_synchronize->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &SynchronizeWindow::cancel);
    connect(m_synchronize, &QPushButton::clicked, this, &SynchronizeWindow::synchronize);

    auto* verdict = new QHBoxLayout;
    verdict->addWidget(m_action, 1);
    verdict->addWidget(m_direction);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_synchronize);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_definition, 0, Qt::AlignLeft);
    outer->addWidget(preview);
    outer->addLayout(verdict);
    outer->addLayout(buttons);
}

// Its right edge a little inside the lists, its middle at the height of the
// remote path.
void SynchronizeWindow::place(QWidget* main) {
    if (!main) return;
    const QPoint lists = m_local->mapTo(main, QPoint(0, 0));
    const auto* path = main->findChild<QWidget*>(QStringLiteral("lblRemotePath"));
    // If the path label cannot be found by its object name, half the height of the main window
    // serves instead.
    const int pathTop = path ? path->mapTo(main, QPoint(0, 0)).y() : main->height() / 2;
    const QPoint origin = main->mapToGlobal(QPoint(0, 0));
    const QSize outer = frameGeometry().size();
    // With the main window's left edge at 100, the list at 300 within it and an outer width of
    // 220, x is 100 + 300 - 220 + 8 = 188. The right edge then lies at 408, 8 pixels past the
    // list's left edge at 400.
    move(origin.x() + lists.x() - outer.width() + Overlap,
         origin.y() + pathTop - outer.height() / 2);
}

bool SynchronizeWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Coming back to the window drops the arrow of an old preview, but during a run the arrow
        // belongs to the synchronization and stays.
        if (!m_running) showDirection(0);
        tint(SyncTint);
    }
    return QDialog::event(event);
}

bool SynchronizeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_definition && event->type() == QEvent::MouseButtonRelease) {
        // The release is consumed here, while the pointer moves below are passed on, so the lists
        // still handle them as usual.
        showDefinition();
        return true;
    }
    if (event->type() == QEvent::MouseMove && !m_running) {
        for (QTreeWidget* list : {m_local, m_remote})
            if (watched == list->viewport())
                preview(list, static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

void SynchronizeWindow::tint(const QColor& colour) {
    for (QTreeWidget* list : {m_local, m_remote}) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, colour);
        list->setPalette(palette);
    }
}

// Every item of both lists loses its selected and focused state.
void SynchronizeWindow::clearSelections() {
    for (QTreeWidget* list : {m_local, m_remote}) {
        list->clearSelection();
        list->selectionModel()->clearCurrentIndex();
    }
}

const SyncMatch& SynchronizeWindow::match() {
    // Files and match are renewed together, because the match holds row numbers into exactly these
    // two vectors. The returned reference is to a member, so a later rebuild changes what it
    // shows.
    if (m_matchStale) {
        m_localFiles = m_panes.files(Side::Local);
        m_remoteFiles = m_panes.files(Side::Remote);
        m_match = matchSyncLists(m_state, m_state.views.pathLabel(Side::Local), m_localFiles,
                                 m_remoteFiles);
        m_matchStale = false;
    }
    return m_match;
}

void SynchronizeWindow::preview(QTreeWidget* list, const QPoint& pos) {
    clearSelections();
    QTreeWidgetItem* item = list->itemAt(pos);
    if (!item) {
        showAction(QString());
        showDirection(0);
        return;
    }
    const bool overLocal = list == m_local;
    // This call must come before m_localFiles and m_remoteFiles are read below, since it may
    // refill them.
    const SyncMatch& matched = match();
    const int row = list->indexOfTopLevelItem(item);
    const std::vector<int>& counterparts =
        overLocal ? matched.remoteOfLocal : matched.localOfRemote;
    // indexOfTopLevelItem gives -1 for an item that is not at the top level, and a list may hold
    // more rows than were matched; neither may be used as an index.
    if (row < 0 || size_t(row) >= counterparts.size()) return;
    item->setSelected(true);
    QTreeWidget* other = overLocal ? m_remote : m_local;
    // A negative number means the other list has no such file. For local row 2 with
    // remoteOfLocal[2] = 5, remote row 5 is selected too and m_localFiles[2] is judged against
    // m_remoteFiles[5]; with -1 nothing more is selected and the verdict gets a null pointer.
    const int counterpart = counterparts[size_t(row)];
    if (counterpart >= 0) other->topLevelItem(counterpart)->setSelected(true);
    const std::vector<ListedFile>& mine = overLocal ? m_localFiles : m_remoteFiles;
    const std::vector<ListedFile>& theirs = overLocal ? m_remoteFiles : m_localFiles;
    const SyncVerdict verdict = syncVerdict(
        overLocal, mine[size_t(row)], counterpart >= 0 ? &theirs[size_t(counterpart)] : nullptr);
    showAction(GetText(m_state, "Synchronize", verdict.textKey));
    showDirection(verdict.direction);
}

void SynchronizeWindow::showAction(const QString& text) {
    m_action->setText(text);
    // repaint() draws at once, where update() would wait for the event loop, so the text also
    // changes during a long piece of work such as synchronize().
    if (m_action->isVisible()) m_action->repaint();
}

void SynchronizeWindow::showDirection(int direction) {
    const QPixmap& arrow = direction > 0 ? m_arrowDown : m_arrowUp;
    if (direction == 0 || arrow.isNull()) {
        m_direction->clear();
    } else {
        m_direction->setPixmap(arrow);
    }
    if (m_direction->isVisible()) m_direction->repaint();
}

void SynchronizeWindow::synchronize() {
    // Both tests are needed: m_running stops a second start of this run, LinkBusy a start while
    // the link is in use elsewhere.
    if (m_running || m_state.LinkBusy) return;
    m_tips.hide();
    clearSelections();
    showDirection(0);
    showAction(QString());
    // Set before the run and cleared right after it, so that events handled in between can neither
    // overwrite the labels with a preview nor close the window.
    m_running = true;
    m_cancel->setEnabled(false);
    m_synchronize->setEnabled(false);
    TransferLog log(m_state);
    const SyncCounts counts =
        runFolderSync(m_state, *this, m_panes, log, m_state.views.pathLabel(Side::Local),
                      m_state.views.pathLabel(Side::Remote));
    m_running = false;
    m_cancel->setEnabled(true);
    m_synchronize->setEnabled(true);
    // When nothing ran, the window stays open with its buttons enabled again, ready for another
    // try.
    if (!counts.ran) return;
    m_state.prompts().messageBox(syncResultText(m_state, counts),
                                 GetText(m_state, "Transfer", "frmResults"), MsgButtons::Ok,
                                 MsgIcon::None);
    showAction(QString());
    tint(QApplication::palette().color(QPalette::Base));
    // Tells closeEvent that the lists already have the system's colour, which it would otherwise
    // replace with plain white.
    m_closing = true;
    close();
}

void SynchronizeWindow::cancel() {
    close();
}

// Cancel and the frame: the lists turn white again.
void SynchronizeWindow::closeEvent(QCloseEvent* event) {
    // Since closing also destroys the window, a close during the run would leave runFolderSync
    // with a display that no longer exists.
    if (m_running) {
        event->ignore();
        return;
    }
    m_tips.hide();
    if (!m_closing) tint(Qt::white);
    // Not QDialog's, which would turn the close into a reject.
    QWidget::closeEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

void SynchronizeWindow::reject() {
    // Going through close() sends Esc through closeEvent, so it is refused during a run and the
    // lists get their colour back.
    close();
}

void SynchronizeWindow::showDefinition() {
    m_tips.hide();
    showTopmostHelpText(m_state, "Text", "lblSyncDefined", this);
}

}  // namespace tandrel
