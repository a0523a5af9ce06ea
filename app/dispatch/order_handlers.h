#pragma once
// The handlers the order dispatcher chooses among, by the kind of work.

#include <string>

namespace tandrel {

struct AppState;

// Orders 6, 58, 60, 64 and 66: the transfer file.
void serveTransferOrder(AppState& state, int code, const std::string& payload);
// Orders 36 to 56 and 72 to 84: listings, queries and changes of files.
void serveFileOrder(AppState& state, int code, const std::string& payload);
// Orders 10, 32 and 34: the connection.
void serveConnectionOrder(AppState& state, int code, const std::string& payload);

}  // namespace tandrel
