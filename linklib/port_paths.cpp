/*
 * Sends each register access, block transfer and port opening to one of two PortPath objects
 * picked by the driver flag. Every call resolves the flag through pathFor first, and a null result
 * ends the call before any port is touched. The block calls pack their arguments into one
 * TdLinkArgs list, with pointers carried as integers, and results come back through those
 * addresses.
 */
#include "port_paths.h"

#include <algorithm>
#include <cstring>

#include "ports/device_table.h"
#include "ports/direct_io.h"
#include "ticks.h"

namespace tandrel {
namespace {

// Any flag but -1 and 0 makes a call do nothing.
PortPath* pathFor(const PortPaths& paths, int32_t driverFlag) {
    if (driverFlag == DriverPathFlag) return &paths.driver;
    if (driverFlag == DirectPathFlag) return &paths.direct;
    return nullptr;
}

}  // namespace

PortPaths systemPaths() {
    // Built on the first call and kept until the process exits, so the reference placed in the
    // returned PortPaths stays valid.
    static DirectPath<SystemIo, SteadyTicks> direct;
    return {driverTable(), direct};
}

int32_t inp32(const PortPaths& paths, int32_t port, int32_t driverFlag) {
    PortPath* path = pathFor(paths, driverFlag);
    return path ? path->read(port) : 0;
}

void out32(const PortPaths& paths, int32_t port, int32_t value, int32_t driverFlag) {
    if (PortPath* path = pathFor(paths, driverFlag)) path->write(port, value);
}

// The driver writes the results through these addresses.
// NOLINTBEGIN(readability-non-const-parameter)
void sendBlock32(const PortPaths& paths, int32_t code, int32_t length, const char* text,
                 int32_t driverFlag, int32_t timeout, int32_t port, int16_t* status) {
    PortPath* path = pathFor(paths, driverFlag);
    if (!path) return;
    // Code and length travel by value here, while receiveBlock32 passes their addresses, because
    // there they are results.
    const TdLinkArgs args{code,    length, reinterpret_cast<intptr_t>(text),
                          timeout, port,   reinterpret_cast<intptr_t>(status)};
    path->runSend(args);
}

void receiveBlock32(const PortPaths& paths, int32_t* code, int32_t* length, char* text,
                    int32_t driverFlag, int32_t timeout, int32_t port, int32_t* status) {
    PortPath* path = pathFor(paths, driverFlag);
    if (!path) return;
    const TdLinkArgs args{reinterpret_cast<intptr_t>(code),
                          reinterpret_cast<intptr_t>(length),
                          reinterpret_cast<intptr_t>(text),
                          timeout,
                          port,
                          reinterpret_cast<intptr_t>(status)};
    path->runReceive(args);
}
// NOLINTEND(readability-non-const-parameter)

int32_t openPort32(const PortPaths& paths, int32_t port, int32_t driverFlag, char* message,
                   int32_t size) {
    PortPath* path = pathFor(paths, driverFlag);
    if (!path) return 0;
    std::string reason;
    const int error = path->open(port, reason);
    if (message && size > 0) {
        // One byte is kept for the NUL: with size 8 and a reason of 20 characters, 7 are copied
        // and message[7] ends the text.
        const size_t n = std::min(reason.size(), static_cast<size_t>(size - 1));
        std::memcpy(message, reason.data(), n);
        message[n] = '\0';
    }
    return error;
}

}  // namespace tandrel
