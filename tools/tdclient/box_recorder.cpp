/*
 * Puts itself between the engine and the prompts in use, passes every box on and keeps its text
 * and any refusal, so that the reason can be looked up after a command has ended.
 */
#include "box_recorder.h"

#include "app/core/app_state.h"

namespace tandrel {
namespace {

QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

}  // namespace

// The prompts in use are taken before they are replaced; the other way round, m_inner would be
// this object and each call would call itself.
BoxRecorder::BoxRecorder(AppState& state) : m_state(state), m_inner(state.prompts()) {
    state.setPrompts(this);
}

BoxRecorder::~BoxRecorder() {
    m_state.setPrompts(&m_inner);
}

MsgAnswer BoxRecorder::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                  MsgIcon icon) {
    const MsgAnswer answer = m_inner.messageBox(text, title, buttons, icon);
    // Stays empty for other answers, which is how lastDeclined() passes over them.
    QString declinedAs;
    if (answer == MsgAnswer::No) declinedAs = QStringLiteral("No");
    if (answer == MsgAnswer::Cancel) declinedAs = QStringLiteral("Cancel");
    m_boxes.push_back({oneLine(text), declinedAs});
    return answer;
}

BoxRecorder::Declined BoxRecorder::lastDeclined() const {
    for (auto it = m_boxes.rbegin(); it != m_boxes.rend(); ++it)
        if (!it->declinedAs.isEmpty()) return {it->text, it->declinedAs};
    return {};
}

QString BoxRecorder::lastText() const {
    return m_boxes.empty() ? QString() : m_boxes.back().text;
}

}  // namespace tandrel
