#pragma once
// The library's message boxes. A library cannot open windows of its own:
// the program hands it a routine that shows them; without one a box goes to
// standard error as "title: text".

#include <string>

namespace tandrel::registry {

constexpr int BoxPlain = 0;
constexpr int BoxExclamation = 48;

// The title of the boxes that have none of their own.
constexpr const char* LibraryBoxTitle = "Tandrel";

using BoxHandler = void (*)(const char* title, const char* text, int icon);

void setBoxHandler(BoxHandler handler);
void showBox(const std::string& title, const std::string& text, int icon);

}  // namespace tandrel::registry
