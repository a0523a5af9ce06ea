// The locale every test program gets (test_locale.cpp): a plain machine's,
// whatever the user's, as Qt and the C library see it; a program a test
// starts keeps the locale the test gave it.

#include <clocale>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <QLocale>

#include "support/home_probe.h"

namespace tandrel::test {
namespace {

// A user's settings, every kind that can choose a locale.
const std::map<QString, QString> GermanUser = {
    {"LANG", "de_DE.UTF-8"},    {"LC_ALL", "de_DE.UTF-8"},      {"LC_NUMERIC", "de_DE.UTF-8"},
    {"LC_TIME", "de_DE.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANGUAGE", "de"},
};

QProcessEnvironment withGermanUser(QProcessEnvironment environment) {
    for (const auto& [name, value] : GermanUser) environment.insert(name, value);
    return environment;
}

TEST(TestLocale, QtAndTheCLibrarySeeThePlainLocale) {
    EXPECT_EQ(qEnvironmentVariable("LANG"), QStringLiteral("C.UTF-8"));
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LANGUAGE"})
        EXPECT_FALSE(qEnvironmentVariableIsSet(name)) << name;
    // QCoreApplication has applied the environment by now.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(QLocale::system().language(), QLocale::C);
}

TEST(TestLocale, AProgramOfItsOwnLeavesTheUsersLocaleBehind) {
    ProbeReport report = runProbe(withGermanUser(freshEnvironment()));
    EXPECT_EQ(report["LANG"], "C.UTF-8");
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LANGUAGE"})
        EXPECT_EQ(report[name], "<unset>") << name;
}

TEST(TestLocale, AProgramATestStartsKeepsTheLocaleItWasGiven) {
    ProbeReport report = runProbe(withGermanUser(QProcessEnvironment::systemEnvironment()));
    for (const auto& [name, value] : GermanUser)
        EXPECT_EQ(report[name.toStdString()], value.toStdString()) << name.toStdString();
}

}  // namespace
}  // namespace tandrel::test
