/*
 * Copies the form's texts out of the language file into one struct, which the window and the
 * clipboard text then share. The language must be chosen before the call, because a later change
 * of the code does not reach texts already loaded.
 */
#include "order_texts.h"

#include "app/core/language_texts.h"

namespace tandrel {

OrderTexts loadOrderTexts(const AppState& state) {
    OrderTexts t;
    t.caption = GetText(state, "Order", "Caption");
    t.intro = GetText(state, "Order", "lblIntro");
    t.askTitle = GetText(state, "Order", "lblAskTitle");
    t.ask = GetText(state, "Order", "lblAsk");
    t.notTitle = GetText(state, "Order", "lblNotTitle");
    // The field cannot be called `not` like its key, as that word is an operator in C++.
    t.notText = GetText(state, "Order", "lblNot");
    t.pinsTitle = GetText(state, "Order", "lblPinsTitle");
    t.pins = GetText(state, "Order", "lblPins");
    t.pin1 = GetText(state, "Order", "colPin1");
    t.signal1 = GetText(state, "Order", "colSignal1");
    t.pin2 = GetText(state, "Order", "colPin2");
    t.signal2 = GetText(state, "Order", "colSignal2");
    t.signalNames = GetText(state, "Order", "lblSignals");
    t.checkTitle = GetText(state, "Order", "lblCheckTitle");
    // Holds the steps in one text, parted by CR LF; the window splits it there.
    t.check = GetText(state, "Order", "lblCheck");
    t.copy = GetText(state, "Order", "cmdCopy");
    t.close = GetText(state, "Order", "cmdClose");
    t.copied = GetText(state, "Order", "lblCopied");
    return t;
}

}  // namespace tandrel
