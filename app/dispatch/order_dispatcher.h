#pragma once
// The executing half of every order: does the work on this PC and sends the
// reply.

#include <string>

namespace tandrel {

struct AppState;

// Called by the order listener for every valid order.
void OrderDispatcher(AppState& state, int code, const std::string& payload);

// This side's connection info (reply 33 and order 34).
std::string BuildConnectionInfo(AppState& state);

}  // namespace tandrel
