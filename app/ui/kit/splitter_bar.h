#pragma once
// A splitter bar of the main window (picHorizontal, picVertical): a plain
// coloured strip that follows the pointer while the left button drags it
// and reports where it was dropped. The window clamps it and lays the
// panes out again.

#include <QWidget>

namespace tandrel {

class SplitterBar : public QWidget {
    Q_OBJECT
  public:
    SplitterBar(Qt::Orientation orientation, const QColor& colour, QWidget* parent);

  signals:
    // The left button was let go: the bar stands where it was dropped.
    void dropped();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Qt::Orientation m_orientation;
    bool m_dragging = false;
};

}  // namespace tandrel
