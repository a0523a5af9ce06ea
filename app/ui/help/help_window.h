#pragma once
// The help window `Details`: a borderless yellow window with the text box
// `txt` and the Close strip `lblClose` under it. Any key, or a press on the
// strip or the window, closes it at once; a press in the text closes it a
// moment later. The scroll bar only scrolls, so a long text can be read.

#include <QDialog>

#include "app/ui/help/help_window_size.h"

class QLabel;
class QTimer;
class QPlainTextEdit;

namespace tandrel {

class HelpWindow : public QDialog {
  public:
    HelpWindow(const QString& text, const QString& closeText, QWidget* parent = nullptr,
               Qt::WindowFlags extraFlags = {});

    // The text measured in the window's font, for helpWindowPlace.
    HelpTextMetrics metrics() const;
    void applyPlace(const HelpWindowPlace& place);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int linesAt(int boxWidth) const;
    void blink();
    void setStripColour(const QColor& colour);
    void hideCaret();
    void closeSoon();

    QPlainTextEdit* m_text;
    QLabel* m_close;
    QTimer* m_blink;      // tmrBlink
    QTimer* m_hideCaret;  // tmrHideCaret
    bool m_unload = false;
    bool m_darkStrip = false;
};

}  // namespace tandrel
