// The registry writer through libTDLink32 as the setup program loads it:
// bound by name, its places taken from the environment, its boxes shown by
// the program's handler or else on standard error.

#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "registry/registry_store.h"
#include "registry_box_recorder.h"
#include "support/temp_tree.h"
#include "tdlink32.h"

namespace tandrel::test {
namespace {

// The handler is a plain function pointer with no argument for the caller's own data, so what it
// records has to live at namespace scope. SetUp empties it for each test.
Boxes s_shown;

// Copies both texts into strings, so nothing here depends on the library's pointers after the call
// returns.
void recordBox(const char* title, const char* text, int icon) {
    s_shown.push_back({title, text, icon});
}

class RegistryExportsTest : public ::testing::Test {
  protected:
    // The library is loaded once for all tests of the suite, so a handler set by one test would
    // still be in place for the next. RTLD_LOCAL keeps its symbols apart from the test program's,
    // and RTLD_NODELETE leaves its code mapped after dlclose.
    static void SetUpTestSuite() {
        s_library =
            dlopen(TANDREL_BIN_DIR "/libTDLink32.so", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
    static void TearDownTestSuite() {
        if (s_library) dlclose(s_library);
    }
    void SetUp() override {
        ASSERT_NE(s_library, nullptr) << dlerror();
        // The header supplies only the type here: decltype does not evaluate its operand, so the
        // function itself is reached through dlsym alone.
        m_write = reinterpret_cast<decltype(&WRITEREGVALUE)>(dlsym(s_library, "WRITEREGVALUE"));
        m_setHandler = reinterpret_cast<decltype(&TDLINK_SETBOXHANDLER)>(
            dlsym(s_library, "TDLINK_SETBOXHANDLER"));
        ASSERT_NE(m_write, nullptr);
        ASSERT_NE(m_setHandler, nullptr);
        m_tree.folder("etc");
        m_tree.folder("config/tandrel");
        m_tree.file("etc/HKEY_LOCAL_MACHINE.reg",
                    "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\T]\r\n");
        m_tree.file("config/tandrel/HKEY_CURRENT_USER.reg",
                    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n");
        // The two variables work differently: the machine file lies directly in the first folder,
        // while the user file lies in a "tandrel" folder below the second.
        setenv("TANDREL_SYSCONFDIR", m_tree.path("etc").c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_tree.path("config").c_str(), 1);
        s_shown.clear();
    }
    void TearDown() override {
        // This also runs when SetUp has stopped early, and then the pointer may still be null.
        if (m_setHandler) m_setHandler(nullptr);
        unsetenv("TANDREL_SYSCONFDIR");
        unsetenv("XDG_CONFIG_HOME");
    }
    // Gives the same two folders without going through the environment, so that a value written by
    // the library can be read back by code that was told where to look.
    registry::RegistryPlaces places() const {
        return {m_tree.path("etc"), m_tree.path("config/tandrel")};
    }

    static inline void* s_library = nullptr;
    decltype(&WRITEREGVALUE) m_write = nullptr;
    decltype(&TDLINK_SETBOXHANDLER) m_setHandler = nullptr;
    TempTree m_tree;
};

TEST_F(RegistryExportsTest, TheHandlerShowsEachBox) {
    m_setHandler(recordBox);
    const uint32_t two = 2;
    EXPECT_EQ(m_write("hkey_local_machine\\Software\\T", "Start", &two), 0);
    EXPECT_EQ(m_write("HKEY_LOCAL_MACHINE\\Software\\None", "Start", &two), 0);
    EXPECT_EQ(m_write("HKEY_LOCAL\\Software\\T", "Start", &two), 0);
    // The extra parentheses keep the macro from splitting the list at its commas. "HKEY_LOCAL" has
    // the right form but names no root, so its box differs from that of the lower case path.
    EXPECT_EQ(s_shown, (Boxes{{"Tandrel", "Incorrect Format:\n\nhkey_local_machine\\Software\\T",
                               TDLINK_BOX_PLAIN},
                              {"Registry Open Error", "Bad Key Name", TDLINK_BOX_EXCLAMATION},
                              {"Tandrel", "Not a valid main key handle", TDLINK_BOX_PLAIN}}));
}

TEST_F(RegistryExportsTest, WritesIntoTheFilesTheEnvironmentNames) {
    m_setHandler(recordBox);
    // Two different values show that neither write ended up in the other root's file.
    const uint32_t two = 2, four = 4;
    EXPECT_EQ(m_write("HKEY_LOCAL_MACHINE\\Software\\T", "Start", &two), -1);
    EXPECT_EQ(m_write("HKEY_CURRENT_USER\\Software\\T", "Start", &four), -1);
    EXPECT_EQ(s_shown, Boxes{});
    EXPECT_EQ(registry::readRegistryDword(places(), "HKEY_LOCAL_MACHINE\\Software\\T", "Start"),
              2u);
    EXPECT_EQ(registry::readRegistryDword(places(), "HKEY_CURRENT_USER\\Software\\T", "Start"), 4u);
}

TEST_F(RegistryExportsTest, WithoutAHandlerBoxesGoToStandardError) {
    const uint32_t two = 2;
    // Setting a handler and taking it away again shows that null really removes it: the box must
    // appear on standard error and not in s_shown.
    m_setHandler(recordBox);
    m_setHandler(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_write("HKEY_LOCAL_MACHINE\\Software\\None", "Start", &two), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Registry Open Error: Bad Key Name\n");
    EXPECT_EQ(s_shown, Boxes{});
}

}  // namespace
}  // namespace tandrel::test
