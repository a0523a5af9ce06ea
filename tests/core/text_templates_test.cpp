// The plural rules of the fourteen languages, and the filling of a
// template's placeholders.

#include "app/core/text_templates.h"

#include <gtest/gtest.h>

namespace tandrel {
namespace {

// The counts sit at the borders of each rule. In HRV the last digit decides, except in the teens:
// 21 and 101 take form 0 as 1 does, 22 takes form 1 as 2 does, but 11, 12, 14 and 111 take form 2.
// In SLV the last two digits decide: 102 goes with 2 and 204 with 4, while 11 and 12 share the
// form of 5 and 0.
TEST(TextTemplatesTest, EachLanguageChoosesTheFormItsGrammarGivesACount) {
    struct Case {
        const char* code;
        int64_t count;
        int form;
    };
    const Case cases[] = {
        {"ENU", 1, 0},  {"ENU", 0, 1},   {"ENU", 2, 1},   {"ENU", 21, 1},  {"DEU", 1, 0},
        {"SVE", 11, 1}, {"FRA", 0, 0},   {"FRA", 1, 0},   {"FRA", 2, 1},   {"IND", 1, 0},
        {"IND", 7, 0},  {"HRV", 1, 0},   {"HRV", 21, 0},  {"HRV", 101, 0}, {"HRV", 11, 2},
        {"HRV", 2, 1},  {"HRV", 4, 1},   {"HRV", 22, 1},  {"HRV", 12, 2},  {"HRV", 14, 2},
        {"HRV", 5, 2},  {"HRV", 0, 2},   {"HRV", 111, 2}, {"SLV", 1, 0},   {"SLV", 101, 0},
        {"SLV", 2, 1},  {"SLV", 102, 1}, {"SLV", 3, 2},   {"SLV", 4, 2},   {"SLV", 204, 2},
        {"SLV", 5, 3},  {"SLV", 11, 3},  {"SLV", 12, 3},  {"SLV", 0, 3},   {"XYZ", 1, 0},
        {"XYZ", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.count));
        EXPECT_EQ(pluralForm(c.code, c.count), c.form);
    }
}

TEST(TextTemplatesTest, TheFormForTheCountIsTakenAndACountMissingFormsTakesTheLast) {
    // Bars separate the forms, numbered from 0 at the left, and %n becomes the count. For SLV,
    // 1005 ends in 05, hence form 3, "datotek".
    const QString forms = QStringLiteral("%n datoteka|%n datoteki|%n datoteke|%n datotek");
    EXPECT_EQ(pluralFormOf("SLV", forms, 2), QStringLiteral("2 datoteki"));
    EXPECT_EQ(pluralFormOf("SLV", forms, 1005), QStringLiteral("1005 datotek"));
    // A file written with two forms for a language of four.
    EXPECT_EQ(pluralFormOf("SLV", QStringLiteral("%n file|%n files"), 3),
              QStringLiteral("3 files"));
    EXPECT_EQ(pluralFormOf("IND", QStringLiteral("%n berkas"), 5), QStringLiteral("5 berkas"));
    // ENU gives 5 the form 1, but a single form is there, so that one is taken and, having no %n,
    // comes back unchanged.
    EXPECT_EQ(pluralFormOf("ENU", QStringLiteral("no count"), 5), QStringLiteral("no count"));
}

TEST(TextTemplatesTest, PlaceholdersAreFilledInOnePass) {
    struct Case {
        const char* pattern;
        std::initializer_list<QString> values;
        const char* text;
    };
    // Values are not scanned again once inserted: replacing %1 and then %2 in turn would make
    // '50x' of '50%2'. A placeholder without a value, and a percent sign with no number after it,
    // stay as text.
    const Case cases[] = {
        {"Eigenschaften von %1", {QStringLiteral("a.txt")}, "Eigenschaften von a.txt"},
        {"Tiedosto %1/%2", {QStringLiteral("3"), QStringLiteral("12")}, "Tiedosto 3/12"},
        {"%2 before %1", {QStringLiteral("a"), QStringLiteral("b")}, "b before a"},
        // A name that holds a placeholder of its own stays as it is.
        {"'%1' and %2", {QStringLiteral("50%2"), QStringLiteral("x")}, "'50%2' and x"},
        {"%1 of %2", {QStringLiteral("3")}, "3 of %2"},
        {"100% sure: %1", {QStringLiteral("x")}, "100% sure: x"},
        {"ends in %", {QStringLiteral("x")}, "ends in %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(fillIn(QString::fromUtf8(c.pattern), c.values), QString::fromUtf8(c.text));
    }
}

}  // namespace
}  // namespace tandrel
