#include "app/ui/connect/no_link_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/help/help_text.h"

namespace tandrel {
namespace {

QString key(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

NoLinkWindow::NoLinkWindow(AppState& state, QWidget* main, const QList<QWidget*>& aside)
    : QDialog(main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_state(state) {
    setObjectName(QStringLiteral("NoLink"));
    setWindowTitle(GetText(state, "NoLink", "Caption"));
    auto* grid = new QGridLayout(this);
    auto label = [&](int index) {
        auto* l = new QLabel(GetText(state, "NoLink", key("lbl", index).toStdString()), this);
        l->setObjectName(key("lbl", index));
        return l;
    };
    auto button = [&](int index, const char* caption, const char* help) {
        auto* b = new QPushButton(GetText(state, "Buttons", caption), this);
        b->setObjectName(key("cmd", index));
        if (help)
            connect(b, &QPushButton::clicked, this,
                    [this, help] { ShowHelpText(m_state, "Text", help, this); });
        return b;
    };
    grid->addWidget(label(0), 0, 0, 1, 2);
    grid->addWidget(label(1), 1, 0, 1, 2);
    grid->addWidget(label(2), 2, 0);
    grid->addWidget(button(0, "Details", "About Cable"), 2, 1);
    grid->addWidget(label(3), 3, 0);
    grid->addWidget(button(1, "Here", "Get Cable"), 3, 1);
    grid->addWidget(label(4), 4, 0);
    grid->addWidget(button(2, "Details", "Not Linked"), 4, 1);
    grid->addWidget(label(5), 5, 0, 1, 2);
    QPushButton* close = button(3, "Close", nullptr);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(close, 6, 1);
    adjustSize();
    setFixedSize(sizeHint());
    if (main) move(main->geometry().center() - rect().center());
    for (QWidget* window : aside) {
        if (!window) continue;
        m_aside.append({window, window->x()});
        window->move(-window->width(), window->y());
    }
    connect(&state.views, &ViewState::closeNoLinkRequested, this, &QDialog::reject);
}

NoLinkWindow::~NoLinkWindow() {
    for (const auto& [window, left] : m_aside)
        if (window) window->move(left, window->y());
}

}  // namespace tandrel
