#pragma once
// The items of the file lists: the columns name, size, date and the hidden
// sortable date, the hidden record size*low*high, and an order for every column that follows what
// the column means: names without regard to letter case, sizes by their byte count (10 MB after 9
// KB, 5 GB after 3 GB), dates by their file time.

#include <cstdint>
#include <functional>
#include <memory>

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QTreeWidgetItem>

#include "app/files/list_item_record.h"
#include "app/files/number_form.h"

namespace tandrel {

namespace ListColumn {
constexpr int Name = 0;
constexpr int Size = 1;
constexpr int Date = 2;
constexpr int SortableDate = 3;  // hidden: the local date as yyyymmddhhmmss
}  // namespace ListColumn

class FileListItem : public QTreeWidgetItem {
  public:
    // `name` is shown as it is; the size and date texts are made when read,
    // the size in the marks and words of `numbers` (shared by the list's
    // items; without it, in the fixed form).
    FileListItem(const QString& name, uint64_t size, uint64_t lastWrite,
                 std::shared_ptr<const NumberForm> numbers = nullptr);

    uint64_t size() const { return m_size; }
    uint64_t lastWrite() const { return m_lastWrite; }
    // The hidden record, as the transfers and the summaries read it.
    QString record() const;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

  private:
    QString m_name;  // the shown name, kept here for sorting
    uint64_t m_size;
    uint64_t m_lastWrite;
    std::shared_ptr<const NumberForm> m_numbers;
};

// The item of a list's row, when it is one of ours.
FileListItem* fileItem(QTreeWidgetItem* item);

// The small icon of each file, looked up once per kind of file. This PC's
// files take the desktop's icon for the file itself; the peer's take the
// theme's icon of the type their name says; a neutral file icon where the
// theme has none.
class FileIcons {
  public:
    // `nativePath` is asked only for the first file of its kind.
    QIcon localIcon(const QString& name, const std::function<QString()>& nativePath);
    QIcon remoteIcon(const QString& name);

  private:
    // The name of the file's type.
    QString typeOf(const QString& name);

    QMimeDatabase m_types;
    QHash<QString, QString> m_endings;
    QHash<QString, QIcon> m_local;
    QHash<QString, QIcon> m_remote;
};

}  // namespace tandrel
