#pragma once
// The connection search of a copy without windows, told on standard error:
// the ports it tries, where the cable is, and the peer it found.

namespace tandrel {

struct AppState;
class ConnectionSearch;

// `program` begins each line ("Tandrel", "tdclient").
void logConnectionSearch(const AppState& state, ConnectionSearch& search, const char* program);

}  // namespace tandrel
