#pragma once
// tdclient runs several commands in one run, so that a script pays for the
// connection search once: commands on the command line are separated by a
// lone ";", and "-" reads them from standard input, one a line (words split
// as a shell would: blanks separate, double quotes group, # starts a comment).

#include <QList>
#include <QStringList>

namespace tandrel {

// The commands of the words after the options; each a command and its words.
QList<QStringList> commandsOfWords(const QStringList& words);

// The commands of a script's lines.
QList<QStringList> commandsOfLines(const QString& text);

}  // namespace tandrel
