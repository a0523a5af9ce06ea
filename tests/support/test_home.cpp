// Every test process lives in a home of its own: HOME and the XDG base
// folders point into a fresh folder, so that no test reads the user's
// settings or writes into their configuration, caches or trash, and no two
// test processes share them. They are set before main(), so before any
// QCoreApplication reads them; the program instances a test starts inherit
// them, and with XDG_RUNTIME_DIR the default folder of their virtual cables.
//
// The folder lies in the temporary folder QTemporaryDir uses: Qt moves a
// file into the home's trash only when the file is on the home's device, so
// a test file moved to the trash lands in this home's trash. The folder goes
// when the process ends.
//
// Plain C++ without Qt, so that every test program can carry it, the fuzz
// target and the soak included.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Names the folder in each process that made one. A test program that a
// test starts (a helper run of itself) finds it and keeps the home it
// inherits, along with whatever its parent set there on purpose.
constexpr const char* HomeMarker = "TANDREL_TEST_HOME";

// QDir::tempPath(): TMPDIR, else /tmp, with links resolved.
std::string temporaryFolder() {
    const char* variable = std::getenv("TMPDIR");
    std::error_code error;
    const fs::path folder = fs::canonical(variable && *variable ? variable : "/tmp", error);
    return error ? std::string("/tmp") : folder.string();
}

void setVariable(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

// A test may leave folders it made unreadable or read-only; the owner can
// always open them up again. Links are not followed.
void makeRemovable(const fs::path& path) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(path, error))) return;
    ::chmod(path.c_str(), S_IRWXU);
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
        makeRemovable(entry.path());
}

class TestHome {
  public:
    TestHome() {
        if (std::getenv(HomeMarker)) return;
        std::string pattern = temporaryFolder() + "/tandrel-test-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("tandrel test home");
            std::abort();
        }
        m_root = pattern;
        m_owner = ::getpid();
        keepDisplayReachable();

        const std::string home = m_root + "/home";
        make(home);
        make(home + "/.config");
        make(home + "/.local");
        make(home + "/.local/share");
        make(home + "/.local/state");
        make(home + "/.cache");
        // Qt, and the desktop's runtime folder rules, want it the owner's
        // alone; QStandardPaths complains about any other mode.
        make(m_root + "/runtime");
        setVariable("HOME", home);
        setVariable("XDG_CONFIG_HOME", home + "/.config");
        setVariable("XDG_DATA_HOME", home + "/.local/share");
        setVariable("XDG_STATE_HOME", home + "/.local/state");
        setVariable("XDG_CACHE_HOME", home + "/.cache");
        setVariable("XDG_RUNTIME_DIR", m_root + "/runtime");
        setVariable(HomeMarker, m_root);
    }

    // A test that ends the process at once by exit() in a forked child (a
    // death test) must not take its parent's home away.
    ~TestHome() {
        if (m_root.empty() || m_owner != ::getpid()) return;
        makeRemovable(m_root);
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

  private:
    static void make(const std::string& folder) {
        if (::mkdir(folder.c_str(), S_IRWXU) != 0 || ::chmod(folder.c_str(), S_IRWXU) != 0) {
            std::perror(folder.c_str());
            std::abort();
        }
    }

    // A window test run on the user's own display still needs the display's
    // cookie, which X clients look for in the home, and a Wayland display
    // named relative to the runtime folder. Both are only read.
    static void keepDisplayReachable() {
        const char* home = std::getenv("HOME");
        if (!std::getenv("XAUTHORITY") && home && *home) {
            const std::string cookie = std::string(home) + "/.Xauthority";
            if (::access(cookie.c_str(), R_OK) == 0) setVariable("XAUTHORITY", cookie);
        }
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (runtime && *runtime && wayland && *wayland && wayland[0] != '/')
            setVariable("WAYLAND_DISPLAY", std::string(runtime) + "/" + wayland);
    }

    std::string m_root;
    pid_t m_owner = 0;
};

// Made before every other static object of the program but the locale
// (test_locale.cpp), and so taken away after them: a static QTemporaryDir
// of a test still finds its folder.
__attribute__((init_priority(102))) TestHome testHome;

}  // namespace
