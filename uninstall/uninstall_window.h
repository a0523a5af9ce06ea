#pragma once
// The uninstaller's one window: where the installation is, and the buttons
// that remove it or leave.

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tandrel::uninstall {

class UninstallWindow : public QWidget {
    Q_OBJECT

  public:
    explicit UninstallWindow(const QString& programFolder, QWidget* parent = nullptr);

    // 0, or 1 when the run ended because the driver could not be switched off.
    int exitCode() const { return m_exitCode; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void buildControls();
    void centreOnScreen();
    void uninstall();
    bool mayRemoveHere();
    bool askLastChance();
    bool switchDriverOff();
    void endRun(int exitCode);
    void pause(int milliseconds);

    QString m_programFolder;
    QPixmap m_background;
    QLabel* m_lbl = nullptr;
    QLabel* m_lblInstalled = nullptr;
    QPushButton* m_cmdUninstall = nullptr;
    QPushButton* m_cmdExit = nullptr;
    int m_exitCode = 0;
};

}  // namespace tandrel::uninstall
