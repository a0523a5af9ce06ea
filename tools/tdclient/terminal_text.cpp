#include "terminal_text.h"

namespace tandrel {
namespace {

bool needsEscape(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

QString escaped(QChar c) {
    const ushort code = c.unicode();
    if (code <= 0xFF) return QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
}

}  // namespace

QString terminalText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (needsEscape(c))
            shown += escaped(c);
        else
            shown += c;
    }
    return shown;
}

}  // namespace tandrel
