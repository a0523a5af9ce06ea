// The Synchronize window on two lists of its own, with panes that record
// what a synchronization asks of them: the tint, the preview as the pointer
// moves over the real lists, the passes the button starts, and the ways the
// window closes.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/frame/startup.h"
#include "app/transfer/folder_sync.h"
#include "app/transfer/transfer_panes.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/panes/list_items.h"
#include "app/ui/transfer/synchronize_window.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"

namespace tandrel {
namespace {

// File times here count 100-nanosecond ticks, ten million to the second.
constexpr uint64_t Second = 10'000'000;
// A base time for the rows of both lists. The verdicts depend on how far two files' times lie
// apart, so the tests only ever add to it.
constexpr uint64_t Noon = 133'000'000'000'000'000;
// The base colour both lists must have while the window is open. Closing it has to take the colour
// away again.
const QColor Pink(255, 192, 255);

// Panes over the test's two lists: a listing keeps what the list holds (or
// fails when told to), a session copies its files into the other list.
class RecordingPanes : public TransferPanes {
  public:
    // The lists stay the property of the test's main widget; this object only points at them, so
    // it must go before they do.
    RecordingPanes(AppState& state, QTreeWidget* local, QTreeWidget* remote)
        : m_state(state), m_local(local), m_remote(remote) {}

    // Makes showFolder fail for the remote side alone; the local side still succeeds.
    bool failRemoteListing = false;
    std::vector<QString> notShown;  // the local files the list leaves out
    // What one pass asked for, kept so that a test can check the direction, the flags and the file
    // names in the order they were requested.
    struct Session {
        bool send;
        bool synchronizing;
        bool move;
        QStringList names;
    };
    std::vector<Session> sessions;

    // Neither the path nor the flag matters: nothing is reloaded, so the rows stay as fill or an
    // earlier session left them. That is how the second pass gets to see the results of the first.
    bool showFolder(Side side, const QString&, bool) override {
        return side == Side::Local || !failRemoteListing;
    }
    // Reads the rows from top to bottom, so the order of the list becomes the order of the files a
    // pass works through. The static_cast holds because fill and runSession put nothing but
    // FileListItem rows into the lists; a plain QTreeWidgetItem added here would break it.
    std::vector<ListedFile> files(Side side) const override {
        const QTreeWidget* list = side == Side::Local ? m_local : m_remote;
        std::vector<ListedFile> files;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const auto* item = static_cast<const FileListItem*>(list->topLevelItem(row));
            files.push_back({item->text(0).toStdString(), item->size(), item->lastWrite()});
        }
        return files;
    }
    std::vector<QString> localNamesNotShown() const override { return notShown; }
    void folderExisted(Side, const QString&) override {}
    // Plays the copy on the lists alone, with no file on disk: each requested file becomes a row
    // of the destination, and the request is recorded afterwards.
    SessionResult runSession(SessionRequest request, const std::vector<int>&,
                             TransferLog&) override {
        Session session{request.send, request.synchronizing, request.move, {}};
        QTreeWidget* destination = request.send ? m_remote : m_local;
        for (const SessionFile& file : request.files) {
            session.names << file.name;
            // A file replaces its namesake whatever the case, so Newer.txt takes the place of
            // newer.txt instead of standing beside it. Taking a row moves the later ones up, hence
            // the step back: after row 0 is removed, row becomes -1 and the loop looks at the new
            // row 0 next.
            for (int row = 0; row < destination->topLevelItemCount(); ++row)
                if (destination->topLevelItem(row)->text(0).compare(file.name,
                                                                    Qt::CaseInsensitive) == 0)
                    delete destination->takeTopLevelItem(row--);
            // The new row keeps the time of the source. Without that the second pass would find a
            // difference and copy the file back.
            destination->addTopLevelItem(new FileListItem(file.name, file.size, file.lastWrite));
        }
        sessions.push_back(session);
        // Adds this pass's files to the running count in the shared state, 2 for each pass with
        // the lists that init fills.
        m_state.transfer.TransferCount += int(request.files.size());
        return {};
    }

  private:
    AppState& m_state;
    QTreeWidget* m_local;
    QTreeWidget* m_remote;
};

}  // namespace

class SynchronizeWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test function and every data row, so each starts with a fresh state, fresh
    // lists and an open window. The order matters: the text file must be in the program folder
    // before the settings load, and the lists must be filled before the window gets them.
    void init() {
        QVERIFY(m_folder.isValid());
        m_state = std::make_unique<AppState>();
        m_tips = std::make_unique<ToolTips>(*m_state);
        m_state->programFolder = m_folder.path();
        // The folder is shared by all the tests, and QFile::copy refuses to overwrite, so the copy
        // of the test before has to go first.
        QFile::remove(m_folder.filePath(QStringLiteral("TextENU.Ini")));
        QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/TextENU.Ini"),
                    m_folder.filePath(QStringLiteral("TextENU.Ini")));
        std::string reason;
        QVERIFY(loadProgramSettings(*m_state, reason));
        m_state->setPrompts(&m_prompts);
        // The prompts object outlives the single test; boxes left from the last one would upset
        // the counts.
        m_prompts.boxes.clear();
        m_state->views.setPathLabel(Side::Local, QStringLiteral("C:\\Work"));
        m_state->views.setPathLabel(Side::Remote, QStringLiteral("C:\\Work"));

        m_main = std::make_unique<QWidget>();
        m_main->setObjectName(QStringLiteral("Main"));
        m_main->setGeometry(200, 100, 900, 600);
        m_local = new QTreeWidget(m_main.get());
        m_remote = new QTreeWidget(m_main.get());
        // Both lists begin 300 pixels in, which leaves room on their left for the window.
        m_local->setGeometry(300, 20, 580, 260);
        m_remote->setGeometry(300, 320, 580, 260);
        auto* path = new QLabel(QStringLiteral("C:\\Work"), m_main.get());
        path->setObjectName(QStringLiteral("lblRemotePath"));
        path->move(300, 290);
        for (QTreeWidget* list : {m_local, m_remote})
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Together the two lists hold one case of each kind: a file on one side only, newer here,
        // newer there, equal, and one second apart. Newer.txt and newer.txt differ in case as
        // well, to show that names are matched without regard to it.
        fill(m_local, {{"only_here.txt", Noon},
                       {"Newer.txt", Noon + 60 * Second},
                       {"older.txt", Noon},
                       {"same.txt", Noon},
                       {"near.txt", Noon + Second}});
        fill(m_remote, {{"newer.txt", Noon},
                        {"older.txt", Noon + 60 * Second},
                        {"same.txt", Noon},
                        {"near.txt", Noon},
                        {"only_there.txt", Noon}});
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_panes = std::make_unique<RecordingPanes>(*m_state, m_local, m_remote);
        m_window =
            new SynchronizeWindow(*m_state, *m_tips, *m_panes, m_local, m_remote, m_main.get());
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    // Takes things down in the reverse of their use: the window was given the panes, the tips, the
    // state and the lists, so it goes first. If it has already closed and destroyed itself, the
    // pointer is null and the delete does nothing.
    void cleanup() {
        delete m_window.data();
        m_panes.reset();
        m_main.reset();
        m_state->setPrompts(nullptr);
        m_tips.reset();
        m_state.reset();
    }

    void theListsAreTintedAndTheWindowStandsLeftOfThem() {
        QTRY_COMPARE(m_local->palette().color(QPalette::Base), Pink);
        QCOMPARE(m_remote->palette().color(QPalette::Base), Pink);
        QVERIFY(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
        const QPoint lists = m_local->mapToGlobal(QPoint(0, 0));
        // QRect::right() is the last pixel inside the frame, hence the + 1. The frame reaches 8
        // pixels over the lists: with their left edge at 500 on the screen, right() must be 507.
        QCOMPARE(m_window->frameGeometry().right() + 1, lists.x() + 8);
        test::saveScreen(m_window, QStringLiteral("synchronize_window_open"));
    }

    // The direction is 1 towards the remote PC, -1 towards the local one and 0 for no copy. It
    // doesn't depend on which list is pointed at, while the verdict does: older.txt gives -1 from
    // both sides, but reads as the older file in one and the newer in the other. The counterpart
    // is spelled as the other list has it.
    void pointingAtAFileShowsWhatWillHappenToIt_data() {
        QTest::addColumn<bool>("overLocal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("counterpart");
        QTest::addColumn<int>("direction");
        const auto row = [](const char* tag, bool local, const char* name, const char* verdict,
                            const char* counterpart, int direction) {
            QTest::newRow(tag) << local << QString::fromLatin1(name) << QString::fromLatin1(verdict)
                               << QString::fromLatin1(counterpart) << direction;
        };
        row("local only", true, "only_here.txt", "Not on the Remote PC. It will be copied there.",
            "", 1);
        row("local newer, other case", true, "Newer.txt",
            "Newer file. It will overwrite the Remote file.", "newer.txt", 1);
        row("local older", true, "older.txt", "Older file. Remote file will overwrite it.",
            "older.txt", -1);
        row("same time", true, "same.txt", "Same date and time. Nothing will be copied.",
            "same.txt", 0);
        // The local time is a full second later than the remote one, and still counts as the same.
        row("a second apart", true, "near.txt", "Same date and time. Nothing will be copied.",
            "near.txt", 0);
        row("remote only", false, "only_there.txt", "Not on the Local PC. It will be copied there.",
            "", -1);
        row("remote older", false, "newer.txt", "Older file. Local file will overwrite it.",
            "Newer.txt", 1);
        row("remote newer", false, "older.txt", "Newer file. It will overwrite the Local file.",
            "older.txt", -1);
    }
    void pointingAtAFileShowsWhatWillHappenToIt() {
        QFETCH(bool, overLocal);
        QFETCH(QString, name);
        QFETCH(QString, verdict);
        QFETCH(QString, counterpart);
        QFETCH(int, direction);
        QTreeWidget* list = overLocal ? m_local : m_remote;
        QTreeWidget* other = overLocal ? m_remote : m_local;
        other->topLevelItem(0)->setSelected(true);  // cleared by the preview
        // The move goes to the viewport, since visualItemRect gives its positions in viewport
        // coordinates.
        QTest::mouseMove(list->viewport(), itemCentre(list, name));
        // Waits for the verdict first; the selections and the arrow are read only once the preview
        // has arrived.
        QTRY_COMPARE(labelText("lblAction"), verdict);
        QCOMPARE(namesOf(list->selectedItems()), QStringList{name});
        QCOMPARE(namesOf(other->selectedItems()),
                 counterpart.isEmpty() ? QStringList{} : QStringList{counterpart});
        auto* arrow = m_window->findChild<QLabel*>(QStringLiteral("picDirection"));
        QCOMPARE(arrow->pixmap().isNull(), direction == 0);
        // The local list lies above the remote one, so a copy to the remote PC points down. This
        // checks the path that arrowIconPath gives, not the picture in the label.
        if (direction != 0)
            QVERIFY(arrowIconPath(*m_state, direction)
                        .endsWith(direction > 0 ? QStringLiteral("ArrowDn.Ico")
                                                : QStringLiteral("ArrowUp.Ico")));
        if (QByteArray(QTest::currentDataTag()) == "local newer, other case")
            test::saveScreen(m_window, QStringLiteral("synchronize_window_preview"));
    }

    // A verdict has to appear first, otherwise the empty label at the end would prove nothing. The
    // second point lies near the bottom of the viewport, below the five rows.
    void pointingBetweenItemsClearsTheVerdictAndBothSelections() {
        QTest::mouseMove(m_local->viewport(), itemCentre(m_local, QStringLiteral("same.txt")));
        QTRY_VERIFY(!labelText("lblAction").isEmpty());
        QTest::mouseMove(m_local->viewport(), QPoint(20, m_local->viewport()->height() - 5));
        QTRY_VERIFY(labelText("lblAction").isEmpty());
        QVERIFY(m_local->selectedItems().isEmpty());
        QVERIFY(m_remote->selectedItems().isEmpty());
    }

    // Pass one sends the local-only and the newer file, pass two fetches
    // from the lists as the first left them, nothing asks, nothing moves
    // even with a Cut pending, and the result box counts what was chosen.
    void synchronizingRunsBothPassesAndReportsTheCounts() {
        m_state->lstClipBoard.action = ClipAction::Cut;
        QTest::mouseClick(button("cmdSynchronize"), Qt::LeftButton);
        // A failed QCOMPARE leaves the function, so the sessions are indexed only when both exist.
        QCOMPARE(m_panes->sessions.size(), size_t(2));
        QCOMPARE(m_panes->sessions[0].send, true);
        QCOMPARE(m_panes->sessions[0].names,
                 (QStringList{QStringLiteral("only_here.txt"), QStringLiteral("Newer.txt")}));
        QCOMPARE(m_panes->sessions[1].send, false);
        // After pass one the remote list also holds only_here.txt and Newer.txt with the local
        // times, so they count as equal. Only older.txt, newer on the remote side, and
        // only_there.txt are left to fetch.
        QCOMPARE(m_panes->sessions[1].names,
                 (QStringList{QStringLiteral("older.txt"), QStringLiteral("only_there.txt")}));
        for (const auto& session : m_panes->sessions) {
            QVERIFY(session.synchronizing);
            QVERIFY(!session.move);
        }
        QCOMPARE(m_prompts.boxes.size(), size_t(1));
        QCOMPARE(m_prompts.boxes[0].text, QStringLiteral("To Remote PC: 2\rTo Local PC: 2"));
        QCOMPARE(m_prompts.boxes[0].title, QStringLiteral("Results"));
        QCOMPARE(m_prompts.boxes[0].icon, MsgIcon::None);
        // The window closes by itself after a successful run, and the QPointer turns null when it
        // is destroyed.
        QTRY_VERIFY(!m_window);
        QCOMPARE(m_local->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }

    void theResultBoxCountsTheFilesTheLocalListLeavesOut() {
        // Set after the window was made, which works because the list is asked for when the button
        // is pressed.
        m_panes->notShown = {QStringLiteral("a:b.txt"), QStringLiteral("q?.txt")};
        QTest::mouseClick(button("cmdSynchronize"), Qt::LeftButton);
        QCOMPARE(m_prompts.boxes.size(), size_t(1));
        QVERIFY2(m_prompts.boxes[0].text.endsWith(
                     QStringLiteral("\rNot synchronized, names the other PC cannot hold: 2")),
                 qPrintable(m_prompts.boxes[0].text));
    }

    void aRemoteListThatCannotBeReadAgainCopiesNothing() {
        m_panes->failRemoteListing = true;
        QTest::mouseClick(button("cmdSynchronize"), Qt::LeftButton);
        QVERIFY(m_panes->sessions.empty());
        QCOMPARE(m_prompts.boxes.size(), size_t(1));
        QCOMPARE(
            m_prompts.boxes[0].text,
            QStringLiteral("The file lists could not be read again, so nothing was synchronized."));
        // Unlike after a successful run, the window stays open. The pointer is tested before it is
        // used.
        QVERIFY(m_window && m_window->isVisible());
    }

    void cancelAndEscCloseTheWindowAndWhitenTheLists_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAndEscCloseTheWindowAndWhitenTheLists() {
        QFETCH(bool, byKey);
        // Waits for the tint, so that the white checked below is a real change and not the colour
        // from before the window opened.
        QTRY_COMPARE(m_local->palette().color(QPalette::Base), Pink);
        if (byKey) {
            QTest::keyClick(m_window, Qt::Key_Escape);
        } else {
            QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
        }
        QTRY_VERIFY(!m_window);
        QCOMPARE(m_local->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(m_remote->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(m_panes->sessions.empty());
    }

    void theDefinitionLinkShowsTheDefinition() {
        QString shown;
        QTimer closer;
        closer.setInterval(10);
        // The click on the link doesn't return while the modal box is open, so the timer has to
        // read and close it from inside the box's own event loop. The text is taken before Esc, as
        // the box may be gone afterwards.
        connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("Details")) return;
            if (auto* body = modal->findChild<QPlainTextEdit*>()) shown = body->toPlainText();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        closer.start();
        auto* link = m_window->findChild<QLabel*>(QStringLiteral("lblSyncDefined"));
        QCOMPARE(link->text(), QStringLiteral("definition of synchronize"));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
        closer.stop();
        QVERIFY2(shown.contains(QStringLiteral("SYNCHRONIZE")), qPrintable(shown));
    }

  private:
    // Every file gets the same size, 10, so a verdict can come only from the name and the time.
    static void fill(QTreeWidget* list,
                     std::initializer_list<std::pair<const char*, uint64_t>> files) {
        for (const auto& [name, time] : files)
            list->addTopLevelItem(new FileListItem(QString::fromLatin1(name), 10, time));
    }
    // MatchFixedString alone ignores case; the added flag makes the search exact, so a row must be
    // spelled as the test names it.
    static QPoint itemCentre(QTreeWidget* list, const QString& name) {
        const QList<QTreeWidgetItem*> found =
            list->findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        return found.isEmpty() ? QPoint() : list->visualItemRect(found[0]).center();
    }
    static QStringList namesOf(const QList<QTreeWidgetItem*>& items) {
        QStringList names;
        for (const QTreeWidgetItem* item : items) names << item->text(0);
        return names;
    }
    // A missing label gives a text of its own, so that it can't pass for a label that is there and
    // empty. The window must still be open.
    QString labelText(const char* name) const {
        auto* label = m_window->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    QPushButton* button(const char* name) const {
        return m_window->findChild<QPushButton*>(QLatin1String(name));
    }

    // One folder for the whole run, deleted together with the test object.
    QTemporaryDir m_folder;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ToolTips> m_tips;
    test::ScriptedPrompts m_prompts;
    std::unique_ptr<QWidget> m_main;
    // Children of m_main, which deletes them; init points both at new lists before each test.
    QTreeWidget* m_local = nullptr;
    QTreeWidget* m_remote = nullptr;
    std::unique_ptr<RecordingPanes> m_panes;
    // A QPointer because the window destroys itself on closing: the tests wait for it to turn
    // null, and cleanup can delete it either way.
    QPointer<SynchronizeWindow> m_window;
};

}  // namespace tandrel

// Makes the QApplication that the widgets need and runs the private slots. The moc file is
// included below because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(tandrel::SynchronizeWindowTest)
#include "synchronize_window_test.moc"
