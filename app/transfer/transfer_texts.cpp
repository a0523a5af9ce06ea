#include "app/transfer/transfer_texts.h"

#include <algorithm>
#include <cmath>

#include "app/core/language_texts.h"
#include "app/core/text_templates.h"
#include "app/files/number_form.h"

namespace tandrel {

FileAction DecideFileAction(ReplaceAnswer answer, bool targetExists) {
    constexpr const char* NewFile = "New file, Transferring";
    constexpr const char* Existing = "Existing file, Overwriting";
    constexpr const char* ExistsSkipping = "File exists, Skipping";
    switch (answer) {
        case ReplaceAnswer::None:
        case ReplaceAnswer::Yes:
        case ReplaceAnswer::YesToAll:
            return targetExists ? FileAction{FileActionCode::Overwrite, Existing}
                                : FileAction{FileActionCode::NewFile, NewFile};
        case ReplaceAnswer::No:
            return {FileActionCode::Skip, targetExists ? ExistsSkipping : "Skipping"};
        case ReplaceAnswer::NoToAll:
            return targetExists ? FileAction{FileActionCode::Skip, ExistsSkipping}
                                : FileAction{FileActionCode::NewFile, NewFile};
        case ReplaceAnswer::Cancel:
            break;
    }
    return {FileActionCode::Skip, nullptr};
}

// A file a user edited before a sentence had a template of its own still
// has the pieces the sentence was once glued from.
QString fileOfNText(const AppState& state, int n, int m) {
    if (const auto pattern = findText(state, "Transfer", "File Of Count"))
        return fillIn(*pattern, {QString::number(n), QString::number(m)});
    return GetText(state, "Transfer", "File") + QStringLiteral(" %1 ").arg(n) +
           GetText(state, "Transfer", "of") + QStringLiteral(" %1").arg(m);
}

QString transferredText(const AppState& state, int moved) {
    if (const auto text = findPluralText(state, "Text", "Transferred Files Count", moved))
        return *text;
    return GetText(state, "Text", "Transferred:") + QStringLiteral(" %1 ").arg(moved) +
           GetText(state, "Text", "files");
}

QString selectDestinationText(const AppState& state, bool send) {
    const QString pane = GetText(state, "ConfirmReplaceXfer", send ? "lblRemote" : "lblLocal");
    if (const auto pattern = findText(state, "Text", "Select Destination In Pane"))
        return fillIn(*pattern, {pane});
    return GetText(state, "Text", "Must first select a") + QLatin1Char(' ') + pane +
           QLatin1Char(' ') + GetText(state, "Text", "destination folder");
}

QString driveProblemTitle(const AppState& state, QChar drive) {
    if (const auto pattern = findText(state, "Text", "Drive Problem TPC On Drive"))
        return fillIn(*pattern, {QString(drive)});
    return GetText(state, "Text", "Drive Problem TPC") + QStringLiteral(" (Drive ") + drive +
           QLatin1Char(')');
}

QString speedText(const NumberForm& form, double bytesPerSecond) {
    QString number = QString::number(bytesPerSecond / 1000, 'f', 1);
    // "#.0": no digit before the point below 1.
    if (number.startsWith(QLatin1String("0."))) number.remove(0, 1);
    return decimalText(form, number) + QStringLiteral("  ") + form.perSecond;
}

QString timeLeftText(int64_t bytesLeft, double bytesPerSecond) {
    // Written as a negation so that a speed that is not a number also ends here, before the
    // division.
    if (!(bytesPerSecond > 0)) return {};
    // 1000000 bytes at 400000 a second make 2.5 + 1 = 3.5, rounded to 4 and shown as "00:00:04". A
    // negative rest counts as 0.
    const auto seconds = static_cast<int64_t>(
        std::llround(double(std::max<int64_t>(bytesLeft, 0)) / bytesPerSecond + 1));
    const int64_t days = seconds / 86400;
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(seconds % 86400 / 3600, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return days > 0 ? QStringLiteral("%1d ").arg(days) + clock : clock;
}

QString progressBarText(int fit, int64_t done, int64_t total) {
    if (total <= 0 || fit <= 0) return {};
    const double share = double(std::clamp<int64_t>(done, 0, total)) / double(total);
    int filled = static_cast<int>(std::lround(fit * share));
    // With a fit of 20, half done gives 10 letters; all done rounds to 20 and is cut to 19.
    if (filled >= fit) filled = fit - 1;
    return QString(filled, QLatin1Char('l'));
}

const char* answerName(ReplaceAnswer answer) {
    switch (answer) {
        case ReplaceAnswer::Yes:
            return "Yes";
        case ReplaceAnswer::YesToAll:
            return "Yes To All";
        case ReplaceAnswer::No:
            return "No";
        case ReplaceAnswer::NoToAll:
            return "No To All";
        case ReplaceAnswer::Cancel:
            return "Cancel";
        case ReplaceAnswer::None:
            break;
    }
    return "";
}

}  // namespace tandrel
