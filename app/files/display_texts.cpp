#include "app/files/display_texts.h"

#include <charconv>
#include <string>

#include "platform/file_time.h"
#include "platform/local_time_text.h"

namespace tandrel {
namespace {

// The number-to-text conversion of a double: up to 15 significant digits,
// no trailing zeros, and a point whatever the locale says (to_chars, unlike
// printf, never asks it).
std::string numberText(double value) {
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return std::string(text, end);
}

}  // namespace

QString SizeText(uint64_t bytes) {
    struct Unit {
        double limit;
        double divisor;
        const char* name;
    };
    static constexpr Unit units[] = {{1e3, 1, "bytes"},
                                     {1e6, 1e3, "KB"},
                                     {1e9, 1e6, "MB"},
                                     {1e12, 1e9, "GB"},
                                     {1e15, 1e12, "TB"}};
    const double value = double(bytes);
    // TB is set beforehand for sizes that reach no limit in the table: 2e15 bytes read "2000 TB".
    const Unit* unit = &units[4];
    for (const Unit& u : units) {
        if (value < u.limit) {
            unit = &u;
            break;
        }
    }
    // The number is cut, not rounded, so it never climbs to the next unit: 999999 bytes give
    // 999.999 and read "999.9 KB".
    const std::string number = numberText(value / unit->divisor).substr(0, 5);
    return QString::fromStdString(number + " " + unit->name);
}

QString DateText(uint64_t fileTime) {
    return localDateTimeText(localFileTime(fileTime));
}

}  // namespace tandrel
