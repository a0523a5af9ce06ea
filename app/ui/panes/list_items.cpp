/*
 * Gives each row of a file list its texts, its hidden record and its sort order, and finds the
 * icons that go with the names. An item keeps the plain numbers and its name; data turns the
 * numbers into text on demand, while operator< compares the numbers themselves, so the wording of
 * a size or date has no effect on the order. Icons go through two lookups, from the name's ending
 * to a type and from the type to an icon, and each step keeps its answers for as long as the
 * FileIcons object lives.
 */
#include "app/ui/panes/list_items.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>
#include <QTreeWidget>

#include "app/files/display_texts.h"

namespace tandrel {
namespace {

constexpr int RecordRole = Qt::UserRole;

// Uses comparison rather than subtraction, because the values are unsigned 64-bit: 3 - 5 would
// wrap to a huge positive number, where this gives -1.
template <typename T>
int compareValues(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Letter case only breaks ties: "A.txt" and "a.txt" are equal in the first comparison and get a
// fixed order from the second, so 0 means identical names.
int compareNames(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

QIcon neutralFileIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace

// UserType is the mark that fileItem tests before its static cast, so items of another class in
// these lists must not use that type.
FileListItem::FileListItem(const QString& name, uint64_t size, uint64_t lastWrite,
                           std::shared_ptr<const NumberForm> numbers)
    : QTreeWidgetItem(QStringList{name}, UserType),
      m_name(name),
      m_size(size),
      m_lastWrite(lastWrite),
      m_numbers(std::move(numbers)) {
    setTextAlignment(ListColumn::Size, Qt::AlignRight | Qt::AlignVCenter);
    setFlags(flags() | Qt::ItemIsEditable);
}

QVariant FileListItem::data(int column, int role) const {
    // The texts but the name, and the record, are made when read: a list
    // of many files is filled without them, and only the rows in sight are
    // ever drawn.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == ListColumn::Size)
            return m_numbers ? sizeText(*m_numbers, m_size) : SizeText(m_size);
        if (column == ListColumn::Date) return DateText(m_lastWrite);
        if (column == ListColumn::SortableDate)
            return QString::fromStdString(dateSortKey(m_lastWrite));
    }
    // The record travels under the name column beside the shown name; the same role on other
    // columns goes to the base class.
    if (column == ListColumn::Name && role == RecordRole) return record();
    return QTreeWidgetItem::data(column, role);
}

// The name is read back from the base after storing, so m_name holds the text as stored. Text
// written to the size or date columns is stored too, but data keeps answering from the numbers.
void FileListItem::setData(int column, int role, const QVariant& value) {
    QTreeWidgetItem::setData(column, role, value);
    if (column == ListColumn::Name && (role == Qt::DisplayRole || role == Qt::EditRole))
        m_name = QTreeWidgetItem::data(column, Qt::DisplayRole).toString();
}

QString FileListItem::record() const {
    return QString::fromStdString(itemRecord(m_size, m_lastWrite));
}

bool FileListItem::operator<(const QTreeWidgetItem& other) const {
    const auto* that = dynamic_cast<const FileListItem*>(&other);
    if (!that) return QTreeWidgetItem::operator<(other);
    // An item that is in no tree has no sort column and is compared by name.
    const int column = treeWidget() ? treeWidget()->sortColumn() : ListColumn::Name;
    int order = 0;
    if (column == ListColumn::Size) order = compareValues(m_size, that->m_size);
    if (column == ListColumn::Date || column == ListColumn::SortableDate)
        order = compareValues(m_lastWrite, that->m_lastWrite);
    // Equal sizes or dates fall back on the name, so the order is stable.
    if (order == 0) order = compareNames(m_name, that->m_name);
    return order < 0;
}

// Accepts null, so a list's current item can be passed straight in.
FileListItem* fileItem(QTreeWidgetItem* item) {
    return item && item->type() == QTreeWidgetItem::UserType ? static_cast<FileListItem*>(item)
                                                             : nullptr;
}

// Cutting at the first dot keeps double endings whole: "a.tar.gz" is remembered under ".tar.gz",
// "a.gz" under ".gz". A name without a dot, such as "README", is its own key.
QString FileIcons::typeOf(const QString& name) {
    // The type is found from the name's ending, so every name with the same
    // ending past its first dot has it; a folder of many files has few.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString ending = dot < 0 ? name : name.mid(dot);
    auto known = m_endings.constFind(ending);
    if (known != m_endings.constEnd()) return *known;
    // MatchExtension goes by the name alone and opens no file, so it also works for names from the
    // peer. A name that matches nothing gets the default type, application/octet-stream.
    QString type = m_types.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    m_endings.insert(ending, type);
    return type;
}

// The first file of a type decides the icon for all later ones of that type. nativePath is called
// before this returns and is not kept, so it may capture the caller's locals by reference.
QIcon FileIcons::localIcon(const QString& name, const std::function<QString()>& nativePath) {
    const QString type = typeOf(name);
    auto known = m_local.constFind(type);
    if (known != m_local.constEnd()) return *known;
    QIcon icon = QFileIconProvider().icon(QFileInfo(nativePath()));
    if (icon.isNull()) icon = neutralFileIcon();
    m_local.insert(type, icon);
    return icon;
}

QIcon FileIcons::remoteIcon(const QString& name) {
    const QString typeName = typeOf(name);
    auto known = m_remote.constFind(typeName);
    if (known != m_remote.constEnd()) return *known;
    const QMimeType type = m_types.mimeTypeForName(typeName);
    // The type's own icon comes first, then that of its family: for text/plain, "text-plain" and
    // then "text-x-generic".
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull()) icon = neutralFileIcon();
    m_remote.insert(typeName, icon);
    return icon;
}

}  // namespace tandrel
