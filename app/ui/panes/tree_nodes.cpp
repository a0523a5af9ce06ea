#include "app/ui/panes/tree_nodes.h"

#include <algorithm>

#include <QSet>
#include <QTreeWidget>

#include "app/ui/kit/tree_images.h"

namespace tandrel {
namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int LoadedRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;

QTreeWidgetItem* makeNode(const QString& key, const QString& text, int image, const QIcon& icon) {
    auto* node = new QTreeWidgetItem(QStringList(text));
    node->setData(0, KeyRole, key);
    node->setData(0, ImageRole, image);
    node->setIcon(0, icon);
    return node;
}

// The order of a sorted node's children: by text, letter case only
// breaking ties.
bool textBefore(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// The open nodes of a subtree. Taking a node out of the tree forgets which
// of them were open; putting it back opens them again.
void collectOpen(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& open) {
    if (node->isExpanded()) open.append(node);
    for (int i = 0; i < node->childCount(); ++i) collectOpen(node->child(i), open);
}

void reopen(const QList<QTreeWidgetItem*>& open) {
    for (QTreeWidgetItem* node : open) node->setExpanded(true);
}

}  // namespace

const QString FolderNodes::RootKey = QStringLiteral("Drives");
const QString FolderNodes::FillerText = QStringLiteral("|Filler|");

FolderNodes::FolderNodes(QTreeWidget* tree) : m_tree(tree), m_folderIcon(folderNodeIcon()) {}

QTreeWidgetItem* FolderNodes::reset() {
    m_tree->clear();
    QTreeWidgetItem* root = makeNode(RootKey, RootKey, TreeImage::Root, treeImage(TreeImage::Root));
    m_tree->addTopLevelItem(root);
    return root;
}

QTreeWidgetItem* FolderNodes::root() const {
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_tree->topLevelItem(i);
        if (key(item) == RootKey) return item;
    }
    return nullptr;
}

QTreeWidgetItem* FolderNodes::addDrive(char letter, int kind, const QString& text, int index) {
    QTreeWidgetItem* parent = root();
    if (!parent) return nullptr;
    const QString driveKey = QStringLiteral("%1:\\").arg(QLatin1Char(letter));
    QTreeWidgetItem* node = makeNode(driveKey, text, kind, treeImage(kind));
    if (index < 0 || index > parent->childCount()) index = parent->childCount();
    parent->insertChild(index, node);
    return node;
}

QTreeWidgetItem* FolderNodes::addFolder(QTreeWidgetItem* parent, const QString& name) {
    const QString folderKey = joinKey(key(parent), name);
    for (int i = 0; i < parent->childCount(); ++i) {
        if (key(parent->child(i)) == folderKey) return parent->child(i);
    }
    QTreeWidgetItem* node = newFolderNode(folderKey, name);
    placeSorted(parent, node);
    return node;
}

QTreeWidgetItem* FolderNodes::newFolderNode(const QString& folderKey, const QString& name) const {
    QTreeWidgetItem* node = makeNode(folderKey, name, TreeImage::ClosedFolder, m_folderIcon);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

void FolderNodes::addFiller(QTreeWidgetItem* parent) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (isFiller(parent->child(i))) return;
    }
    parent->addChild(
        makeNode(key(parent) + FillerText, FillerText, TreeImage::ClosedFolder, m_folderIcon));
}

bool FolderNodes::removeFiller(QTreeWidgetItem* parent) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (isFiller(parent->child(i))) {
            delete parent->takeChild(i);
            return true;
        }
    }
    return false;
}

QTreeWidgetItem* FolderNodes::find(const QString& wanted) const {
    QTreeWidgetItem* node = root();
    if (!node || wanted == RootKey) return node;
    // Down from the root, one level per name of the key.
    for (;;) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            QTreeWidgetItem* child = node->child(i);
            const QString childKey = key(child);
            if (childKey == wanted) return child;
            const bool below =
                wanted.startsWith(childKey) && (childKey.endsWith(QLatin1Char('\\')) ||
                                                wanted.at(childKey.size()) == QLatin1Char('\\'));
            if (below && !isFiller(child)) next = child;
        }
        if (!next) return nullptr;
        node = next;
    }
}

QTreeWidgetItem* FolderNodes::childNamed(QTreeWidgetItem* parent, const QString& name) {
    QTreeWidgetItem* match = nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (isFiller(child)) continue;
        if (child->text(0) == name) return child;
        if (!match && child->text(0).compare(name, Qt::CaseInsensitive) == 0) match = child;
    }
    return match;
}

bool FolderNodes::loaded(const QTreeWidgetItem* node) {
    return node && node->data(0, LoadedRole).toBool();
}

void FolderNodes::setLoaded(QTreeWidgetItem* node, bool isLoaded) {
    node->setData(0, LoadedRole, isLoaded);
    if (isLoaded && !isRoot(node)) sortChildren(node);
}

