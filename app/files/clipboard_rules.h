#pragma once
// Checks made on the clipboard (state.lstClipBoard) before a paste or a drop
// goes ahead.

#include <string>
#include <string_view>
#include <vector>

#include "app/core/program_clipboard.h"

namespace tandrel {

struct AppState;

// Shows the refusal boxes (through state.prompts()) and returns true when
// the destination lies in or is the first item's folder.
bool DestinationInsideSource(AppState& state);

// Two Windows paths that name the same entry: equal without regard to
// letter case, as file systems on both PCs match names.
bool samePath(std::string_view a, std::string_view b);

// This PC: the clipboard's items that no longer exist, taken out and returned.
std::vector<std::string> takeOutVanishedLocalItems(AppState& state);

}  // namespace tandrel
