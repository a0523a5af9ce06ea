#pragma once
// The last shown column of a report list reaches to the list's right edge
// when the columns are narrower than the list, so that the header runs the
// whole width as the window grows. The width that column was given (by the
// settings or by the user's drag) is kept apart from the filled one: it is
// what the settings save, and what the column goes back to as the list
// narrows.

#include <QObject>

class QTreeView;

namespace tandrel {

class ColumnFill : public QObject {
    Q_OBJECT
  public:
    ColumnFill(QTreeView* list, int column);

    // The width given to the column, not the filled one.
    int chosenWidth() const { return m_chosen; }
    void setChosenWidth(int width);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void sectionResized(int column, int newSize);
    void fill();

    QTreeView* m_list;
    // Kept from the start: while the list is destroyed its viewport still
    // sends events, and the list is no longer a scroll area to ask.
    QObject* m_viewport;
    int m_column;
    int m_chosen;
    bool m_filling = false;
};

}  // namespace tandrel
