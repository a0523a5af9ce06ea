#pragma once
// The window `About`: the product, its version, its makers and a picture.
// From the Help menu it stays until it is clicked, its menu item checked
// meanwhile; opened by the program itself (at start-up and whenever the
// connection search begins) it is a splash that closes after a few seconds.
// A click anywhere on it closes it.

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QTimer;

namespace tandrel {

struct AppState;

class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int SplashTwips = 1620;
    static constexpr int MenuTwips = 1770;
    static constexpr int SplashMs = 4000;

    // `menuItem` is zAbout (made checkable here); it may be null.
    AboutWindow(AppState& state, QWidget* main, QAction* menuItem);

    // zAbout: opens the window until it is clicked. An open splash stays
    // open too, and now says how to close it.
    void openFromMenu();
    // A splash, unless the window is open already.
    void showSplash();
    bool openedFromMenu() const { return m_fromMenu; }

  protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void showOwnLines();
    void open(bool fromMenu);
    void applyTitleFont();
    void layOut();
    void place();
    void splashTimeUp();

    AppState& m_state;
    QWidget* m_main;
    QPointer<QAction> m_item;
    QPointer<QWidget> m_keyboardWindow;  // the window that had the keyboard
    QLabel* m_title;
    QLabel* m_version;
    QLabel* m_rights;
    QLabel* m_picture;
    QLabel* m_click;
    QTimer* m_close;  // tmrClose
    bool m_fromMenu = false;
};

}  // namespace tandrel
