/*
 * Takes the clean-up arguments in either form, settles where a single argument divides, and hands
 * back two cleaned absolute paths or an error text.
 */
#include "cleanup_request.h"

#include <QDir>

namespace tandrel {
namespace {

bool pathsMatch(const QString& a, const QString& b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

}  // namespace

bool parseCleanupRequest(const QStringList& arguments, const QString& ownPath,
                         CleanupRequest& request, QString& error) {
    if (arguments.size() == 2) {
        request = {arguments[0], arguments[1]};
    } else if (arguments.size() == 1) {
        const QString& text = arguments[0];
        // The last matching comma wins. With own path /tmp/a,b the text /opt/x,/tmp/a,b is cut at
        // index 6; the last comma would split the program's own path.
        qsizetype cut = -1;
        for (qsizetype at = text.indexOf(QLatin1Char(',')); at >= 0;
             at = text.indexOf(QLatin1Char(','), at + 1)) {
            if (pathsMatch(text.mid(at + 1), ownPath)) cut = at;
        }
        if (cut < 0) cut = text.lastIndexOf(QLatin1Char(','));
        if (cut < 0) {
            error = QStringLiteral("expected FOLDER,SELF");
            return false;
        }
        request = {text.left(cut), text.mid(cut + 1)};
    } else {
        error = QStringLiteral("expected FOLDER,SELF");
        return false;
    }
    // An empty part is not absolute, so "/opt/x," fails here. `request` is already filled by then
    // and counts only on true.
    if (!QDir::isAbsolutePath(request.folder) || !QDir::isAbsolutePath(request.self)) {
        error = QStringLiteral("FOLDER and SELF must be absolute paths");
        return false;
    }
    request.folder = QDir::cleanPath(request.folder);
    request.self = QDir::cleanPath(request.self);
    return true;
}

}  // namespace tandrel
