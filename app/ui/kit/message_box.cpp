/*
 * Translates the program's button, icon and answer values to those of QMessageBox and back, so
 * that callers deal only in MsgButtons, MsgIcon and MsgAnswer. showMessageBox sets the escape and
 * default buttons to fit the button set, then blocks until the box is closed.
 */
#include "app/ui/kit/message_box.h"

#include <QMessageBox>

namespace tandrel {
namespace {

QMessageBox::StandardButtons standardButtons(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return QMessageBox::Ok;
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value that matches no case still gets an OK button, so the box can be answered.
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The way out when the box is closed rather than answered.
QMessageBox::StandardButton escapeButton(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return QMessageBox::Ok;
        case MsgButtons::YesNo:
            return QMessageBox::No;
        default:
            // OkCancel, RetryCancel and YesNoCancel contain a Cancel button, which an escape
            // button has to be one of.
            return QMessageBox::Cancel;
    }
}

// The first button is the default, as on Windows.
QMessageBox::StandardButton defaultButton(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::RetryCancel:
            return QMessageBox::Retry;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes;
        default:
            return QMessageBox::Ok;
    }
}

// A closed box reports its escape button, so it arrives here as No for YesNo, as Ok for a lone OK,
// and otherwise as Cancel through the default branch.
MsgAnswer answerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Retry:
            return MsgAnswer::Retry;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
    }
}

}  // namespace

QString boxText(const QString& text) {
    QString lines = text;
    // CR LF has to go first: in the other order its two characters would become two line feeds and
    // show an empty line between the lines.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

MsgAnswer showMessageBox(QWidget* parent, const QString& text, const QString& title,
                         MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(boxIcon(icon), title, boxText(text), standardButtons(buttons), parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setEscapeButton(escapeButton(buttons));
    box.setDefaultButton(defaultButton(buttons));
    // exec() runs an event loop of its own, so timers and other events are still handled while the
    // caller waits.
    return answerOf(box.exec());
}

}  // namespace tandrel
