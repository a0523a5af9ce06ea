/*
 * Decides whether a name typed for a rename or a new folder may be used, and tells the user when
 * it may not. `newNameFault` sorts out the fault, with the general rules ahead of those of 16
 * mode, and `acceptNewName` turns that fault into a message. For a rename, `renamedName` first
 * cuts the bare name out of the edited path.
 */
#include "app/files/new_names.h"

#include <algorithm>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/path_names.h"
#include "platform/file_names.h"

namespace tandrel {

bool isValidNewName(std::string_view name) {
    if (name.find_first_not_of(" .") == std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return isForbiddenNameCharacter(static_cast<unsigned char>(c));
    });
}

NameFault newNameFault(std::string_view name, int linkMode) {
    if (!isValidNewName(name)) return NameFault::NotAName;
    if (linkMode != 16) return NameFault::None;
    if (name.find(' ') != std::string_view::npos) return NameFault::DosBlank;
    // The first dot divides the name, so "a.b.txt" has 1 character before it and 5 after and is
    // refused, while "archive.tar" with 7 and 3 passes.
    const auto dot = name.find('.');
    const size_t before = dot == std::string_view::npos ? name.size() : dot;
    const size_t after = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    return before <= 8 && after <= 3 ? NameFault::None : NameFault::DosLength;
}

std::string_view renamedName(std::string_view oldPath, std::string_view newPath) {
    const std::string prefix = JoinPath(SplitPath(oldPath).folder, "");
    // The comparison is case-sensitive. A path outside the old folder comes back whole, and its
    // backslashes then make `isValidNewName` refuse it. The result is a view into `newPath` and
    // must not outlive that text.
    if (newPath.substr(0, prefix.size()) != prefix) return newPath;
    return newPath.substr(prefix.size());
}

bool acceptNewName(AppState& state, std::string_view name, int linkMode, NameUse use) {
    switch (newNameFault(name, linkMode)) {
        case NameFault::None:
            return true;
        case NameFault::DosLength:
            // The 8.3 rule shows its own box.
            return IsDosName(state, name);
        case NameFault::NotAName:
        case NameFault::DosBlank:
            break;
    }
    const QString text = use == NameUse::Folder ? GetText(state, "Text", "Folder name")
                                                : GetText(state, "Text", "Can't rename file.");
    state.prompts().messageBox(text, QStringLiteral("Tandrel"), MsgButtons::Ok,
                               MsgIcon::Exclamation);
    return false;
}

}  // namespace tandrel
