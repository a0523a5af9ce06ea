#include "app/ui/kit/tip_box.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>

#include "app/ui/kit/tip_placement.h"

namespace tandrel {
namespace {

const QString BoxName = QStringLiteral("picTips");
const QString LabelName = QStringLiteral("lblTip");

QWidget* boxOf(const QWidget* form) {
    return form ? form->findChild<QWidget*>(BoxName, Qt::FindDirectChildrenOnly) : nullptr;
}

void paintWhite(QWidget* widget) {
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(white);
    widget->setAutoFillBackground(true);
}

QLabel* makeBox(QWidget* form) {
    auto* box = new QWidget(form);
    box->setObjectName(BoxName);
    paintWhite(box);
    // The pointer goes through the tip to the controls beneath.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->hide();
    auto* label = new QLabel(box);
    label->setObjectName(LabelName);
    paintWhite(label);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setTextFormat(Qt::PlainText);
    // Only the blanks keep the text off the border.
    label->setIndent(0);
    label->move(0, 0);
    return label;
}

// The label sized to its one line, no wider than `widest`.
void fill(QLabel* label, const QString& text, int widest) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString blank = QStringLiteral(" ");
    label->setText(blank + line + blank);
    label->adjustSize();
    const int over = label->width() - widest;
    if (over > 0) {
        const QFontMetrics metrics(label->font());
        const int room = std::max(metrics.horizontalAdvance(line) - over, 0);
        label->setText(blank + metrics.elidedText(line, Qt::ElideRight, room) + blank);
        label->adjustSize();
    }
    label->resize(std::min(label->width(), widest), label->height());
}

}  // namespace

void showTipBox(QWidget* form, const QString& text, const std::function<QPoint(QSize)>& place) {
    QWidget* box = boxOf(form);
    QLabel* label = box ? box->findChild<QLabel*>(LabelName) : makeBox(form);
    box = label->parentWidget();
    fill(label, text, widestTip(form->width()));
    box->resize(label->size());
    box->move(place(box->size()));
    box->raise();
    box->show();
}

void hideTipBox(QWidget* form) {
    if (QWidget* box = boxOf(form)) box->hide();
}

QWidget* shownTipBox(const QWidget* form) {
    QWidget* box = boxOf(form);
    return box && box->isVisible() ? box : nullptr;
}

}  // namespace tandrel
