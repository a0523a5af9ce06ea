/*
 * mkdtemp writes the unique ending into the name in place; a failure leaves the path empty, and
 * the destructor then removes nothing.
 */
#include "cable_folder.h"

#include <stdlib.h>

#include <filesystem>

#include "ports/cable_end.h"

namespace tandrel::bench {

CableFolder::CableFolder(const std::string& prefix) {
    std::string path = defaultCableFolder() + "/" + prefix + "-XXXXXX";
    if (mkdtemp(path.data())) m_path = path;
}

CableFolder::~CableFolder() {
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace tandrel::bench
