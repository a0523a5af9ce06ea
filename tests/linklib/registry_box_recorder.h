#pragma once
// The message boxes a registry call showed, as the tests compare them.

#include <ostream>
#include <string>
#include <vector>

namespace tandrel::test {

struct Box {
    std::string title;
    std::string text;
    int icon = 0;
    bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& box, std::ostream* out) {
    *out << "{\"" << box.title << "\", \"" << box.text << "\", " << box.icon << "}";
}

using Boxes = std::vector<Box>;

}  // namespace tandrel::test
