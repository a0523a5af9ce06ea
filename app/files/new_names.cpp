#include "app/files/new_names.h"

#include <algorithm>

#include "platform/file_names.h"

namespace tandrel {

bool IsValidNewName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return isForbiddenNameCharacter(static_cast<unsigned char>(c));
    });
}

}  // namespace tandrel
