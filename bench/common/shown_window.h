#pragma once
// A window instance in this process: the program's own, on port 278 of a
// cable, without the search, its main window shown and painted once as a
// person first sees it.

#include <memory>
#include <string>

namespace tandrel {
class WindowInstance;
}

namespace tandrel::bench {

enum class Pane { Local, Remote };

// Starts the instance of `programFolder` on `cable` into `window` and shows
// it; false with `error`.
bool startShownWindow(std::unique_ptr<tandrel::WindowInstance>& window,
                      const std::string& programFolder, const std::string& cable,
                      std::string& error);

// The pane's list filled for `folder`, forced, as a click on its node fills
// it: the rows it holds then, or -1 when the fill failed.
long fillPaneList(tandrel::WindowInstance& window, Pane pane, const std::string& folder);

// Runs the window events that wait, among them the painting of a list just
// filled, so that none of them falls into the next measurement.
void runPendingEvents();

}  // namespace tandrel::bench
