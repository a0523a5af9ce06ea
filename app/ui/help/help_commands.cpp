#include "app/ui/help/help_commands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/ui/help/help_text.h"
#include "app/ui/help/order_form.h"

namespace tandrel {
namespace {

struct HelpItem {
    std::string_view item;  // the menu item's name
    std::string_view key;   // its text in section "Text"
};

constexpr std::array<HelpItem, 10> HelpItems{{
    {"zMethod", "zMethod"},
    {"zTransferSpeed", "TransferSpeed"},
    {"zTransSysFiles", "zTransSysFiles"},
    {"zTransApps", "zTransApps"},
    {"zLFNs", "zLFNs"},
    {"zAboutCable", "About Cable"},
    {"zGetCable", "Get Cable"},
    {"zAsk", "Tech Support"},
    {"zUpdate", "Updates"},
    {"zAboutLang", "zAboutLang"},
}};

const HelpItem* helpItem(const QString& name) {
    const auto found = std::find_if(HelpItems.begin(), HelpItems.end(), [&](const HelpItem& item) {
        return name == QLatin1String(item.item.data(), qsizetype(item.item.size()));
    });
    return found == HelpItems.end() ? nullptr : &*found;
}

}  // namespace

bool isHelpCommand(const QString& name) {
    return name == QLatin1String("zOrderCable") || helpItem(name);
}

void runHelpCommand(AppState& state, const QString& name, QWidget* main) {
    if (name == QLatin1String("zOrderCable")) {
        openOrderForm(state, orderFormFolders(state), main);
    } else if (const HelpItem* item = helpItem(name)) {
        ShowHelpText(state, "Text", item->key, main);
    }
}

}  // namespace tandrel
