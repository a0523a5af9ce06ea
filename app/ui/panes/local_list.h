#pragma once
// lvLocal: the files of the local folder shown, read from the file system,
// each with the desktop's icon for it. Enter and a double click open the
// file with its program.

#include "app/ui/panes/file_list_controller.h"

namespace tandrel {

class LocalFileList : public FileListController {
    Q_OBJECT
  public:
    LocalFileList(AppState& state, CommandGuard& guard, QTreeWidget* lvLocal);

    // FillLocalList. A folder on a removable or CD-ROM drive that is not
    // ready leaves the list and the path label empty.
    int fill(const QString& path, bool force) override;
    // Open: the focused file with its program; without one the box
    // "Select item to open!".
    void openFocused();
    std::vector<QString> namesNotShown() const override { return m_notShown; }

  protected:
    bool renameFile(const QString& oldPath, const QString& newPath) override;
    void activate(FileListItem* item) override;
    QIcon iconOf(const QString& folder, const ListedFile& file) override;

  private:
    std::vector<QString> m_notShown;
};

}  // namespace tandrel
