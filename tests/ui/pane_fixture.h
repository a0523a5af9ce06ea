/*
 * Builds a local pane above a remote one, over an AppState whose drive C is a temporary folder,
 * and offers helpers that make files there, click in the views and read their texts back. The
 * constructor puts the prompts, link and clock into the state before it attaches the panes. Blocks
 * sent over the link come to ScriptedPeer, which splits and records them and, where the test has
 * set an answer, queues the reply on the same link.
 */
#pragma once
// A program instance for the panes' window tests: drive C in a temporary folder,
// a scripted user, a scripted peer on the link, the window's command guard,
// and a window holding the four views with their controllers attached, as
// the main window attaches them.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include "app/core/app_state.h"
#include "app/ui/kit/command_guard.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/remote_tree.h"
#include "support/scripted_link.h"
#include "support/scripted_prompts.h"

namespace tandrel::test {

// The peer at the other end of the link: records every order and answers
// it with what `answer` returns for its code and payload (nothing: silence).
class ScriptedPeer {
  public:
    using Answer = std::function<std::optional<std::string>(int code, const std::string& payload)>;

    ScriptedPeer() {
        // The handler keeps this, so a peer must stay at the address where it was made.
        link.onSent = [this](const Block& block) {
            // The frame of one block: blocks*code*payload.
            const size_t first = block.text.find('*');
            // In "1*23*a*b" the stars found are at 1 and 4, which gives code 23 and payload "a*b":
            // later stars belong to the payload. With no star at all, first + 1 wraps to 0 and
            // this search fails too.
            const size_t second = block.text.find('*', first + 1);
            if (first == std::string::npos || second == std::string::npos) return;
            const int code = std::stoi(block.text.substr(first + 1, second - first - 1));
            const std::string payload = block.text.substr(second + 1);
            // Recorded before the answer is asked for, so orders met with silence also show up in
            // sent().
            orders.emplace_back(code, payload);
            if (!answer) return;
            // A reply carries the order's code plus one: order 20 is answered with 21. An empty
            // string is still a reply; only nullopt is silence.
            if (std::optional<std::string> reply = answer(code, payload))
                link.queueMessage(code + 1, *reply);
        };
    }
    // The payloads of the orders of one code, in order.
    std::vector<std::string> sent(int code) const {
        std::vector<std::string> payloads;
        for (const auto& [c, p] : orders)
            if (c == code) payloads.push_back(p);
        return payloads;
    }

    ScriptedLink link;
    Answer answer;
    std::vector<std::pair<int, std::string>> orders;
};

class PaneFixture {
  public:
    PaneFixture() {
        QDir().mkpath(root());
        state.driveMap.set('C', 5, root().toStdString());
        // The same letter and number as in the map entry above; change them together.
        state.LocalDriveList = "C5";
        state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
        state.setPrompts(&user);
        state.link = &peer.link;
        state.setClock(&peer.link.ownClock);
        window.setObjectName(QStringLiteral("Main"));
        window.resize(720, 520);
        auto* grid = new QGridLayout(&window);
        tvLocal = view("tvLocal", grid, 0, 0);
        lvLocal = view("lvLocal", grid, 0, 1);
        tvRemote = view("tvRemote", grid, 1, 0);
        lvRemote = view("lvRemote", grid, 1, 1);
        // The tree column keeps a stretch of 0, so spare width goes to the lists.
        grid->setColumnStretch(1, 2);
        local = attachLocalPane(state, guard, tvLocal, lvLocal);
        remote = attachRemotePane(state, guard, tvRemote, lvRemote);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("the window was not exposed");
    }
    // The user is declared after the state and so destroyed before it; the state must not keep a
    // pointer to it.
    ~PaneFixture() { state.setPrompts(nullptr); }

