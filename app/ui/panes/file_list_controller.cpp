/*
 * Turns the mouse and key events of a file list into commands, fills and sorts its rows, and keeps
 * the selection summary up to date. The event filters ask the command guard whether it is idle and
 * pass the work to asCommand, which keeps m_working above zero while it runs, so that selection
 * signals caused by the work write no summary of their own. Subclasses supply the reading of a
 * folder, the rename itself, the icons and what opening an item does. Rows are replaced as a whole
 * in show(), which first forgets a pending click, because that click is held as a plain item
 * pointer.
 */
#include "app/ui/panes/file_list_controller.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/link_busy.h"
#include "app/ui/kit/command_guard.h"
#include "app/ui/kit/open_forms.h"
#include "app/ui/kit/rename_delegate.h"
#include "app/ui/kit/work_scope.h"
#include "app/ui/panes/folder_tree_controller.h"
#include "app/ui/panes/pane_summary.h"
#include "app/ui/panes/tree_nodes.h"

namespace tandrel {
namespace {

// Many items are cleared and added unseen.
constexpr int ManyItems = 100;

}  // namespace

FileListController::FileListController(AppState& state, CommandGuard& guard, QTreeWidget* list,
                                       Side side)
    : QObject(list), m_state(state), m_list(list), m_side(side), m_guard(guard) {
    list->setColumnCount(4);
    list->setColumnHidden(ListColumn::SortableDate, true);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list sorts itself once per fill and per column click.
    list->setSortingEnabled(false);
    QTreeWidgetItem* header = list->headerItem();
    header->setText(ListColumn::Name, GetText(state, "Main", "File Name"));
    header->setText(ListColumn::Size, GetText(state, "Main", "Size"));
    header->setText(ListColumn::Date, GetText(state, "Main", "Date"));
    header->setTextAlignment(ListColumn::Size, Qt::AlignRight | Qt::AlignVCenter);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    connect(list->header(), &QHeaderView::sectionClicked, this, &FileListController::columnClicked);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_editTimer = new QTimer(this);
    m_editTimer->setObjectName(QStringLiteral("tmrRenameAfterClick"));
    m_editTimer->setSingleShot(true);
    // A second click within this time arrives as a double click, whose handling stops the timer
    // before it can start a rename.
    m_editTimer->setInterval(QApplication::doubleClickInterval());
    connect(m_editTimer, &QTimer::timeout, this, &FileListController::renameAfterClick);
    auto* delegate = new RenameDelegate([this](const QModelIndex&) { return mayEdit(); }, list);
    list->setItemDelegate(delegate);
    // Queued, so the rename runs from the event loop after the delegate's signal has returned. The
    // persistent index follows its row meanwhile, or turns invalid if the row goes.
    connect(delegate, &RenameDelegate::renameRequested, this, &FileListController::renameRequested,
            Qt::QueuedConnection);

    connect(list, &QTreeWidget::itemSelectionChanged, this, &FileListController::selectionChanged);
    list->installEventFilter(this);
    m_viewport = list->viewport();
    m_viewport->installEventFilter(this);
    connect(&state.views, &ViewState::panesReset, this, &FileListController::clear);
}

void FileListController::setFolderTree(FolderTreeController* tree) {
    m_tree = tree;
}

// ---- The person's actions ----

void FileListController::asCommand(const std::function<void()>& work) {
    // Work started from inside other work joins it and takes no second scope of the guard. From
    // outside, a guard that refuses drops the work without a message.
    if (m_working > 0) {
        work();
        return;
    }
    CommandGuard::Scope command(m_guard);
    if (!command) return;
    WorkScope working(m_working);
    work();
}

bool FileListController::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Compared, never called: events still come while the list is destroyed.
            return watched == m_viewport && filterMouse(watched, event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return watched == m_list && filterKey(event);
        default:
            return false;
    }
}

bool& FileListController::mouseDownFlag() {
    return m_side == Side::Local ? m_state.LocalListMouseDown : m_state.RemoteListMouseDown;
}

