#pragma once
// The working surface of the main window below its menu bar: the Local pane
// on top, the Remote pane below, each with its label, its path label, its
// folder tree and its file list; the cyan bar between the panes and the
// grey bar between trees and lists, which shows only while the pointer is
// over the gap.

#include <array>

#include <QWidget>

#include "app/core/view_state.h"
#include "app/ui/panes/pane_layout.h"

class QLabel;
class QTreeWidget;

namespace tandrel {

struct AppState;
class ColumnFill;
class SplitterBar;
class ToolTips;

class PaneArea : public QWidget {
    Q_OBJECT
  public:
    PaneArea(AppState& state, ToolTips& tips, QWidget* parent);

    QTreeWidget* tree(Side side) const { return side == Side::Local ? m_tvLocal : m_tvRemote; }
    QTreeWidget* list(Side side) const { return side == Side::Local ? m_lvLocal : m_lvRemote; }
    QLabel* paneLabel(Side side) const { return side == Side::Local ? m_lblLocal : m_lblRemote; }
    QLabel* pathLabel(Side side) const {
        return side == Side::Local ? m_lblLocalPath : m_lblRemotePath;
    }
    SplitterBar* horizontalBar() const { return m_picHorizontal; }
    SplitterBar* verticalBar() const { return m_picVertical; }

    // The bars' places in this area, in pixels.
    int barTop() const;
    int barLeft() const;
    void setBarTop(int top);
    void setBarLeft(int left);

    // The widths of a list's Name, Size and Date columns, in pixels.
    std::array<int, 3> columnWidths(Side side) const;
    void setColumnWidths(Side side, const std::array<int, 3>& widths);

    // The pane labels and the column headers in the language in use.
    void applyTexts();
    // Shows a path label's text, at once.
    void showPath(Side side, const QString& path);

    // The resize handler's work: rows, then columns, then the lists redrawn.
    void arrange();
    void arrangeRows();
    void arrangeColumns();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildPane(Side side);
    ColumnFill* dateFill(Side side) const {
        return side == Side::Local ? m_localDate : m_remoteDate;
    }
    PaneMeasures measures() const;
    PaneGeometry currentGeometry() const;
    void place(const PaneGeometry& geometry);
    void placePathLabels();
    void horizontalBarDropped();
    void verticalBarDropped();

    AppState& m_state;
    ToolTips& m_tips;
    QLabel* m_lblLocal = nullptr;
    QLabel* m_lblLocalPath = nullptr;
    QTreeWidget* m_tvLocal = nullptr;
    QTreeWidget* m_lvLocal = nullptr;
    QLabel* m_lblRemote = nullptr;
    QLabel* m_lblRemotePath = nullptr;
    QTreeWidget* m_tvRemote = nullptr;
    QTreeWidget* m_lvRemote = nullptr;
    ColumnFill* m_localDate = nullptr;  // the Date columns, out to the lists' edges
    ColumnFill* m_remoteDate = nullptr;
    SplitterBar* m_picHorizontal = nullptr;
    SplitterBar* m_picVertical = nullptr;
};

}  // namespace tandrel
