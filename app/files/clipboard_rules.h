#pragma once
// Checks made on the clipboard (state.lstClipBoard: entry 0 the operation,
// 1 the source view's name, 2 the destination, 3.. the items) before a paste
// or a drop goes ahead.

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct AppState;

// Shows the refusal boxes (through state.prompts()) and returns true when
// entry 2 lies in or is the source folder of entry 3.
bool DestinationInsideSource(AppState& state);

// "Copy" when the first item's drive letter differs from entry 2's, else "Cut".
std::string DropOperation(const AppState& state);

// Two Windows paths that name the same entry: equal without regard to
// letter case, as file systems on both PCs match names.
bool SamePath(std::string_view a, std::string_view b);

// This PC: the clipboard's items that no longer exist, taken out and returned.
std::vector<std::string> TakeOutVanishedLocalItems(AppState& state);

}  // namespace tandrel
