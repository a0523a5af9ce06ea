#pragma once
// Sizes and dates as the user (and a peer's user) reads them.

#include <cstdint>

#include <QString>

namespace tandrel {

// Decimal units: below 1000 "n bytes", then KB, MB, GB and TB, the number
// cut to its first five characters (1500 gives "1.5 KB", 123456 "123.4 KB").
QString SizeText(uint64_t bytes);

// A universal file time in local time, the locale's short date and time.
QString DateText(uint64_t fileTime);

}  // namespace tandrel
