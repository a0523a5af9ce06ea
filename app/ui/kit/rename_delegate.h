#pragma once
// In-place renaming for the trees and lists: the editor opens only where the
// view's controller allows it, and the name typed is handed to the
// controller instead of being written into the item. The controller renames
// on disk or on the peer first and changes the item only when that worked,
// so a refused name never shows. The hand-over is queued: it runs once the
// editor has closed, never inside the editor's own key handling (a request
// to the peer lets events run).

#include <functional>

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace tandrel {

class RenameDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using MayEdit = std::function<bool(const QModelIndex& index)>;
    RenameDelegate(MayEdit mayEdit, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  signals:
    void renameRequested(const QPersistentModelIndex& index, const QString& name) const;

  private:
    MayEdit m_mayEdit;
};

// Whether a key that reaches `view` belongs to its rename editor: while the
// editor is open (it passes on the Return that ends it, and where the window
// is not active it holds no focus), or while it has the focus.
bool keyBelongsToEditor(const QAbstractItemView* view);

}  // namespace tandrel
