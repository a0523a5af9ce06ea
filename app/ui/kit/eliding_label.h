#pragma once
// A label for a path or a file name that may be longer than the window is
// wide: it keeps its whole text (and shows it as its tooltip) but paints it
// cut in the middle, so that the drive and the name's end stay readable and
// the window does not grow with the text.

#include <QLabel>

namespace tandrel {

class ElidingLabel : public QLabel {
    Q_OBJECT
  public:
    // `widthInChars`: the width the label asks for, in average characters.
    explicit ElidingLabel(int widthInChars, QWidget* parent = nullptr);

    void setFullText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateToolTip();

    int m_widthInChars;
};

}  // namespace tandrel
