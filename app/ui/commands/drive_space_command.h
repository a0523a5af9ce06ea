#pragma once
// Tools, Available Drive Space (zDriveSpace): the free space of every drive
// of both PCs in one box.

namespace tandrel {

struct AppState;
class ToolTips;

void showDriveSpaceReport(AppState& state, ToolTips& tips);

}  // namespace tandrel
