#pragma once
// The two ways of reaching port registers that the driver flag chooses
// between, and the routines behind the C exports. The paths are handed in so
// that tests can see which path a call took, or that it took none.

#include <cstdint>
#include <string>

#include "tdlink32.h"

namespace tandrel {

constexpr int32_t DriverPathFlag = -1;
constexpr int32_t DirectPathFlag = 0;

class PortPath {
  public:
    virtual ~PortPath() = default;
    virtual int32_t read(int32_t address) = 0;
    virtual void write(int32_t address, int32_t value) = 0;
    // A whole block on the port at args.port, results written through the list.
    virtual void runSend(const TdLinkArgs& args) = 0;
    virtual void runReceive(const TdLinkArgs& args) = 0;
    // Makes the port at `base` ready now (opens its device, asks for the
    // permission): 0, or a Windows error number with `message`.
    virtual int open(int32_t base, std::string& message) = 0;
};

struct PortPaths {
    PortPath& driver;  // flag -1: the port map (virtual cables, ppdev)
    PortPath& direct;  // flag 0: the processor's port instructions
};

// The paths of this process: the driver path's device table is created on
// first use, never when the library is loaded.
PortPaths systemPaths();

int32_t inp32(const PortPaths& paths, int32_t port, int32_t driverFlag);
void out32(const PortPaths& paths, int32_t port, int32_t value, int32_t driverFlag);
void sendBlock32(const PortPaths& paths, int32_t code, int32_t length, const char* text,
                 int32_t driverFlag, int32_t timeout, int32_t port, int16_t* status);
void receiveBlock32(const PortPaths& paths, int32_t* code, int32_t* length, char* text,
                    int32_t driverFlag, int32_t timeout, int32_t port, int32_t* status);
// The reason, if any, is copied into `message` (at most size - 1 bytes and a
// NUL); a flag other than -1 and 0 opens nothing and gives 0.
int32_t openPort32(const PortPaths& paths, int32_t port, int32_t driverFlag, char* message,
                   int32_t size);

}  // namespace tandrel
