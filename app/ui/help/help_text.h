#pragma once
// ShowHelpText: a help text in the yellow window `Details`, sized to the text
// and placed at the pointer, shown modally; any key, or a click, closes it.
// With an empty section, `key` is the text.

#include <string_view>

class QWidget;

namespace tandrel {

struct AppState;

void ShowHelpText(AppState& state, std::string_view section, std::string_view key,
                  QWidget* over = nullptr);

// The same window kept above all others, for callers that stay on top.
void showTopmostHelpText(AppState& state, std::string_view section, std::string_view key,
                         QWidget* over = nullptr);

}  // namespace tandrel
