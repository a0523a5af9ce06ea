/*
 * Drives a parallel port through ppdev requests on one file descriptor. Opening the device does
 * not claim it; each register access and each block claims the port first and releases it
 * afterwards, because ppdev takes register requests only from the holder of the claim. Blocks run
 * the list workers on a PpdevPort, or on a NullPort when the claim fails.
 */
#include "ports/ppdev_device.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "block_exchange.h"
#include "platform/windows_errors.h"
#include "ticks.h"

namespace tandrel {
namespace {

struct PpdevPort {
    int fd;

    uint8_t status() const {
        // Stays FF if the request fails, which reads like a port with nothing attached.
        unsigned char value = 0xFF;
        ioctl(fd, PPRSTATUS, &value);
        return value;
    }
    void data(uint8_t value) const {
        unsigned char byte = value;
        ioctl(fd, PPWDATA, &byte);
    }
};

// A port that cannot be claimed behaves as a port with nothing attached.
template <class Run>
void withPort(int fd, bool claimed, Run run) {
    SteadyTicks clock;
    if (claimed) {
        PpdevPort port{fd};
        run(port, clock);
    } else {
        NullPort port;
        run(port, clock);
    }
}

}  // namespace

int PpdevDevice::open(const std::string& path, std::unique_ptr<PortDevice>& result,
                      std::string& message) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because building the message could change errno.
        const int error = errno;
        message = "parport " + path + ": cannot open: " + std::strerror(error);
        return windowsErrorForPath(error, path);
    }
    result.reset(new PpdevDevice(fd, path));
    return 0;
}

PpdevDevice::~PpdevDevice() {
    close(m_fd);
}

bool PpdevDevice::claim() {
    if (ioctl(m_fd, PPCLAIM) != 0) return false;
    // Direction 0 makes the data lines outputs. It is set at each claim, since another user of the
    // port may have turned them round in between.
    int forward = 0;
    ioctl(m_fd, PPDATADIR, &forward);
    return true;
}

void PpdevDevice::release() {
    ioctl(m_fd, PPRELEASE);
}

int32_t PpdevDevice::read(PortRegister reg) {
    if (!claim()) return 0xFF;
    unsigned char value = 0xFF;
    const unsigned long request = reg == DataRegister     ? PPRDATA
                                  : reg == StatusRegister ? PPRSTATUS
                                                          : PPRCONTROL;
    ioctl(m_fd, request, &value);
    release();
    return value;
}

void PpdevDevice::write(PortRegister reg, int32_t value) {
    // The status register is read-only, so a write to it returns before the port is claimed.
    if (reg == StatusRegister || !claim()) return;
    unsigned char byte = static_cast<unsigned char>(value);
    ioctl(m_fd, reg == DataRegister ? PPWDATA : PPWCONTROL, &byte);
    release();
}

void PpdevDevice::runSend(const TdLinkArgs& args) {
    // The result is kept because only a successful claim may be released after the block.
    const bool claimed = claim();
    withPort(m_fd, claimed, [&](auto& port, auto& clock) { runSendList(port, clock, args); });
    if (claimed) release();
}

void PpdevDevice::runReceive(const TdLinkArgs& args) {
    const bool claimed = claim();
    withPort(m_fd, claimed, [&](auto& port, auto& clock) { runReceiveList(port, clock, args); });
    if (claimed) release();
}

}  // namespace tandrel
