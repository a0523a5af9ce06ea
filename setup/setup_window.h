#pragma once
// The setup's one window: the list of steps, each with an arrow that shows
// when the step begins, and the program's own lines below.

#include <QLabel>
#include <QVector>
#include <QWidget>

namespace tandrel::setup {

class SetupWindow : public QWidget {
    Q_OBJECT

  public:
    // Steps by arrow number; the last step's label is lbl(6).
    static constexpr int StepCount = 6;

    explicit SetupWindow(const QString& programFolder, QWidget* parent = nullptr);

    void showArrow(int step);
    bool arrowShown(int step) const;
    void centreOnScreen();

  private:
    void addStep(int step, int labelIndex, const QString& text);
    void addProgramLines();
    void loadBackground(const QString& programFolder);

    QVector<QLabel*> m_arrows;
};

}  // namespace tandrel::setup
