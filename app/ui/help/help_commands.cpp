/*
 * Ties the Help menu's commands to what they do. A table pairs commands with text keys, and one
 * loop binds them all to the same modal help text call. The order form command is bound apart,
 * since it starts a program and falls back to a help text when that fails.
 */
#include "app/ui/help/help_commands.h"
#include "app/ui/kit/menu_command_table.h"

#include <array>
#include <string_view>

#include "app/ui/help/help_text.h"
#include "app/ui/help/order_form.h"

namespace tandrel {
namespace {

struct HelpItem {
    MenuCommand command;
    std::string_view key;  // its text in section "Text"
};

constexpr std::array<HelpItem, 10> HelpItems{{
    {MenuCommand::Method, "zMethod"},
    {MenuCommand::TransferSpeed, "TransferSpeed"},
    {MenuCommand::TransferSystemFiles, "zTransSysFiles"},
    {MenuCommand::TransferApplications, "zTransApps"},
    {MenuCommand::LongFileNames, "zLFNs"},
    {MenuCommand::AboutCable, "About Cable"},
    {MenuCommand::GetCable, "Get Cable"},
    {MenuCommand::Ask, "Tech Support"},
    {MenuCommand::Update, "Updates"},
    {MenuCommand::AboutLanguage, "zAboutLang"},
}};

}  // namespace

void bindHelpCommands(MenuDispatch& dispatch, AppState& state, QWidget* main) {
    // The folders are worked out when the command runs, not at binding; `state` is held by
    // reference and must outlive the binding.
    dispatch.bind(MenuCommand::OrderCable,
                  [&state, main] { openOrderForm(state, orderFormFolders(state), main); });
    for (const HelpItem& item : HelpItems) {
        // A copy for the handler, which runs long after the loop; its characters are a literal's,
        // so the view stays valid.
        const std::string_view key = item.key;
        dispatch.bind(item.command,
                      [&state, key, main] { ShowHelpText(state, "Text", key, main); });
    }
}

}  // namespace tandrel
