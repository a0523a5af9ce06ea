/*
 * Loads the port library at run time and passes each call on to a routine looked up by name. The
 * calls go through bind, symbol and load, so whichever comes first opens the library and later
 * ones reuse the stored pointers. A failed load or lookup leaves its pointer null and is tried
 * again at the next call, with the latest reason kept in m_error.
 */
#include "app/link/port_link.h"

#include <unistd.h>

#include <dlfcn.h>

#include "platform/windows_errors.h"

namespace tandrel {
namespace {

constexpr const char* LibraryName = "libTDLink32.so";

std::string programDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length must come from its result.
    std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

}  // namespace

TdLink32Library::TdLink32Library(std::string folder) : m_folder(std::move(folder)) {}

TdLink32Library::~TdLink32Library() {
    if (m_handle) dlclose(m_handle);
}

bool TdLink32Library::load() {
    if (m_handle) return true;
    // Kept mapped after dlclose: the library's port table lives as long as
    // the process, and must stay reachable through the library's globals.
    for (const std::string& dir : {m_folder, programDir()}) {
        if (dir.empty()) continue;
        const std::string path = dir + "/" + LibraryName;
        // An absent file moves the search on to the next folder. A file that is there but does not
        // load ends the search with its own error, so another copy is not picked up unnoticed.
        if (access(path.c_str(), F_OK) != 0) continue;
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (m_handle) return true;
        m_error = dlerror();
        return false;
    }
    m_handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle) m_error = dlerror();
    return m_handle != nullptr;
}

void* TdLink32Library::symbol(const char* name) {
    if (!load()) return nullptr;
    void* address = dlsym(m_handle, name);
    if (!address) m_error = std::string("the port library has no routine ") + name;
    return address;
}

// A missing library or routine reads like a port with nothing attached: the
// status register reads all ones and every block times out.
int32_t TdLink32Library::inp32(int32_t port, int32_t driverFlag) {
    auto f = bind(m_inp, "INP32");
    return f ? f(port, driverFlag) : 0xFF;
}

void TdLink32Library::out32(int32_t port, int32_t value, int32_t driverFlag) {
    if (auto f = bind(m_out, "OUT32")) f(port, value, driverFlag);
}

int16_t TdLink32Library::sendBlock32(int32_t code, int32_t length, const char* text,
                                     int32_t driverFlag, int32_t timeout, int32_t port) {
    int16_t status = 0;
    auto send = bind(m_send, "SENDBLOCK32");
    auto argptr = bind(m_argptr, "ARGPTR");
    if (!send || !argptr) return 1;
    send(code, length, text, driverFlag, timeout, port,
         reinterpret_cast<int16_t*>(argptr(reinterpret_cast<intptr_t>(&status))));
    return status;
}

void TdLink32Library::receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t driverFlag,
                                     int32_t timeout, int32_t port, int32_t& status) {
    auto receive = bind(m_receive, "RCVEBLOCK32");
    auto argptr = bind(m_argptr, "ARGPTR");
    if (!receive || !argptr) {
        status = 1;
        return;
    }
    // The library writes its results through these pointers, so they must refer to the caller's
    // own variables and not to copies.
    auto address = [&](int32_t& v) {
        return reinterpret_cast<int32_t*>(argptr(reinterpret_cast<intptr_t>(&v)));
    };
    receive(address(code), address(length), text, driverFlag, timeout, port, address(status));
}

int TdLink32Library::openPort(int32_t port, int32_t driverFlag, std::string& message) {
    message.clear();
    // Loading is checked apart from the lookup because the two failures differ: no library is an
    // error, while a library without the routine counts as success.
    if (!load()) {
        message = m_error;
        return WinError::ModuleNotFound;
    }
    // A library without the routine opens its ports on first use.
    auto open = bind(m_open, "OPENPORT32");
    if (!open) return 0;
    // Zero-filled, so the message is empty when the routine writes no reason.
    char reason[512] = {};
    const int error = open(port, driverFlag, reason, sizeof reason);
    message = reason;
    return error;
}

}  // namespace tandrel
