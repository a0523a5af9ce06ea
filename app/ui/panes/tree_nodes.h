#pragma once
// The node scheme both folder trees share. Every node is keyed by its full
// Windows path; the root is "Drives", a drive "C:\", a folder its parent's
// key and its name joined by one backslash. A node's tag says whether its
// subfolders are loaded; a remote node whose subfolders exist on the peer
// but are not loaded yet holds one filler child ("C:\Data|Filler|"), so
// that the tree shows an expand button for it. Children of a loaded node
// are kept in the order of their texts.

#include <QIcon>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace tandrel {

class FolderNodes {
  public:
    static const QString RootKey;     // "Drives"
    static const QString FillerText;  // "|Filler|"

    explicit FolderNodes(QTreeWidget* tree);

    QTreeWidget* tree() const { return m_tree; }

    // Empties the tree and adds the root (image 3).
    QTreeWidgetItem* reset();
    QTreeWidgetItem* root() const;
    // A drive node "(C)..." under the root, image = kind, at the end.
    QTreeWidgetItem* addDrive(char letter, int kind, const QString& text, int index = -1);
    // The folder node `name` under `parent` (images 1 and 2), at its sorted
    // place when the parent keeps its children sorted; the node that is
    // there already when one has that key.
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const QString& name);
    // Many folders at once (a level just read); names already there are
    // skipped. Returns the first node added.
    QTreeWidgetItem* addFolders(QTreeWidgetItem* parent, const QStringList& names);
    void addFiller(QTreeWidgetItem* parent);
    // True when there was one to remove.
    bool removeFiller(QTreeWidgetItem* parent);

    // The node of the key `wanted`, or null.
    QTreeWidgetItem* find(const QString& wanted) const;
    // The child of `parent` whose text reads `name` without regard to
    // letter case (the exact spelling first), or null.
    static QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& name);

    // The tag: -1 once the node's subfolders are loaded. Loading also makes
    // the node keep its children sorted.
    static bool loaded(const QTreeWidgetItem* node);
    void setLoaded(QTreeWidgetItem* node, bool loaded);

    static QString key(const QTreeWidgetItem* node);
    static int image(const QTreeWidgetItem* node);
    static bool isRoot(const QTreeWidgetItem* node);
    static bool isDrive(const QTreeWidgetItem* node);
    static bool isFolder(const QTreeWidgetItem* node);
    static bool isFiller(const QTreeWidgetItem* node);
    // Whether `ancestor` is above `node`.
    static bool isBelow(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor);

    // Renames a node: its text, its key and the keys of all its
    // descendants; it moves to its sorted place among its siblings.
    void rename(QTreeWidgetItem* node, const QString& name);

    // Keys as texts: "C:\" + "Data" is "C:\Data", "C:\Data" + "x" is
    // "C:\Data\x"; the parent of "C:\Data" is "C:\", of "C:\" none.
    static QString joinKey(const QString& folder, const QString& name);
    static QString parentKey(const QString& key);
    // "C:\" of any path on drive C (the letter in upper case).
    static QString driveKey(const QString& path);

  private:
    QTreeWidgetItem* newFolderNode(const QString& key, const QString& name) const;
    void sortChildren(QTreeWidgetItem* node);
    void placeSorted(QTreeWidgetItem* parent, QTreeWidgetItem* child);
    static void rekey(QTreeWidgetItem* node, const QString& oldKey, const QString& newKey);

    QTreeWidget* m_tree;
    QIcon m_folderIcon;
};

}  // namespace tandrel
