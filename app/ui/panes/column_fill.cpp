/*
 * Keeps one column of a list stretched over the room the others leave. Resizes of the viewport,
 * changes of section widths and newly chosen widths all end in fill(), which gives the column the
 * larger of its chosen width and the free room.
 */
#include "app/ui/panes/column_fill.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

namespace tandrel {

ColumnFill::ColumnFill(QTreeView* list, int column)
    : QObject(list),
      m_list(list),
      m_viewport(list->viewport()),
      m_column(column),
      m_chosen(list->columnWidth(column)) {
    list->header()->setStretchLastSection(false);
    list->viewport()->installEventFilter(this);
    connect(list->header(), &QHeaderView::sectionResized, this, &ColumnFill::sectionResized);
}

void ColumnFill::setChosenWidth(int width) {
    m_chosen = width;
    fill();
}

bool ColumnFill::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_viewport) fill();
    return QObject::eventFilter(watched, event);
}

// A drag of the column itself chooses its width; a drag of another one
// leaves it more or less room to fill.
void ColumnFill::sectionResized(int column, int newSize) {
    if (m_filling) return;
    if (column == m_column) m_chosen = newSize;
    fill();
}

void ColumnFill::fill() {
    const QHeaderView* header = m_list->header();
    int others = 0;
    for (int column = 0; column < header->count(); ++column)
        if (column != m_column && !header->isSectionHidden(column))
            others += header->sectionSize(column);
    // With other columns of 300 and a chosen width of 120, a viewport of 500 gives 200 and one of
    // 380 gives 120.
    const int width = std::max(m_chosen, m_list->viewport()->width() - others);
    if (header->sectionSize(m_column) == width) return;
    // setColumnWidth emits sectionResized at once; without the flag the filled width would become
    // the chosen one.
    m_filling = true;
    m_list->setColumnWidth(m_column, width);
    m_filling = false;
}

}  // namespace tandrel
