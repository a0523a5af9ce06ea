// Every test program runs in the locale of a plain machine, C.UTF-8. The
// program takes its language from the user's locale, and Qt and the C
// library their numbers and dates: a test that expects English texts or a
// decimal point must not meet a German user's settings. A test of what the
// program writes in another locale sets that locale itself.
//
// Set before main(), so before QCoreApplication applies it; the programs a
// test starts inherit it. Plain C++ without Qt, as test_home.cpp.

#include <cstdlib>
#include <initializer_list>

namespace {

// Made before the test's home (test_home.cpp), whose marker it finds only
// when a test started this program: that one keeps the locale it was
// given, which its parent may have chosen on purpose.
constexpr const char* HomeMarker = "TANDREL_TEST_HOME";

struct TestLocale {
    TestLocale() {
        if (std::getenv(HomeMarker)) return;
        // LC_ALL and each LC_ category win over LANG; LANGUAGE orders the
        // languages of messages, Qt's included.
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE",
                                 "LC_MONETARY", "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS",
                                 "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "LANGUAGE"})
            ::unsetenv(name);
        ::setenv("LANG", "C.UTF-8", 1);
    }
};

__attribute__((init_priority(101))) TestLocale testLocale;

}  // namespace
