/*
 * Brings the port to rest through WritePort, with Wait holding the thread between steps, so
 * state.link must still be set when quietPort runs.
 */
#include "app/frame/shutdown.h"

#include <chrono>

#include "app/core/app_state.h"
#include "app/link/framing.h"

namespace tandrel {

void Wait(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
    }
}

void quietPort(AppState& state, const std::vector<int32_t>& portList) {
    Wait(50);
    WritePort(state, state.PortBase, 24);
    Wait(50);
    WritePort(state, state.PortBase + 2, 1);
    Wait(50);
    WritePort(state, state.PortBase, 0);
    // No pauses here; a list that also holds PortBase just writes it a second 0.
    for (int32_t port : portList) WritePort(state, port, 0);
}

}  // namespace tandrel