    QString root() const { return m_dir.path() + QStringLiteral("/C"); }
    std::string native(const QString& relative) const {
        return (root() + QLatin1Char('/') + relative).toStdString();
    }
    void folder(const QString& relative) const { QDir().mkpath(root() + '/' + relative); }
    // Replaces a file that exists but makes no folders: call folder() first for a nested path. A
    // failure ends the whole run through qFatal.
    void file(const QString& relative, const std::string& contents = {}) const {
        const int fd = ::open(native(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) qFatal("cannot create %s", qPrintable(relative));
        if (::write(fd, contents.data(), contents.size()) != ssize_t(contents.size()))
            qFatal("cannot write %s", qPrintable(relative));
        ::close(fd);
    }
    // A file of `size` bytes without data blocks.
    void sparse(const QString& relative, uint64_t size) const {
        // Creates the file or empties an old one, so that truncate then extends it from zero with
        // a hole and large sizes cost no disk space.
        file(relative);
        if (::truncate(native(relative).c_str(), off_t(size)) != 0)
            qFatal("cannot extend %s", qPrintable(relative));
    }
    // Sets access and write time alike, to the whole second. Call it after file() or sparse(),
    // which change the write time again.
    void writeTime(const QString& relative, time_t write) const {
        const timespec t[2] = {{write, 0}, {write, 0}};
        ::utimensat(AT_FDCWD, native(relative).c_str(), t, 0);
    }
    bool exists(const QString& relative) const {
        return QFileInfo::exists(root() + '/' + relative);
    }

    // The texts of a list's rows (column 0), top to bottom.
    static QStringList names(QTreeWidget* list, int column = 0) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    // The texts of a node's children.
    static QStringList children(QTreeWidgetItem* node) {
        QStringList texts;
        // A null node gives an empty list.
        for (int i = 0; node && i < node->childCount(); ++i) texts << node->child(i)->text(0);
        return texts;
    }

    // The person's mouse on a view.
    static void clickNode(QTreeWidget* view, QTreeWidgetItem* node,
                          Qt::MouseButton button = Qt::LeftButton) {
        // The item's rectangle is in viewport coordinates, hence the click on the viewport. The
        // node must be in view, with its parents expanded.
        QTest::mouseClick(view->viewport(), button, {}, view->visualItemRect(node).center());
    }
    static void clickExpandButton(QTreeWidget* view, QTreeWidgetItem* node) {
        // The rectangle starts right of the indentation, where the button is drawn. With left at
        // 40 and an indentation of 20, the click lands at x = 30, the middle of that step.
        const QRect text = view->visualItemRect(node);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(text.left() - view->indentation() / 2, text.center().y()));
    }
    static void clickEmptySpace(QTreeWidget* view) {
        // Four pixels in from the bottom right corner, which is empty only while the rows end
        // above it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(view->viewport()->width() - 4, view->viewport()->height() - 4));
    }

    QString pathLabel(Side side) const { return state.views.pathLabel(side); }
    QString status() const { return state.views.statusText(ViewState::MessagePanel); }

  private:
    QTreeWidget* view(const char* name, QGridLayout* grid, int row, int column) {
        // The window is the parent and deletes the view; the fixture's pointers do not own it.
        auto* widget = new QTreeWidget(&window);
        widget->setObjectName(QLatin1String(name));
        grid->addWidget(widget, row, column);
        return widget;
    }

    QTemporaryDir m_dir;

  public:
    // The order of these members matters: the guard is built from the state, and destruction runs
    // backwards, so the panes go first, then the window with its views, the guard, the peer and
    // the user, and the state after them.
    AppState state;
    ScriptedPrompts user;
    ScriptedPeer peer;
    CommandGuard guard{state};
    QWidget window;
    QTreeWidget* tvLocal = nullptr;
    QTreeWidget* lvLocal = nullptr;
    QTreeWidget* tvRemote = nullptr;
    QTreeWidget* lvRemote = nullptr;
    LocalPane local;
    RemotePane remote;
};

}  // namespace tandrel::test
