#pragma once
// The whole order form as plain text, for the clipboard: to paste into a
// mail or a document and print. Lines end with "\n"; the wiring is one line
// per wire ("2 (D0) - 15 (ERROR)") so that it reads right in any font.

#include <QString>

namespace tandrel {

struct OrderTexts;

QString orderFormText(const OrderTexts& texts);

}  // namespace tandrel
