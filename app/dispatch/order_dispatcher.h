#pragma once
// The executing half of every order: does the work on this PC and sends the
// reply.

#include <string>

namespace tandrel {

struct AppState;

// Called by the order listener for every valid order.
void OrderDispatcher(AppState& state, int code, const std::string& payload);

}  // namespace tandrel
