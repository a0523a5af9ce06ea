/*
 * Reports a connection search on standard error by attaching one printing function to each of
 * three signals. The texts are built from the shared state when a signal arrives, so they show the
 * values of that moment.
 */
#include "app/frame/headless_search.h"

#include <cstdio>
#include <string>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"

namespace tandrel {
namespace {

std::string portNames(const AppState& state) {
    std::string names;
    for (const int32_t port : state.PortList) {
        char text[16];
        // Separator and number go in together: 0x378 and 0x278 give "378, 278". The longest piece,
        // two characters and eight digits, fits the buffer.
        std::snprintf(text, sizeof text, "%s%X", names.empty() ? "" : ", ",
                      static_cast<unsigned>(port));
        names += text;
    }
    return names;
}

}  // namespace

// The state and the program text are not copied, so both must outlive the search.
void logConnectionSearch(const AppState& state, ConnectionSearch& search, const char* program) {
    QObject::connect(&search, &ConnectionSearch::started, &search, [&state, program] {
        std::fprintf(stderr, "%s: looking for the other PC on ports %s\n", program,
                     portNames(state).c_str());
    });
    QObject::connect(&search, &ConnectionSearch::portFound, &search, [&state, program](int) {
        std::fprintf(stderr, "%s: the cable is on port %X\n", program,
                     static_cast<unsigned>(state.PortBase));
    });
    QObject::connect(&search, &ConnectionSearch::connected, &search, [&state, program] {
        std::fprintf(stderr, "%s: connected to Tandrel %s (mode %d) with drives %s, %s\n", program,
                     state.RemoteVersion.c_str(), state.LinkMode, state.RemoteDriveList.c_str(),
                     state.HandshakeFirst ? "this side asked" : "the other side asked");
    });
}

}  // namespace tandrel
