// The main window's part of a language switch: Qt's words, the language
// items, every text of the window, and the status bar said again.

#include <QActionGroup>
#include <QApplication>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/kit/slow_panel.h"
#include "app/ui/kit/window_prompts.h"
#include "app/ui/main/language_menu.h"
#include "app/ui/main/main_menus.h"
#include "app/ui/main/main_window.h"
#include "app/ui/main/qt_words.h"
#include "app/ui/panes/list_items.h"
#include "app/ui/panes/pane_area.h"
#include "app/ui/panes/pane_summary.h"

namespace tandrel {

// One language at a time: the items are radio items of one group.
void MainWindow::groupLanguageItems() {
    auto* group = new QActionGroup(this);
    group->setObjectName(QStringLiteral("grpLanguages"));
    for (QAction* item : m_menus->languageActions()) group->addAction(item);
}

void MainWindow::applyLanguage() {
    // First, so that the boxes and menus Qt makes from here on speak it too.
    useQtWords(m_state.LanguageCode);
    updateLanguageItems();
    m_menus->applyTexts(m_state);
    m_panes->applyTexts();
    m_prompts->slowPanel().applyTexts();
    updateTitle();
    restateStatus();
    emit languageApplied();
}

// The languages with a text file, and the mark on the one in use (none
// when it is none of them).
void MainWindow::updateLanguageItems() {
    const auto& languages = languageItems();
    const QList<QAction*>& actions = m_menus->languageActions();
    for (size_t i = 0; i < languages.size(); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        action->setVisible(languageFilePresent(m_state, languages[i].code));
        action->setChecked(languages[i].code == m_state.LanguageCode);
    }
}

// What the status bar said was in the language before. The message of a
// command that is over (a transfer's count) is stale by now; what the panes
// show is what it would say next, so it says that in the new language.
void MainWindow::restateStatus() {
    ViewState& views = m_state.views;
    if (views.statusText(ViewState::MessagePanel).isEmpty()) return;
    views.setStatusText(ViewState::MessagePanel, statusOfPanes());
}

QString MainWindow::statusOfPanes() const {
    if (m_state.SearchingForPeer) return GetText(m_state, "FindConnection", "Not Connected");
    const Side side = statusSide();
    const QList<QTreeWidgetItem*> selected = list(side)->selectedItems();
    if (selected.isEmpty()) {
        return folderSummary(m_state, side, list(side)->topLevelItemCount(),
                             m_state.views.pathLabel(side));
    }
    uint64_t bytes = 0;
    for (QTreeWidgetItem* item : selected) {
        if (const FileListItem* file = fileItem(item)) bytes += file->size();
    }
    return selectionSummary(m_state, side, selected.size(), bytes);
}

// The pane the user works in: the one whose view has the focus, else the
// one with a selection in its list.
Side MainWindow::statusSide() const {
    const QWidget* focus = QApplication::focusWidget();
    for (const Side side : {Side::Local, Side::Remote}) {
        if (focus && (focus == tree(side) || focus == list(side) ||
                      tree(side)->isAncestorOf(focus) || list(side)->isAncestorOf(focus)))
            return side;
    }
    return list(Side::Remote)->selectedItems().isEmpty() ? Side::Local : Side::Remote;
}

}  // namespace tandrel
