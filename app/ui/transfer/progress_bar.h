#pragma once
// The Transfer window's progress bar: a bordered box that fills with cyan
// from the left. The filled part counts in steps one "l" of the box's font
// wide, rounded to the nearest step and one short of the whole while any
// byte is left to show, so that the bar is never quite full; nothing to
// transfer leaves it empty.

#include <cstdint>

#include <QFrame>

namespace tandrel {

class ProgressBar : public QFrame {
    Q_OBJECT
  public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void setProgress(int64_t done, int64_t total);
    // The pixels of the inside that are filled at the present progress.
    int filledWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int64_t m_done = 0;
    int64_t m_total = 0;
};

}  // namespace tandrel
