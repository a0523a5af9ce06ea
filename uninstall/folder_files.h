#pragma once
// Finding one of the installation's files in the program folder, whose
// names may be in any letter case.

#include <QString>

namespace tandrel::uninstall {

// The full path of the file `name` in `folder` in any letter case (the exact
// name first), or empty when there is none.
QString findInFolder(const QString& folder, const QString& name);

}  // namespace tandrel::uninstall
