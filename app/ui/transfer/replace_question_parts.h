#pragma once
// The pieces both overwrite questions are made of: plain named labels, the
// first line that names the file, and the row of answer buttons with their
// tips.

#include <functional>
#include <vector>

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace tandrel {

struct AppState;
class ToolTips;

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent);

// "This folder already contains a file named" and, at once after it, the
// name in single quotes, bold (`lbl(2)`, `lblFName`).
QHBoxLayout* fileNameLine(AppState& state, const QString& fileName, QWidget* parent);

// The buttons `cmd(0)`.. captioned from section Buttons by `keys`, the first
// one the default, each with its tip; `chosen` gets the index of the button
// pressed.
QHBoxLayout* answerButtons(AppState& state, ToolTips& tips, const std::vector<const char*>& keys,
                           QWidget* parent, const std::function<void(int)>& chosen);

}  // namespace tandrel