bool FileListController::filterMouse(QObject*, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QTreeWidgetItem* item = m_list->itemAt(mouse->position().toPoint());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_editTimer->stop();
            // True swallows the press, so the list neither selects nor moves its focus while a
            // command runs.
            if (!m_guard.idle()) return true;
            // While a button is held the order listener keeps still.
            mouseDownFlag() = true;
            // The filter sees the press before the list does, so the selection read below is the
            // one from before this click: a first click on an item just selects it, and a later
            // one may rename it.
            m_pressOnNothing = !item;
            // A click on the one selected item renames it, once it is sure
            // that no second click makes it a double click.
            m_pressedToRename = item && mouse->button() == Qt::LeftButton &&
                                        mouse->modifiers() == Qt::NoModifier &&
                                        item->isSelected() && m_list->selectedItems().size() == 1
                                    ? item
                                    : nullptr;
            return false;
        case QEvent::MouseButtonRelease:
            // Cleared without asking the guard, so that a command begun since the press cannot
            // leave the flag set.
            mouseDownFlag() = false;
            if (!item && m_pressOnNothing) {
                // A click on empty space leaves nothing selected or focused.
                asCommand([this] {
                    m_list->clearSelection();
                    m_list->setCurrentItem(nullptr);
                    // Written by hand, because selectionChanged keeps quiet while the command
                    // holds m_working above zero.
                    writeSelectionSummary();
                });
            }
            // The pressed item is compared by address and not read here. A release over another
            // row starts no timer, so a drag off the item renames nothing.
            if (item && item == m_pressedToRename) m_editTimer->start();
            m_pressOnNothing = false;
            m_pressedToRename = nullptr;
            return false;
        default:
            // A double click opens; it renames nothing.
            forgetPress();
            if (!m_guard.idle()) return true;
            if (FileListItem* file = fileItem(item)) asCommand([this, file] { activate(file); });
            return false;
    }
}

void FileListController::forgetPress() {
    m_editTimer->stop();
    // A plain pointer: once the rows are deleted, a new row could lie at the same address and pass
    // for the one that was pressed.
    m_pressedToRename = nullptr;
}

void FileListController::renameAfterClick() {
    // The timer fires later than the click, when a command may be running or the current item may
    // be gone, so both are asked again.
    if (m_guard.idle() && fileItem(m_list->currentItem())) startRename();
}

// True keeps the key from the list widget. Delete acts on the press in the local list and on the
// release in the remote one; repeats of a held key emit nothing but are swallowed all the same.
bool FileListController::filterKey(QEvent* event) {
    // A key the rename editor did not take is none of the list's.
    if (editorKey()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool deleteKey = key->key() == Qt::Key_Delete;
    if (event->type() == QEvent::KeyRelease) {
        // The remote list deletes when the key comes up, once.
        if (deleteKey && m_side == Side::Remote && !key->isAutoRepeat() && m_guard.idle())
            emit deleteRequested();
        return deleteKey;
    }
    // While a command runs every press that gets this far is swallowed, including the arrow keys
    // the list would handle itself.
    if (!m_guard.idle()) return true;
    if (deleteKey) {
        if (m_side == Side::Local && !key->isAutoRepeat()) emit deleteRequested();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        asCommand([this] { activate(fileItem(m_list->currentItem())); });
        return true;
    }
    if (key->matches(QKeySequence::SelectAll)) {
        asCommand([this] { selectAll(); });
        return true;
    }
    if (key->key() == Qt::Key_F5) {
        asCommand([this] { refresh(); });
        return true;
    }
    if (key->key() == Qt::Key_Backspace ||
        (key->key() == Qt::Key_Up && key->modifiers() == Qt::AltModifier)) {
        asCommand([this] {
            if (m_tree) m_tree->showParentFolder();
        });
        return true;
    }
    return false;
}

bool FileListController::editorKey() const {
    return keyBelongsToEditor(m_list);
}

// Every click flips the order, whichever column it was on.
void FileListController::columnClicked(int column) {
    asCommand([this, column] {
        // From the starting order, Name ascending, a click on Size gives Size descending and a
        // following click on Date gives Date ascending.
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_sortColumn = column;
        sortNow();
    });
}

// The widget's own sorting is off, so rows stay where they were put until this is called, and the
// header's arrow has to be set to match the order just applied.
void FileListController::sortNow() {
    WorkScope working(m_working);
    m_list->sortItems(m_sortColumn, m_sortOrder);
    m_list->header()->setSortIndicator(m_sortColumn, m_sortOrder);
}

// Quiet in two cases: during work, which writes its own text where it needs one, and while
// holdSelectionSummary is on.
void FileListController::selectionChanged() {
    if (m_working == 0 && !m_summaryHeld) writeSelectionSummary();
}

namespace {

// Runs of neighbouring rows become one range each: a selection of many
// single rows makes every later change to it slow.
QItemSelection rangesOf(const QAbstractItemModel* model, const std::vector<int>& rows) {
    QItemSelection selection;
    // Rows join a range just when they come in rising order: 2, 3, 4, 7 gives 2 to 4 and 7 alone,
    // while 4, 3 gives two ranges. No rows give an empty selection.
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1) ++end;
        // Both corners are in column 0; the Rows flag of the callers widens the range to the whole
        // row.
        selection.select(model->index(rows[i], 0), model->index(rows[end], 0));
        i = end + 1;
    }
    return selection;
}

}  // namespace

