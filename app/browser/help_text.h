#pragma once
// ShowHelpText: a help text of section "Text" in the yellow window `Details`,
// shown modally; any key, or a click, closes it.

#include <string_view>

class QWidget;

namespace tandrel {

struct AppState;

void ShowHelpText(AppState& state, std::string_view key, QWidget* over = nullptr);

}  // namespace tandrel
