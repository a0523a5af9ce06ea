/*
 * Leaves the editing itself to the base delegate and steps in at both ends: whether an editor
 * opens, and where the typed name goes.
 */
#include "app/ui/kit/rename_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

namespace tandrel {

RenameDelegate::RenameDelegate(MayEdit mayEdit, QObject* parent)
    : QStyledItemDelegate(parent), m_mayEdit(std::move(mayEdit)) {}

QWidget* RenameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    // Without a callback no index is barred; a null editor tells the view not to edit.
    if (m_mayEdit && !m_mayEdit(index)) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void RenameDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                  const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    const QString name = line->text();
    // An unchanged name asks for no rename, but an empty one is passed on. The persistent index
    // follows its item if rows move before a queued slot runs.
    if (name != index.data(Qt::DisplayRole).toString())
        emit renameRequested(QPersistentModelIndex(index), name);
}

bool keyBelongsToEditor(const QAbstractItemView* view) {
    if (const auto* editor =
            view->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        editor && editor->isVisible())
        return true;
    // Focus on the view itself does not count, only focus on a widget inside it.
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != view && view->isAncestorOf(focus);
}

}  // namespace tandrel
