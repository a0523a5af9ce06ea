// libTDLink32.so as the main program sees it: loaded by name, bound by name.

#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "fake_line.h"
#include "ports/cable_end.h"
#include "tdlink32.h"

namespace tandrel::test {
namespace {

class ExportsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // As the program loads it: mapped to the end, so that the leak checker
        // still sees the port table through the library's globals.
        s_library =
            dlopen(TANDREL_BIN_DIR "/libTDLink32.so", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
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
         {"INP32", "OUT32", "ARGPTR", "SENDBLOCK32", "SENDBLK32", "RCVEBLOCK32", "OPENPORT32"}) {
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

// A program learns at once that its cable end is taken, not by waiting for
// blocks that can never go through.
TEST_F(ExportsTest, OpeningATakenCableEndSaysSoAtOnce) {
    ASSERT_NE(s_library, nullptr);
    TemporaryFolder folder;
    const std::string cable = folder.file("taken");
    std::unique_ptr<CableEnd> holder;
    std::string why;
    ASSERT_EQ(CableEnd::attach(cable, cable::End::A, holder, why), 0) << why;
    setenv("TDLINK_PORTS", ("3BC=cable:" + cable + "#A").c_str(), 1);
    auto open = bind<decltype(&OPENPORT32)>("OPENPORT32");
    char message[200] = {};
    EXPECT_EQ(open(0x3BC, -1, message, sizeof message), 32);
    EXPECT_NE(std::string(message).find("is taken"), std::string::npos) << message;
    holder.reset();
    EXPECT_EQ(open(0x3BC, -1, message, sizeof message), 0) << message;
    EXPECT_STREQ(message, "");
    unsetenv("TDLINK_PORTS");
}

}  // namespace
}  // namespace tandrel::test
