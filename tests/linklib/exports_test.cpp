// libTDLink32.so as the main program sees it: loaded by name, bound by name.

#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "fake_line.h"
#include "tdlink32.h"

namespace tandrel::test {
namespace {

class ExportsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_library = dlopen(TANDREL_BIN_DIR "/libTDLink32.so", RTLD_NOW | RTLD_LOCAL);
    }
    static void TearDownTestSuite() {
        if (s_library) dlclose(s_library);
    }
    template <class F>
    static F bind(const char* name) {
        return reinterpret_cast<F>(dlsym(s_library, name));
    }
    static inline void* s_library = nullptr;
};

TEST_F(ExportsTest, AllRoutinesAreExportedByName) {
    ASSERT_NE(s_library, nullptr) << dlerror();
    for (const char* name :
         {"INP32", "OUT32", "ARGPTR", "SENDBLOCK32", "SENDBLK32", "RCVEBLOCK32"}) {
        EXPECT_NE(dlsym(s_library, name), nullptr) << name;
    }
    // Nothing of the inside leaks out.
    EXPECT_EQ(dlsym(s_library, "_ZN7tandrel11driverTableEv"), nullptr);
}

TEST_F(ExportsTest, ArgptrYieldsItsArgument) {
    ASSERT_NE(s_library, nullptr);
    auto argptr = bind<intptr_t (*)(intptr_t)>("ARGPTR");
    int32_t variable = 0;
    EXPECT_EQ(argptr(reinterpret_cast<intptr_t>(&variable)), reinterpret_cast<intptr_t>(&variable));
    EXPECT_EQ(argptr(-5), -5);
}

TEST_F(ExportsTest, BlockThroughTheExportsOverACable) {
    ASSERT_NE(s_library, nullptr);
    TemporaryFolder folder;
    const std::string cable = folder.file("cable");
    setenv("TDLINK_PORTS", ("378=cable:" + cable + "#A,278=cable:" + cable + "#B").c_str(), 1);
    auto send = bind<decltype(&SENDBLOCK32)>("SENDBLOCK32");
    auto receive = bind<decltype(&RCVEBLOCK32)>("RCVEBLOCK32");
    auto inp = bind<decltype(&INP32)>("INP32");
    auto out = bind<decltype(&OUT32)>("OUT32");

    out(0x278, 0x1F, -1);
    EXPECT_EQ(inp(0x379, -1), 0x7F);
    out(0x278, 0, -1);
    EXPECT_EQ(inp(0x379, 1), 0);

    int32_t code = 0, length = 0, status = -1;
    std::string area(TDLINK_MAX_BLOCK, '\0');
    std::thread receiver([&] { receive(&code, &length, area.data(), -1, 18, 0x278, &status); });
    int16_t sendStatus = -1;
    send(36, 2, "AB", -1, 18, 0x378, &sendStatus);
    receiver.join();
    unsetenv("TDLINK_PORTS");
    EXPECT_EQ(sendStatus, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(code, 36);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(area.substr(0, 2), "AB");
}

}  // namespace
}  // namespace tandrel::test
