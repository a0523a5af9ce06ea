/*
 * Builds the widgets shared by the two overwrite questions. The layouts are returned without a
 * parent, so the caller must add them to its own, while the widgets in them belong to `parent`
 * from the start. Button clicks come back to the caller as an index into `keys`.
 */
#include "app/ui/transfer/replace_question_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/core/language_texts.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/kit/eliding_label.h"

namespace tandrel {
namespace {

constexpr int NameChars = 28;

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Without this, QLabel guesses the format and could render text that looks like markup instead
    // of showing it as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QHBoxLayout* fileNameLine(AppState& state, const QString& fileName, QWidget* parent) {
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    line->addWidget(namedLabel(QStringLiteral("lbl(2)"),
                               GetText(state, "ConfirmReplaceXfer", "lbl(2)"), parent));
    auto* name = new ElidingLabel(NameChars, parent);
    name->setObjectName(QStringLiteral("lblFName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setFullText(QLatin1Char('\'') + fileName + QLatin1Char('\''));
    line->addWidget(name, 1);
    return line;
}

QHBoxLayout* answerButtons(AppState& state, ToolTips& tips, const std::vector<const char*>& keys,
                           QWidget* parent, const std::function<void(int)>& chosen) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int index = 0; index < int(keys.size()); ++index) {
        auto* button = new QPushButton(GetText(state, "Buttons", keys[size_t(index)]), parent);
        button->setObjectName(indexed("cmd", index));
        tips.watch(button);
        button->setDefault(index == 0);
        // `chosen` is copied because the caller's function may be a temporary that is gone by the
        // time of the click. `tips` is held by reference and must outlive the buttons.
        QObject::connect(button, &QPushButton::clicked, parent, [&tips, chosen, index] {
            // The tip goes first, since `chosen` may close the window it belongs to.
            tips.hide();
            chosen(index);
        });
        row->addWidget(button);
    }
    return row;
}

}  // namespace tandrel
