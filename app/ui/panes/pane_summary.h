#pragma once
// What status panel 2 says about a pane: "Local: 3 Files in folder: C:\Data"
// once a list is filled or a tree gets the focus, "Local: 2 Files selected:,
// 1.5 KB" when the selection changes, and without the size after Select All.

#include <cstdint>

#include <QString>

#include "app/core/view_state.h"

namespace tandrel {

struct AppState;

// Empty when `path` is empty. `notShown` files of the folder that the list
// leaves out (names the other PC cannot hold) are counted after the path.
QString folderSummary(const AppState& state, Side side, int64_t files, const QString& path,
                      int64_t notShown = 0);
QString selectionSummary(const AppState& state, Side side, int64_t selected, uint64_t bytes);
QString selectAllSummary(const AppState& state, Side side, int64_t files);

}  // namespace tandrel
