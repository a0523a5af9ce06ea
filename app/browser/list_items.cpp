#include "app/browser/list_items.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>
#include <QTreeWidget>

#include "app/files/display_texts.h"

namespace tandrel {
namespace {

constexpr int RecordRole = Qt::UserRole;

// Compares instead of subtracting, since a difference of unsigned 64-bit values wraps round and
// has no sign.
template <typename T>
int compareValues(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Letter case decides only between names that are otherwise equal, so "a.txt" and "A.txt" still
// have a fixed order and 0 means identical names.
int compareNames(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

QIcon neutralFileIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace

FileListItem::FileListItem(const QString& name, uint64_t size, uint64_t lastWrite)
    : QTreeWidgetItem(QStringList{name, SizeText(size), DateText(lastWrite),
                                  QString::fromStdString(dateSortKey(lastWrite))},
                      UserType),
      m_size(size),
      m_lastWrite(lastWrite) {
    setTextAlignment(ListColumn::Size, Qt::AlignRight | Qt::AlignVCenter);
    setData(ListColumn::Name, RecordRole, record());
    setFlags(flags() | Qt::ItemIsEditable);
}

QString FileListItem::record() const {
    return QString::fromStdString(itemRecord(m_size, m_lastWrite));
}

bool FileListItem::operator<(const QTreeWidgetItem& other) const {
    const auto* that = dynamic_cast<const FileListItem*>(&other);
    if (!that) return QTreeWidgetItem::operator<(other);
    const int column = treeWidget() ? treeWidget()->sortColumn() : ListColumn::Name;
    int order = 0;
    if (column == ListColumn::Size) order = compareValues(m_size, that->m_size);
    if (column == ListColumn::Date || column == ListColumn::SortableDate)
        order = compareValues(m_lastWrite, that->m_lastWrite);
    // Equal sizes or dates fall back on the name, so the order is stable.
    if (order == 0) order = compareNames(text(ListColumn::Name), that->text(ListColumn::Name));
    return order < 0;
}

// The cast is unchecked and rests on the type mark, so no other item class in these lists may use
// UserType. A null item gives null.
FileListItem* fileItem(QTreeWidgetItem* item) {
    return item && item->type() == QTreeWidgetItem::UserType ? static_cast<FileListItem*>(item)
                                                             : nullptr;
}

QMimeType FileIcons::typeOf(const QString& name) const {
    return m_types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
}

QIcon FileIcons::localIcon(const QString& name, const std::function<QString()>& nativePath) {
    const QString type = typeOf(name).name();
    auto known = m_local.constFind(type);
    if (known != m_local.constEnd()) return *known;
    QIcon icon = QFileIconProvider().icon(QFileInfo(nativePath()));
    if (icon.isNull()) icon = neutralFileIcon();
    m_local.insert(type, icon);
    return icon;
}

QIcon FileIcons::remoteIcon(const QString& name) {
    const QMimeType type = typeOf(name);
    auto known = m_remote.constFind(type.name());
    if (known != m_remote.constEnd()) return *known;
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull()) icon = neutralFileIcon();
    m_remote.insert(type.name(), icon);
    return icon;
}

}  // namespace tandrel
