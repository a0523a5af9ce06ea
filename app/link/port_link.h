#pragma once
// The main program's view of the port link library: its five routines, bound
// by name on first use. Tests put a scripted link in its place.

#include <cstdint>
#include <string>

namespace tandrel {

class PortLink {
  public:
    virtual ~PortLink() = default;
    virtual int32_t inp32(int32_t port, int32_t driverFlag) = 0;
    virtual void out32(int32_t port, int32_t value, int32_t driverFlag) = 0;
    // SENDBLOCK32: returns the status the library wrote.
    virtual int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                                int32_t timeout, int32_t port) = 0;
    // RCVEBLOCK32: the library writes code, length and status.
    virtual void receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t driverFlag,
                                int32_t timeout, int32_t port, int32_t& status) = 0;
    // OPENPORT32: makes the port ready now; 0, or a Windows error number
    // with `message` telling why the port cannot be used.
    virtual int openPort(int32_t port, int32_t driverFlag, std::string& message) {
        (void)port, (void)driverFlag, (void)message;
        return 0;
    }
};

// libTDLink32.so, loaded at run time: from `folder` when given, else from
// the folder of the running program, else by the loader's search.
class TdLink32Library : public PortLink {
  public:
    explicit TdLink32Library(std::string folder = {});
    ~TdLink32Library() override;
    TdLink32Library(const TdLink32Library&) = delete;
    TdLink32Library& operator=(const TdLink32Library&) = delete;

    // Loads the library now; false with error() telling why.
    bool load();
    const std::string& error() const { return m_error; }

    int32_t inp32(int32_t port, int32_t driverFlag) override;
    void out32(int32_t port, int32_t value, int32_t driverFlag) override;
    int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port) override;
    void receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port, int32_t& status) override;
    int openPort(int32_t port, int32_t driverFlag, std::string& message) override;

  private:
    void* symbol(const char* name);
    template <class F>
    F bind(F& slot, const char* name) {
        if (!slot) slot = reinterpret_cast<F>(symbol(name));
        return slot;
    }

    std::string m_folder;
    std::string m_error;
    void* m_handle = nullptr;
    int32_t (*m_inp)(int32_t, int32_t) = nullptr;
    void (*m_out)(int32_t, int32_t, int32_t) = nullptr;
    intptr_t (*m_argptr)(intptr_t) = nullptr;
    void (*m_send)(int32_t, int32_t, const char*, int32_t, int32_t, int32_t, int16_t*) = nullptr;
    void (*m_receive)(int32_t*, int32_t*, char*, int32_t, int32_t, int32_t, int32_t*) = nullptr;
    int32_t (*m_open)(int32_t, int32_t, char*, int32_t) = nullptr;
};

}  // namespace tandrel
