#pragma once
// WRITEREGVALUE's work: writes one double-word value under a key given as a
// full path ("HKEY_LOCAL_MACHINE\System\...") and explains each failure in a
// message box of its own.

#include <cstdint>
#include <functional>
#include <string>

#include "registry/registry_places.h"

namespace tandrel::registry {

using BoxSink = std::function<void(const std::string& title, const std::string& text, int icon)>;

// -1 when the value was written, 0 otherwise (after a box). The key must
// exist: it is never created. The four bytes are read from `value`.
int32_t writeRegValue(const RegistryPlaces& places, const char* keyPath, const char* valueName,
                      const void* value, const BoxSink& box);

}  // namespace tandrel::registry
