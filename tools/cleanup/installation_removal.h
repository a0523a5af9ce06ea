#pragma once
// Taking the installation's own files out of a folder. Only names of the
// installation's file list go (matched without regard to case); a symbolic
// link of such a name is removed as a link and never followed; folders and
// every other file stay. Failures are left for the caller to notice.

#include <QString>

namespace tandrel {

// Removes the installation's files directly in `folder`. False when the
// folder cannot be opened as a real folder (missing, or a symbolic link).
bool removeInstallationFiles(const QString& folder);

// The same in `folder`'s subfolder "Temp" (any letter case, never a link),
// then that subfolder when it is empty.
void removeTempSubfolder(const QString& folder);

// Removes `folder` when it is an empty real folder; true when it is gone.
bool removeFolderIfEmpty(const QString& folder);

}  // namespace tandrel
