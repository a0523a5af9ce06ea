/*
 * Looks for the order program folder by folder and starts the first match as a process of its own.
 * If none is found or the start fails, a help text is shown instead and the caller gets false.
 */
#include "app/ui/help/order_form.h"

#include <QFileInfo>
#include <QProcess>

#include "app/core/app_state.h"
#include "app/core/program_files.h"
#include "app/frame/program_folder.h"
#include "app/ui/help/help_text.h"

namespace tandrel {
namespace {

QString findOrderProgram(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo candidate(findFileInFolder(folder, QStringLiteral("Order")));
        // isFile() is needed as well, since a folder can also count as executable.
        if (candidate.isFile() && candidate.isExecutable()) return candidate.filePath();
    }
    // An empty path tells openOrderForm that no folder held the program.
    return {};
}

bool startOrderProgram(const AppState& state, const QString& program) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(
        {QStringLiteral("--language"), QString::fromStdString(state.LanguageCode)});
    process.setWorkingDirectory(state.programFolder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Detached, the program outlives the local `process`, whose destructor would end an ordinary
    // child.
    return process.startDetached();
}

}  // namespace

QStringList orderFormFolders(const AppState& state) {
    return {state.programFolder, executableFolder()};
}

bool openOrderForm(AppState& state, const QStringList& folders, QWidget* over) {
    const QString program = findOrderProgram(folders);
    // The first match is the one tried: if it fails to start, later folders are not searched.
    if (!program.isEmpty() && startOrderProgram(state, program)) return true;
    ShowHelpText(state, "Text", "No Order Form", over);
    return false;
}

}  // namespace tandrel
