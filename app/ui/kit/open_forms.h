#pragma once
// FormIsLoaded: whether a window of that name is open. Windows carry their
// form's name as objectName.

#include <QString>

namespace tandrel {

bool FormIsLoaded(const QString& name);

}  // namespace tandrel
