#pragma once
// The texts of the order form, read once from section "Order" of the
// language file in use.

#include <QString>

namespace tandrel {

struct AppState;

struct OrderTexts {
    QString caption;
    QString intro;
    QString askTitle;
    QString ask;
    QString notTitle;
    QString notText;
    QString pinsTitle;
    QString pins;
    QString pin1;
    QString signal1;
    QString pin2;
    QString signal2;
    QString signalNames;
    QString checkTitle;
    QString check;
    QString copy;
    QString close;
    QString copied;
};

OrderTexts loadOrderTexts(const AppState& state);

}  // namespace tandrel
