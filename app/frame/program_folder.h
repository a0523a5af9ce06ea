#pragma once
// The program folder: settings, log, port table and language files live there.

#include <string>

#include <QString>

namespace tandrel {

// The folder given (--folder or TANDREL_FOLDER), created when missing; else
// the folder of the executable when it is writable. Empty with `error` set
// when neither will do.
QString resolveProgramFolder(const std::string& given, std::string& error);

}  // namespace tandrel
