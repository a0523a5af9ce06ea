/*
 * Turns the words of the command line, or the lines of a script, into commands that each hold at
 * least one word, so that a caller may take the first word without a check.
 */
#include "command_script.h"

#include <QProcess>

namespace tandrel {

QList<QStringList> commandsOfWords(const QStringList& words) {
    QList<QStringList> commands(1);
    for (const QString& word : words) {
        if (word == QLatin1String(";")) {
            commands.append(QStringList());
        } else {
            commands.last().append(word);
        }
    }
    // A leading, trailing or doubled ";" leaves an empty list behind: a ; ; b is first [a], [],
    // [b] and ends as two commands.
    commands.removeIf([](const QStringList& c) { return c.isEmpty(); });
    return commands;
}

QList<QStringList> commandsOfLines(const QString& text) {
    QList<QStringList> commands;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        const QStringList words = QProcess::splitCommand(trimmed);
        if (!words.isEmpty()) commands.append(words);
    }
    return commands;
}

}  // namespace tandrel
