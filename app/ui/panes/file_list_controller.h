#pragma once
// What a file list (lvLocal, lvRemote) does, attached to a QTreeWidget that
// the main window made and used as a report list: the columns File Name,
// Size and Date, filling it for a folder, the order of a column click, the
// selection summary, the keys, renaming a file in place.
//
// A click on the one selected item renames it in place (once the double
// click time has passed without a second click); a double click on a local
// file opens it. A column click sorts by that column and flips the order on every click,
// whichever column it was; the Size column sorts by the byte count and the
// Date column by the file time, not by their texts. Keys: Delete (the
// window's Delete), Enter (opens a local file), Ctrl+A (select all), F5
// (refresh), Backspace or Alt+Up (the parent folder). The person's clicks
// and keys run as commands in the window's command guard.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "app/core/view_state.h"
#include "app/files/pane_row.h"
#include "app/ui/panes/list_items.h"

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tandrel {

struct AppState;
class CommandGuard;
class FolderTreeController;

class FileListController : public QObject {
    Q_OBJECT
  public:
    Side side() const { return m_side; }
    QTreeWidget* list() const { return m_list; }
    // The pane's tree, which rebuilds the parent of a folder that vanished.
    void setFolderTree(FolderTreeController* tree);

    // Lists `path` (FillLocalList, FillRemoteList). Without `force`, the
    // folder already listed is not listed again while the list has items.
    // Returns 0 or the error of the listing (3: the folder does not exist;
    // its parent node is then rebuilt).
    virtual int fill(const QString& path, bool force) = 0;
    // Lists the path label's folder again, forced.
    void refresh();
    void clear();
    // Selects every item and says so in status panel 2.
    void selectAll();
    // Starts renaming the focused item in place; false when there is none.
    bool startRename();

    // The folder last listed (LastLocalListPath, LastRemoteListPath).
    QString listedPath() const { return m_listedPath; }
    // A folder of the path shown was renamed in the tree.
    void folderRenamed(const QString& oldPath, const QString& newPath);

    int itemCount() const;
    // The files of the folder shown that the list leaves out because the
    // peer cannot hold their names (this PC's list only), as on disk.
    virtual std::vector<QString> namesNotShown() const { return {}; }
    FileListItem* item(int row) const;
    // Every row as a value, in list order, for the commands to decide on.
    std::vector<PaneRow> rows() const;
    // A file that a transfer just brought into the folder shown, added at
    // once at the end (the list's refresh sorts it in).
    void addArrivedFile(const QString& name, uint64_t size, uint64_t lastWrite);
    // The selected items' names and their total size from their records.
    // While a session deselects its files one by one, the selection summary
    // in the status bar waits (the session writes its own count at the end).
    void holdSelectionSummary(bool hold) { m_summaryHeld = hold; }
    // Selects exactly `rows`, or takes `rows` out of the selection, in one
    // change of the selection.
    void selectRows(const std::vector<int>& rows);
    void deselectRows(const std::vector<int>& rows);

    QStringList selectedNames() const;
    uint64_t selectedBytes() const;

  signals:
    // The Delete key: the window runs the list's Delete command.
    void deleteRequested();

  protected:
    FileListController(AppState& state, CommandGuard& guard, QTreeWidget* list, Side side);

    // Renames the file on disk or on the peer; true when it worked.
    virtual bool renameFile(const QString& oldPath, const QString& newPath) = 0;
    // Enter and double click on an item.
    virtual void activate(FileListItem*) {}
    virtual QIcon iconOf(const QString& folder, const ListedFile& file) = 0;
    // A row for `file` of `folder`, with its icon.
    FileListItem* makeItem(const QString& folder, const ListedFile& file);

    // Fills the list with `files` of `folder` (sorting by the current
    // column once at the end, nothing selected) and writes the summary.
    void show(const QString& folder, const std::vector<ListedFile>& files);
    void setListedPath(const QString& path) { m_listedPath = path; }
    // Whether a non-forced fill of `path` has nothing to do.
    bool alreadyListed(const QString& path, bool force) const;
    // After error 3: the tree rebuilds the vanished folder's parent.
    void folderVanished(const QString& path);
    // Paths between the list's text and the link's code page.
    std::string bytesOf(const QString& text) const;
    QString textOf(const std::string& bytes) const;

    AppState& m_state;
    QTreeWidget* m_list;
    QObject* m_viewport = nullptr;  // the list's viewport, whose mouse events come here
    Side m_side;
    QPointer<FolderTreeController> m_tree;
    FileIcons m_icons;
    // The number form of the language the list's rows were made in.
    std::shared_ptr<const NumberForm> m_numbers;
    int m_working = 0;
    bool m_summaryHeld = false;

  private:
    void asCommand(const std::function<void()>& work);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool filterMouse(QObject* watched, QEvent* event);
    bool filterKey(QEvent* event);
    bool editorKey() const;
    void columnClicked(int column);
    void sortNow();
    void selectionChanged();
    void writeSelectionSummary();
    void renameAfterClick();
    // The items go: a press on one of them is forgotten.
    void forgetPress();
    void renameRequested(const QPersistentModelIndex& index, const QString& name);
    bool mayEdit() const;
    bool& mouseDownFlag();

    CommandGuard& m_guard;
    QString m_listedPath;
    int m_sortColumn = ListColumn::Name;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_pressOnNothing = false;
    QTreeWidgetItem* m_pressedToRename = nullptr;
    QTimer* m_editTimer = nullptr;
};

}  // namespace tandrel
