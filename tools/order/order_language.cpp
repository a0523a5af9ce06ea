/*
 * Settles which language file is used by testing candidates in turn until one exists on disk.
 */
#include "order_language.h"

#include <QFileInfo>
#include <QString>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/program_files.h"

namespace tandrel {
namespace {

bool languageFileExists(const AppState& state, const std::string& code) {
    // A code is three letters; anything else names no file of ours.
    if (code.size() != 3) return false;
    for (const char c : code) {
        if (c < 'A' || c > 'Z') return false;
    }
    const QString name = QStringLiteral("Text%1.Ini").arg(QString::fromStdString(code));
    return QFileInfo(languageFilePath(state, name)).isFile();
}

}  // namespace

void chooseOrderLanguage(AppState& state, const std::string& requested) {
    // Upper case is needed for the check and the file name: "deu" becomes DEU and leads to
    // TextDEU.Ini. An empty request fails on its length and falls through to the system's
    // language.
    const std::string code = QString::fromStdString(requested).toUpper().toStdString();
    if (languageFileExists(state, code)) {
        state.LanguageCode = code;
        return;
    }
    ChooseLanguageFromSystem(state);
    // The system's choice is tested as well, since its file may not be installed.
    if (!languageFileExists(state, state.LanguageCode)) state.LanguageCode = "ENU";
}

}  // namespace tandrel
