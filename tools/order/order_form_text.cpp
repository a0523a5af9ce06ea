/*
 * Joins the loaded texts and the cable's wires into one string, in the order asking, not asking,
 * pins, check. Empty entries in the list become the blank lines between sections.
 */
#include "order_form_text.h"

#include <QStringList>

#include "cable_wiring.h"
#include "order_texts.h"

namespace tandrel {
namespace {

// Language texts break lines with CR LF; the clipboard wants plain "\n".
QString plainLines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The four values go in with a single arg() call, so a "%1" inside a translated text is not
// replaced in turn.
QString wireLine(const QString& pin1, const QString& signal1, const QString& pin2,
                 const QString& signal2) {
    return QStringLiteral("%1 (%2) - %3 (%4)").arg(pin1, signal1, pin2, signal2);
}

}  // namespace

QString orderFormText(const OrderTexts& t) {
    QStringList lines{t.caption.toUpper(), plainLines(t.intro),   QString(),
                      t.askTitle,          plainLines(t.ask),     QString(),
                      t.notTitle,          plainLines(t.notText), QString(),
                      t.pinsTitle,         plainLines(t.pins)};
    // The column titles use the same pattern as the wires and so explain it.
    lines << wireLine(t.pin1, t.signal1, t.pin2, t.signal2);
    for (const CableWire& wire : CableWires) {
        lines << wireLine(QString::number(wire.pin1), QString::fromLatin1(wire.signal1),
                          QString::number(wire.pin2), QString::fromLatin1(wire.signal2));
    }
    lines << plainLines(t.signalNames) << QString() << t.checkTitle << plainLines(t.check);
    // join puts breaks only between the lines; the last one gets its own here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace tandrel
