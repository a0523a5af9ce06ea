/*
 * Gathers the free space report while the program counts as busy, then shows it in a message box
 * after the inner block has ended both scopes.
 */
#include "app/ui/commands/drive_space_command.h"

#include "app/catalogue/info_payloads.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/link/request_reply.h"
#include "app/transfer/drive_space_report.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/kit/busy_scope.h"

namespace tandrel {

void showDriveSpaceReport(AppState& state, ToolTips& tips) {
    tips.hide();
    QString text;
    {
        BusyScope busy(state);
        // A Stop is for the asking alone; the box shows what was gathered.
        const StopScope asking(state.work, StopScope::Nesting::Apart);
        // The report calls back with one drive letter at a time; each call asks the peer and
        // passes on its text and whether the asking was stopped.
        text = driveSpaceReport(state, [&state](char letter) {
            const RemoteReply reply =
                RemoteRequest(state, MessageCode::GetFreeSpace, freeSpacePayload(letter));
            return PeerReply{reply.text, reply.outcome.stopped()};
        });
    }
    state.prompts().messageBox(text, GetText(state, "Text", "Drive Space"), MsgButtons::Ok,
                               MsgIcon::Information);
}

}  // namespace tandrel
