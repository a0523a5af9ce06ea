/*
 * Checks how ChooseLanguageFromSystem sets LanguageCode from the sLanguage entry of a Win.Ini or,
 * when no Windows folder is given, from the locale variables. The fixture first clears the
 * variables that could decide the result, then each test writes a Win.Ini into a temporary folder
 * or sets a locale and reads the code back from the state. The last two tests call
 * windowsLanguageFromLocale and messagesLocale directly, the steps that turn a locale into a
 * Windows abbreviation. The environment belongs to the whole process, so changes go through
 * Environment, which undoes them when it is destroyed.
 */
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/windows_language.h"

namespace tandrel {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
  public:
    // A null value unsets the variable, while "" leaves it set but empty; the precedence test
    // needs both.
    void set(const char* name, const char* value) {
        // Only the first change of a name saves its value. If LANG was "en" and a test sets "C"
        // and then null, "en" is still what comes back.
        if (!m_saved.count(name)) {
            // The text is copied because a later setenv may overwrite what getenv points to. An
            // empty optional records that the variable was not set at all.
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

class LanguageChoiceTest : public ::testing::Test {
  protected:
    // Starts from SVE, so a test that expects ENU can tell a written result from an untouched one.
    LanguageChoiceTest() {
        env.set("TANDREL_WINDOWS_FOLDER", nullptr);
        env.set("LC_ALL", nullptr);
        env.set("LC_MESSAGES", nullptr);
        env.set("LANG", nullptr);
        state.LanguageCode = "SVE";
    }
    // Replaces an earlier file of the same name, so one test can try many values in turn.
    void writeWinIni(const std::string& text, const char* name = "Win.Ini") {
        std::ofstream(windows.filePath(name).toStdString(), std::ios::binary) << text;
    }
    std::string chooseWith(const std::string& sLanguage) {
        // Puts another section and another key before sLanguage, so the lookup has to pass over
        // both.
        writeWinIni("[windows]\r\nload=\r\n[Intl]\r\niCountry=1\r\nsLanguage=" + sLanguage +
                    "\r\n");
        state.WindowsFolder = windows.path();
        ChooseLanguageFromSystem(state);
        return state.LanguageCode;
    }
    Environment env;
    QTemporaryDir windows;
    AppState state;
};

TEST_F(LanguageChoiceTest, MapsEveryWindowsAbbreviation) {
    // Expected code first, then the abbreviations that must lead to it. All three letters count:
    // SVE gives SVE, but SVF falls back to ENU. So do an unknown XYZ, an empty value and values of
    // two or four letters, while "des" in lower case still gives DEU.
    const std::map<std::string, std::vector<std::string>> table{
        {"ENU", {"AFK", "CAT",  "EUQ",  "ISL", "ENA", "ENB", "ENG", "ENI", "ENJ", "ENS", "ENU",
                 "ENZ", "None", "NONE", "XYZ", "ENC", "ESB", "SVF", "",    "EN",  "ENGL"}},
        {"DAN", {"DAN"}},
        {"DEU", {"DEA", "DEC", "DEL", "DES", "DEU", "des"}},
        {"ESP",
         {"ESA", "ESC", "ESD", "ESF", "ESG", "ESL", "ESM", "ESO", "ESP", "ESN", "ESR", "ESS", "ESV",
          "ESY", "ESZ"}},
        {"FIN", {"FIN"}},
        {"FRA", {"FRA", "FRB", "FRC", "FRL", "FRS"}},
        {"HRV", {"HRV"}},
        {"IND", {"IND"}},
        {"ITA", {"ITA", "ITS"}},
        {"NLD", {"NLB", "NLD"}},
        {"NOR", {"NON", "NOR"}},
        {"PTG", {"PTB", "PTG", "ptb"}},
        {"SLV", {"SLV"}},
        {"SVE", {"SVE"}},
    };
    for (const auto& [code, abbreviations] : table) {
        for (const auto& abbreviation : abbreviations) {
            EXPECT_EQ(chooseWith(abbreviation), code) << "sLanguage=" << abbreviation;
        }
    }
}

TEST_F(LanguageChoiceTest, WinIniWithoutTheKeyOrMissingGivesEnglish) {
    writeWinIni("[Intl]\r\niCountry=49\r\n");
    state.WindowsFolder = windows.path();
    ChooseLanguageFromSystem(state);
    EXPECT_EQ(state.LanguageCode, "ENU");

    // The first half left ENU behind; without this reset the second check would pass even if
    // nothing were written.
    state.LanguageCode = "SVE";
    state.WindowsFolder = windows.filePath("nowhere");
    env.set("LANG", "de_DE.UTF-8");  // a Windows folder, when given, decides
    ChooseLanguageFromSystem(state);
    EXPECT_EQ(state.LanguageCode, "ENU");
}

// WindowsFolder stays unset here, so the folder can come only from the variable. LANG would lead
// to DEU if the locale were asked first.
TEST_F(LanguageChoiceTest, FindsWinIniInAnyCaseAndThroughTheEnvironment) {
    writeWinIni("[INTL]\r\nSLANGUAGE=fra\r\n", "WIN.INI");
    env.set("TANDREL_WINDOWS_FOLDER", windows.path().toLocal8Bit().constData());
    env.set("LANG", "de_DE.UTF-8");
    ChooseLanguageFromSystem(state);
    EXPECT_EQ(state.LanguageCode, "FRA");
}

// Two steps are joined here: pt_BR gives PTB, which the code table maps to PTG, and "C" gives
// None, which ends as ENU.
TEST_F(LanguageChoiceTest, FollowsTheLocaleWithoutAWindowsFolder) {
    env.set("LANG", "pt_BR.UTF-8");
    ChooseLanguageFromSystem(state);
    EXPECT_EQ(state.LanguageCode, "PTG");

    env.set("LANG", "C");
    ChooseLanguageFromSystem(state);
    EXPECT_EQ(state.LanguageCode, "ENU");

    env.set("LANG", nullptr);
    state.LanguageCode = "SVE";
    ChooseLanguageFromSystem(state);
    EXPECT_EQ(state.LanguageCode, "ENU");
}

// The encoding after "." and the modifier after "@" play no part, nor does letter case. A country
// without an entry of its own takes the language's default: de_BE gives DEU and es_BO gives ESN.
// Without a language part, as in "_DE", the answer is None.
TEST(WindowsLanguageTest, FromTheLocaleName) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"de_CH", "DES"},    {"de_CH.UTF-8", "DES"}, {"de_ch.utf8", "DES"}, {"de_AT", "DEA"},
        {"de_LI", "DEC"},    {"de_LU", "DEL"},       {"de_DE@euro", "DEU"}, {"de_BE.UTF-8", "DEU"},
        {"de", "DEU"},       {"en_GB.UTF-8", "ENG"}, {"en_US", "ENU"},      {"en_AU", "ENA"},
        {"en_IE", "ENI"},    {"en_NZ", "ENZ"},       {"en_ZA", "ENS"},      {"en_AG", "ENB"},
        {"en_JM", "ENJ"},    {"en_IN", "ENU"},       {"pt_BR", "PTB"},      {"pt_PT.UTF-8", "PTG"},
        {"es_ES", "ESN"},    {"es_MX", "ESM"},       {"es_AR", "ESS"},      {"es_PY", "ESZ"},
        {"es_BO", "ESN"},    {"fr_CA", "FRC"},       {"fr_CH", "FRS"},      {"fr_BE", "FRB"},
        {"fr_LU", "FRL"},    {"it_CH", "ITS"},       {"it_IT", "ITA"},      {"nl_BE", "NLB"},
        {"nl_NL", "NLD"},    {"nb_NO.UTF-8", "NOR"}, {"nn_NO", "NON"},      {"no_NO", "NOR"},
        {"da_DK", "DAN"},    {"fi_FI", "FIN"},       {"hr_HR", "HRV"},      {"id_ID", "IND"},
        {"sl_SI", "SLV"},    {"sv_SE", "SVE"},       {"sv_FI", "SVE"},      {"af_ZA", "AFK"},
        {"ca_ES", "CAT"},    {"eu_ES", "EUQ"},       {"is_IS", "ISL"},      {"C", "None"},
        {"C.UTF-8", "None"}, {"POSIX", "None"},      {"", "None"},          {"ja_JP.UTF-8", "None"},
        {"@euro", "None"},   {"_DE", "None"},
    };
    for (const auto& [locale, abbreviation] : cases) {
        EXPECT_EQ(windowsLanguageFromLocale(locale), abbreviation) << "locale " << locale;
    }
}

TEST(WindowsLanguageTest, TheMessagesLocaleFollowsPosixPrecedence) {
    Environment env;
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides; once LC_ALL has a value it wins
    // over both others.
    env.set("LC_ALL", "");
    env.set("LC_MESSAGES", "de_CH.UTF-8");
    env.set("LANG", "en_GB.UTF-8");
    EXPECT_EQ(messagesLocale(), "de_CH.UTF-8");
    env.set("LC_ALL", "pt_BR.UTF-8");
    EXPECT_EQ(messagesLocale(), "pt_BR.UTF-8");
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", nullptr);
    EXPECT_EQ(messagesLocale(), "en_GB.UTF-8");
}

}  // namespace
}  // namespace tandrel