void FileListController::selectRows(const std::vector<int>& rows) {
    // ClearAndSelect drops what was selected before in the same change, so an empty list of rows
    // clears the selection.
    m_list->selectionModel()->select(
        rangesOf(m_list->model(), rows),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FileListController::deselectRows(const std::vector<int>& rows) {
    if (rows.empty()) return;
    m_list->selectionModel()->select(rangesOf(m_list->model(), rows),
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void FileListController::writeSelectionSummary() {
    m_state.views.setStatusText(
        ViewState::MessagePanel,
        selectionSummary(m_state, m_side, int64_t(m_list->selectedItems().size()),
                         selectedBytes()));
}

// ---- Renaming in place ----

bool FileListController::mayEdit() const {
    // A button still held may be a drag starting; the Synchronize window
    // previews the files under the pointer.
    const bool mouseDown =
        m_side == Side::Local ? m_state.LocalListMouseDown : m_state.RemoteListMouseDown;
    return !mouseDown && !FormIsLoaded(QStringLiteral("Synchronize"));
}

// True means that a file item was current and its editor was asked for, not that anything was
// renamed: the new name arrives later through renameRequested.
bool FileListController::startRename() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!fileItem(item)) return false;
    m_list->editItem(item, ListColumn::Name);
    return true;
}

void FileListController::renameRequested(const QPersistentModelIndex& index, const QString& name) {
    // If the row went while the signal was queued, the index is invalid and itemFromIndex gives
    // null.
    FileListItem* file = fileItem(m_list->itemFromIndex(index));
    if (!file) return;
    // One the link's code page can carry; the side's renameFile checks the
    // name itself and says why it refuses it.
    if (textOf(bytesOf(name)) != name) return;
    asCommand([this, file, name] {
        LinkBusyScope busy(m_state);
        // The folder comes from the path label when the command runs, and the old name from the
        // row, so both paths differ in the last part alone.
        const QString folder = m_state.views.pathLabel(m_side);
        const QString oldPath = FolderNodes::joinKey(folder, file->text(ListColumn::Name));
        if (!renameFile(oldPath, FolderNodes::joinKey(folder, name))) return;
        // Reached after renameFile reported success, so a refused rename leaves the old name in
        // view. The new name may belong elsewhere in the order, hence the sort.
        file->setText(ListColumn::Name, name);
        sortNow();
    });
}

// ---- Filling ----

void FileListController::refresh() {
    // An empty label means that no folder is shown, and there is nothing to list again.
    const QString label = m_state.views.pathLabel(m_side);
    if (!label.isEmpty()) fill(label, true);
}

// m_listedPath stays as it was. alreadyListed also asks for rows, so the same folder is still
// listed again after this.
void FileListController::clear() {
    WorkScope working(m_working);
    forgetPress();
    m_list->clear();
}

void FileListController::selectAll() {
    // Held so that selectAll's own signal writes no selection summary; the text below is written
    // once for all the rows.
    WorkScope working(m_working);
    m_list->selectAll();
    m_state.views.setStatusText(ViewState::MessagePanel,
                                selectAllSummary(m_state, m_side, itemCount()));
}

// The row count covers a list emptied by clear(), where the path still matches. It also means that
// a folder without rows is read again each time it is asked for.
bool FileListController::alreadyListed(const QString& path, bool force) const {
    return !force && path == m_listedPath && itemCount() > 0;
}

void FileListController::show(const QString& folder, const std::vector<ListedFile>& files) {
    WorkScope working(m_working);
    // Either count is enough: going from 500 rows to 3 is as slow to watch as going from 3 to 500.
    const bool many = int(files.size()) > ManyItems || itemCount() > ManyItems;
    if (many) m_list->setUpdatesEnabled(false);
    forgetPress();
    m_list->clear();
    // The rows are built outside the list and handed over in one call, so the view handles one
    // insertion instead of one for each file. The list owns them from then on.
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(files.size()));
    for (const ListedFile& file : files) items.append(makeItem(folder, file));
    m_list->addTopLevelItems(items);
    sortNow();
    // A fresh list has nothing selected.
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    if (many) m_list->setUpdatesEnabled(true);
}

// refreshNode selects the parent and fills the tree's file list with it by force, so fill can be
// entered again before this returns. Without a parent nothing is rebuilt.
void FileListController::folderVanished(const QString& path) {
    const QString parent = FolderNodes::parentKey(path);
    if (!parent.isEmpty() && m_tree) m_tree->refreshNode(parent, parent);
}

// The backslash keeps neighbours apart: renaming C:\Doc to C:\New turns C:\Doc\a into C:\New\a and
// leaves C:\Document alone.
void FileListController::folderRenamed(const QString& oldPath, const QString& newPath) {
    if (m_listedPath == oldPath || m_listedPath.startsWith(oldPath + QLatin1Char('\\')))
        m_listedPath = newPath + m_listedPath.mid(oldPath.size());
}

int FileListController::itemCount() const {
    return m_list->topLevelItemCount();
}

// The name goes to code page bytes because ListedFile carries them; makeItem turns it back into
// text.
void FileListController::addArrivedFile(const QString& name, uint64_t size, uint64_t lastWrite) {
    m_list->addTopLevelItem(
        makeItem(m_state.views.pathLabel(m_side), ListedFile{bytesOf(name), size, lastWrite}));
}

// The item belongs to no list yet, so the caller must add it. Rows share one number form until the
// language code changes; rows made after that are given a new one.
FileListItem* FileListController::makeItem(const QString& folder, const ListedFile& file) {
    if (!m_numbers || m_numbers->languageCode != m_state.LanguageCode)
        m_numbers = std::make_shared<const NumberForm>(NumberFormOf(m_state));
    auto* item = new FileListItem(textOf(file.name), file.size, file.lastWrite, m_numbers);
    item->setIcon(ListColumn::Name, iconOf(folder, file));
    return item;
}

FileListItem* FileListController::item(int row) const {
    return fileItem(m_list->topLevelItem(row));
}

std::vector<PaneRow> FileListController::rows() const {
    std::vector<PaneRow> rows;
    rows.reserve(size_t(itemCount()));
    for (int row = 0; row < itemCount(); ++row) {
        const QTreeWidgetItem* shown = m_list->topLevelItem(row);
        const FileListItem* file = item(row);
        // A row that is no file item still gets an entry, with size and time 0, so that positions
        // in the result match rows in the list.
        rows.push_back({shown->text(ListColumn::Name), file ? file->size() : 0,
                        file ? file->lastWrite() : 0, shown->isSelected()});
    }
    return rows;
}

QStringList FileListController::selectedNames() const {
    QStringList names;
    for (QTreeWidgetItem* item : m_list->selectedItems()) names << item->text(ListColumn::Name);
    return names;
}

uint64_t FileListController::selectedBytes() const {
    uint64_t bytes = 0;
    for (QTreeWidgetItem* item : m_list->selectedItems()) {
        if (const FileListItem* file = fileItem(item)) bytes += file->size();
    }
    return bytes;
}

// Together with textOf this tests a name: if the text does not come back the same, the code page
// cannot carry it.
std::string FileListController::bytesOf(const QString& text) const {
    return m_state.codePage.fromUnicode(text);
}

QString FileListController::textOf(const std::string& bytes) const {
    return m_state.codePage.toUnicode(bytes);
}

}  // namespace tandrel
