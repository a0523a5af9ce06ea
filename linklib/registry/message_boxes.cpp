/*
 * Passes each box to the installed handler, or prints it when there is none.
 */
#include "registry/message_boxes.h"

#include <atomic>
#include <cstdio>

namespace tandrel::registry {
namespace {

std::atomic<BoxHandler> s_handler{nullptr};

}  // namespace

void setBoxHandler(BoxHandler handler) {
    s_handler.store(handler);
}

void showBox(const std::string& title, const std::string& text, int icon) {
    // Loaded once, so the handler tested is the one called, even if another thread replaces it
    // meanwhile.
    if (const BoxHandler handler = s_handler.load()) {
        handler(title.c_str(), text.c_str(), icon);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace tandrel::registry