QTreeWidgetItem* FolderNodes::addFolders(QTreeWidgetItem* parent, const QStringList& names) {
    QSet<QString> present;
    for (int i = 0; i < parent->childCount(); ++i) present.insert(key(parent->child(i)));
    QList<QTreeWidgetItem*> added;
    for (const QString& name : names) {
        const QString folderKey = joinKey(key(parent), name);
        if (present.contains(folderKey)) continue;
        present.insert(folderKey);
        added.append(newFolderNode(folderKey, name));
    }
    parent->addChildren(added);
    if (loaded(parent)) sortChildren(parent);
    return added.isEmpty() ? nullptr : added.first();
}

void FolderNodes::sortChildren(QTreeWidgetItem* node) {
    QList<QTreeWidgetItem*> children;
    for (int i = 0; i < node->childCount(); ++i) children.append(node->child(i));
    const auto before = [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return textBefore(a->text(0), b->text(0));
    };
    if (std::is_sorted(children.begin(), children.end(), before)) return;
    QList<QTreeWidgetItem*> open;
    for (QTreeWidgetItem* child : children) collectOpen(child, open);
    QTreeWidgetItem* current = m_tree->currentItem();
    // NOLINTNEXTLINE(readability-suspicious-call-argument): is current below node?
    const bool currentBelow = current && isBelow(current, node);
    children = node->takeChildren();
    std::stable_sort(children.begin(), children.end(), before);
    node->addChildren(children);
    reopen(open);
    if (currentBelow) m_tree->setCurrentItem(current);
}

QString FolderNodes::key(const QTreeWidgetItem* node) {
    return node ? node->data(0, KeyRole).toString() : QString();
}

int FolderNodes::image(const QTreeWidgetItem* node) {
    return node ? node->data(0, ImageRole).toInt() : 0;
}

bool FolderNodes::isRoot(const QTreeWidgetItem* node) {
    return key(node) == RootKey;
}

bool FolderNodes::isDrive(const QTreeWidgetItem* node) {
    return node && !isRoot(node) && key(node).size() == 3;
}

bool FolderNodes::isFolder(const QTreeWidgetItem* node) {
    const int kind = image(node);
    return node && !isDrive(node) && !isFiller(node) &&
           (kind == TreeImage::ClosedFolder || kind == TreeImage::OpenFolder);
}

bool FolderNodes::isFiller(const QTreeWidgetItem* node) {
    return node && key(node).endsWith(FillerText);
}

void FolderNodes::rename(QTreeWidgetItem* node, const QString& name) {
    const QString oldKey = key(node);
    const QString newKey = joinKey(parentKey(oldKey), name);
    node->setText(0, name);
    rekey(node, oldKey, newKey);
    QTreeWidgetItem* parent = node->parent();
    if (!parent || !loaded(parent)) return;
    QList<QTreeWidgetItem*> open;
    collectOpen(node, open);
    QTreeWidgetItem* current = m_tree->currentItem();
    // NOLINTNEXTLINE(readability-suspicious-call-argument): is current below node?
    const bool currentBelow = current && (current == node || isBelow(current, node));
    parent->takeChild(parent->indexOfChild(node));
    placeSorted(parent, node);
    reopen(open);
    if (currentBelow) m_tree->setCurrentItem(current);
}

void FolderNodes::rekey(QTreeWidgetItem* node, const QString& oldKey, const QString& newKey) {
    node->setData(0, KeyRole, newKey + key(node).mid(oldKey.size()));
    for (int i = 0; i < node->childCount(); ++i) rekey(node->child(i), oldKey, newKey);
}

void FolderNodes::placeSorted(QTreeWidgetItem* parent, QTreeWidgetItem* child) {
    if (!loaded(parent)) {
        parent->addChild(child);
        return;
    }
    // The first sibling that sorts after the child, by halving.
    int low = 0, high = parent->childCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (textBefore(child->text(0), parent->child(middle)->text(0)))
            high = middle;
        else
            low = middle + 1;
    }
    parent->insertChild(low, child);
}

bool FolderNodes::isBelow(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor) {
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        if (up == ancestor) return true;
    return false;
}

QString FolderNodes::joinKey(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('\\')) ? folder + name : folder + QLatin1Char('\\') + name;
}

QString FolderNodes::parentKey(const QString& key) {
    if (key.size() <= 3) return QString();
    const qsizetype slash = key.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0) return QString();
    // "C:\Data" has the drive "C:\" as its parent, backslash and all.
    return slash <= 2 ? key.left(3) : key.left(slash);
}

QString FolderNodes::driveKey(const QString& path) {
    if (path.size() < 2) return QString();
    return path.left(1).toUpper() + QStringLiteral(":\\");
}

}  // namespace tandrel
