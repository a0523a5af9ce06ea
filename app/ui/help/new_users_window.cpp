/*
 * Builds the start-up tips dialog from the language texts, centres it over the main window and
 * saves the user's choice when it ends. The button accepts and a request from the shared view
 * state rejects; both arrive in `done`, where the check box is read and saved.
 */
#include "app/ui/help/new_users_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/frame/settings_file.h"

namespace tandrel {

NewUsersWindow::NewUsersWindow(AppState& state, bool showAtStart, QWidget* main)
    : QDialog(main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_state(state) {
    setObjectName(QStringLiteral("NewUsers"));
    setWindowTitle(GetText(state, "NewUsers", "Caption"));
    auto* column = new QVBoxLayout(this);
    // The key is both the language file's key and the label's object name; labels stack in the
    // order of the calls.
    auto label = [&](const QString& key) {
        auto* l = new QLabel(GetText(state, "NewUsers", key.toStdString()), this);
        l->setObjectName(key);
        column->addWidget(l);
    };
    for (int i = 0; i < 3; ++i) label(QStringLiteral("lbl(%1)").arg(i));
    m_chk = new QCheckBox(GetText(state, "NewUsers", "chk"), this);
    m_chk->setObjectName(QStringLiteral("chk"));
    // The box means "do not show", so the setting is turned round here and back in showAtStart().
    m_chk->setChecked(!showAtStart);
    column->addWidget(m_chk);
    label(QStringLiteral("lblF2"));
    auto* close = new QPushButton(GetText(state, "Buttons", "Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignRight);
    adjustSize();
    // Fixed after the last widget is added, so that the size covers them all.
    setFixedSize(sizeHint());
    // With the main window's centre at (500, 400) and a 300 by 200 dialog, whose own centre is
    // (149, 99), the top left goes to (351, 301).
    if (main) move(main->geometry().center() - rect().center());
    connect(&state.views, &ViewState::closeNewUsersRequested, this, &QDialog::reject);
}

bool NewUsersWindow::showAtStart() const {
    return !m_chk->isChecked();
}

void NewUsersWindow::done(int result) {
    // Every way of closing it writes the box, as its unload did.
    saveNewUsers(m_state, showAtStart());
    QDialog::done(result);
}

}  // namespace tandrel
