#pragma once
// The program's message box: the text, a title, the buttons and the icon the
// engine asks for, and the button the user chose.

#include <QString>

#include "app/core/user_prompts.h"

class QWidget;

namespace tandrel {

// Shows the box over `parent` and waits for the answer; closing the box
// counts as its Cancel (or No, or OK where that is the only way out).
MsgAnswer showMessageBox(QWidget* parent, const QString& text, const QString& title,
                         MsgButtons buttons, MsgIcon icon);

// The engine's texts break lines with a carriage return (or CR LF); the box
// breaks them with line feeds.
QString boxText(const QString& text);

}  // namespace tandrel
