/*
 * Builds message texts from a ProgramOutcome and a few flags, without side effects. For a failed
 * check the causes are tried from the most specific to the most general, and the first that fits
 * decides the wording.
 */
#include "setup/setup_texts.h"

#include <QStringList>

namespace tandrel::setup {
namespace {

// The first line the dynamic loader printed about a missing library.
QString missingLibraryLine(const QString& output) {
    // Searched line by line, as other output may surround the message; no hit gives a null string.
    for (const QString& line : output.split('\n'))
        if (line.contains(QStringLiteral("error while loading shared libraries")))
            return line.trimmed();
    return {};
}

QString whatWentWrong(const QString& programFolder, const ProgramOutcome& outcome) {
    const QString missing = missingLibraryLine(outcome.output);
    // Comes before the general text because the loader fails after the process has started, so
    // `started` alone would not reveal the cause.
    if (!missing.isEmpty())
        return QStringLiteral(
                   "Tandrel cannot start: the Qt 6 libraries it needs are missing.\n%1\n"
                   "To correct this problem, run:\n    sudo apt-get install libqt6widgets6")
            .arg(missing);
    if (!outcome.started)
        return QStringLiteral("Tandrel cannot start from %1: %2").arg(programFolder, outcome.error);
    const QString printed = outcome.output.trimmed();
    // With no error text and exit code 3 the reason reads "it ended with status 3"; a run over its
    // limit carries an error text, which is used instead.
    const QString reason = !outcome.error.isEmpty()
                               ? outcome.error
                               : QStringLiteral("it ended with status %1").arg(outcome.exitCode);
    QString text = QStringLiteral("Tandrel does not start on this PC (%1).").arg(reason);
    if (!printed.isEmpty()) text += "\n" + printed;
    return text;
}

}  // namespace

QString programCheckWarning(const QString& programFolder, const ProgramOutcome& outcome) {
    return whatWentWrong(programFolder, outcome) +
           QStringLiteral("\n\nThis installation will continue...");
}

QString finalMessage(bool onMenu, bool portsReady, const QString& setupName) {
    // Grows from three lines, with the ports ready and no menu entry, to six, with the port note
    // and the menu line.
    QStringList lines{QStringLiteral("The installation is complete!")};
    if (!portsReady)
        lines << QStringLiteral("    (except that the printer ports could not be made ready:")
              << QStringLiteral("    see Show Details)");
    if (onMenu) lines << QStringLiteral("Tandrel 5 - is on your 'Start' menu.");
    lines << QStringLiteral("This program (%1)").arg(setupName)
          << QStringLiteral("must be run on each PC involved in file transfer.");
    return lines.join('\n');
}

}  // namespace tandrel::setup
