#pragma once
// Switching the port driver off: the driver service's start value goes to 4
// through the port library's registry writer (which explains its own
// failures in boxes), then Instdrv takes the boot-time loading away.

#include <QString>

class QWidget;

namespace tandrel::uninstall {

enum class SwitchResult { Done, LibraryMissing, Refused };

// Loads libTDLink32.so from `programFolder` and writes the value; the
// library's boxes are shown over `parent`. `detail` gets the loader's reason
// when the library cannot be loaded.
SwitchResult writeDriverStartOff(const QString& programFolder, QWidget* parent, QString& detail);

// Runs the program folder's Instdrv so that the system follows the registry
// (the module no longer loaded at boot). Waited for while the window keeps
// painting; a missing Instdrv is ignored.
void applyDriverState(const QString& programFolder);

// As root, deletes the device rule Instdrv installed and has udev reload its
// rules; errors are ignored.
void removeDeviceRule();

}  // namespace tandrel::uninstall
