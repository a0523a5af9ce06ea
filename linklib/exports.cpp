// The C exports: each lays out its arguments and hands them to the workers.

#include "port_paths.h"
#include "registry/message_boxes.h"
#include "registry/reg_value_writer.h"
#include "tdlink32.h"

extern "C" {

// The flag picks the path inside inp32; one that names no path gives 0, which a caller can't tell
// from a register that reads 0.
int32_t INP32(int32_t port, int32_t driverFlag) {
    return tandrel::inp32(tandrel::systemPaths(), port, driverFlag);
}

void OUT32(int32_t port, int32_t value, int32_t driverFlag) {
    tandrel::out32(tandrel::systemPaths(), port, value, driverFlag);
}

// Gives back the number it was handed, so a caller whose language passes variables by reference
// can learn an address to put in a TdLinkArgs.
intptr_t ARGPTR(intptr_t argument) {
    return argument;
}

// With a flag other than -1 and 0 nothing is sent and `status` is not written, so a caller should
// set it beforehand.
void SENDBLOCK32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                 int32_t timeout, int32_t port, int16_t* status) {
    tandrel::sendBlock32(tandrel::systemPaths(), code, length, text, driverFlag, timeout, port,
                         status);
}

void RCVEBLOCK32(int32_t* code, int32_t* length, char* text, int32_t driverFlag, int32_t timeout,
                 int32_t port, int32_t* status) {
    tandrel::receiveBlock32(tandrel::systemPaths(), code, length, text, driverFlag, timeout, port,
                            status);
}

int32_t OPENPORT32(int32_t port, int32_t driverFlag, char* message, int32_t size) {
    return tandrel::openPort32(tandrel::systemPaths(), port, driverFlag, message, size);
}

// The list has no driver flag, so this goes straight to the direct path. The result is 0 even for
// a null list; the block's outcome goes through the address in the list.
int32_t SENDBLK32(const TdLinkArgs* args, int32_t /*unused*/) {
    if (args) tandrel::systemPaths().direct.runSend(*args);
    return 0;
}

int32_t WRITEREGVALUE(const char* keyPath, const char* valueName, const void* value) {
    return tandrel::registry::writeRegValue(tandrel::registry::RegistryPlaces::fromEnvironment(),
                                            keyPath, valueName, value, tandrel::registry::showBox);
}

void TDLINK_SETBOXHANDLER(TdLinkBoxHandler handler) {
    tandrel::registry::setBoxHandler(handler);
}

}  // extern "C"
