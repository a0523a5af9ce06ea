#pragma once
// Leaving the printer port quiet when the program ends.

#include <cstdint>
#include <vector>

namespace tandrel {

struct AppState;

// A busy wait on the tick count that lets no window event run.
void Wait(int milliseconds);

// The data lines go to 24, the control register to 1, then the data lines to
// 0; then every other port of the list is written 0.
void quietPort(AppState& state, const std::vector<int32_t>& portList);

}  // namespace tandrel
