#pragma once
// A real parallel port through the kernel's ppdev driver (/dev/parportN).
// The device is opened once and claimed once per block (or per single
// register access), so other users of the port get it between blocks.

#include <memory>
#include <string>

#include "ports/port_device.h"

namespace tandrel {

class PpdevDevice : public PortDevice {
  public:
    // 0, or a Windows error number with `message`.
    static int open(const std::string& path, std::unique_ptr<PortDevice>& result,
                    std::string& message);
    ~PpdevDevice() override;
    PpdevDevice(const PpdevDevice&) = delete;
    PpdevDevice& operator=(const PpdevDevice&) = delete;

    int32_t read(PortRegister reg) override;
    void write(PortRegister reg, int32_t value) override;
    void runSend(const TdLinkArgs& args) override;
    void runReceive(const TdLinkArgs& args) override;
    std::string describe() const override { return "ppdev port " + m_path; }

  private:
    PpdevDevice(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    bool claim();
    void release();

    int m_fd;
    std::string m_path;
};

}  // namespace tandrel
