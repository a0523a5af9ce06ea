// Every text a window shows comes from the language file in use: in each of
// the fourteen languages the main window and the windows it opens (Transfer,
// the replace questions, Synchronize, Properties, About) show no word that
// the file does not hold, apart from names, numbers and units. An English
// caption left in a window, or a text built in the code, shows up here as
// the words left over. Each window is pictured as language_<code>_<window>
// for the contact sheet.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/transfer/transfer_panes.h"
#include "app/ui/commands/properties_window.h"
#include "app/ui/help/about_window.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/main/main_window.h"
#include "app/ui/transfer/confirm_replace_remote_window.h"
#include "app/ui/transfer/confirm_replace_window.h"
#include "app/ui/transfer/synchronize_window.h"
#include "app/ui/transfer/transfer_window.h"
#include "support/screens.h"

namespace tandrel {
namespace {

const char* const Languages[] = {"DAN", "DEU", "ENU", "ESP", "FIN", "FRA", "HRV",
                                 "IND", "ITA", "NLD", "NOR", "PTG", "SLV", "SVE"};

// The names the windows are given by the test (the program folder pc1
// among them), the languages' own names in the Language Support menu, and
// the units that no language translates.
const QStringList Names = {
    QStringLiteral("Tandrel"),    QStringLiteral("Quarterly Report 2024.xlsx"),
    QStringLiteral("report.txt"), QStringLiteral("pc1"),
    QStringLiteral("KB/Sec"),     QStringLiteral("bytes"),
    QStringLiteral("Hrvatski"),   QStringLiteral("Dansk"),
    QStringLiteral("Nederlands"), QStringLiteral("English"),
    QStringLiteral("Suomi"),      QStringLiteral("Français"),
    QStringLiteral("Deutsch"),    QStringLiteral("Bahasa Indonesia"),
    QStringLiteral("Italiano"),   QStringLiteral("Norsk"),
    QStringLiteral("Português"),  QStringLiteral("Slovenščina"),
    QStringLiteral("Español"),    QStringLiteral("Svenska")};

// Texts known to be built in the code rather than read from the file, by
// window and control; reported, not failed, until the window reads them.
const QStringList KnownInCode = {};

// Every value of the language file, its line breaks as the reader gives them.
QStringList fileTexts(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return {};
    QStringList texts;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('[')) || equals < 0)
            continue;
        QString text = line.mid(equals + 1).replace(QStringLiteral("``"), QStringLiteral("\r\n"));
        if (text.trimmed().isEmpty()) continue;
        texts << text;
        // A template ("Egenskaber for %1") or a plural text ("%n fil|%n
        // filer") shows its pieces around what the program fills in.
        static const QRegularExpression holes(QStringLiteral(R"(%[1-9n]|\|)"));
        if (text.contains(holes))
            for (const QString& piece : text.split(holes))
                if (!piece.trimmed().isEmpty()) texts << piece.trimmed();
    }
    texts << Names;
    // The longest first, so that a text holding a shorter one goes whole
    // ("Nederlands" before "de", "Resterende bytes:" before "bytes").
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return texts;
}

// What is left of a shown text once the file's texts and the names
// (`texts` holds both) are taken out: words there came from somewhere else.
QString leftOver(QString shown, const QStringList& texts) {
    for (const QString& text : texts) shown.replace(text, QStringLiteral(" "));
    shown.remove(QLatin1Char('&'));
    // Paths (C:\Data), numbers, sizes, single letters and the dates the
    // system's format writes (its month names) are no words.
    static const QRegularExpression notWords(
        QStringLiteral(
            R"([A-Za-z]:\\\S*|\d{1,2} \p{L}{3,9} \d{4}|\b\p{L}\b|\b(KB|MB|GB|AM|PM)\b|[^\p{L}]+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return shown.replace(notWords, QStringLiteral(" ")).simplified();
}

void collectMenu(QMenu* menu, QStringList& out) {
    out << menu->title();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        if (action->menu()) {
            collectMenu(action->menu(), out);
        } else if (action->isVisible()) {
            out << action->text();
        }
    }
}

// The texts a person sees in `window`: its title, labels, buttons, frames,
// list headers and menus. "name: text" so that a finding says where it is.
QStringList shownTexts(QWidget* window) {
    QStringList out;
    out << QStringLiteral("title: ") + window->windowTitle();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && label->textFormat() != Qt::RichText)
            out << label->objectName() + QStringLiteral(": ") + label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window))
            out << button->objectName() + QStringLiteral(": ") + button->text();
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        if (box->isVisibleTo(window))
            out << box->objectName() + QStringLiteral(": ") + box->title();
    for (QTreeWidget* view : window->findChildren<QTreeWidget*>())
        if (view->isVisibleTo(window) && !view->isHeaderHidden())
            for (int column = 0; column < view->columnCount(); ++column)
                if (!view->isColumnHidden(column))
                    out << view->objectName() + QStringLiteral(" header: ") +
                               view->headerItem()->text(column);
    if (auto* main = qobject_cast<MainWindow*>(window)) {
        QStringList menus;
        for (QAction* action : main->menuBar()->actions())
            if (action->menu()) collectMenu(action->menu(), menus);
        for (const QString& text : menus) out << QStringLiteral("menu: ") + text;
    }
    return out;
}

// The findings of one window: each text with words the file does not hold.
QStringList findings(QWidget* window, const QStringList& texts) {
    QStringList found;
    for (const QString& entry : shownTexts(window)) {
        const qsizetype colon = entry.indexOf(QStringLiteral(": "));
        const QString left = leftOver(entry.mid(colon + 2), texts);
        const QString where = window->objectName() + QLatin1Char('/') + entry.left(colon);
        if (!left.isEmpty() && KnownInCode.contains(where)) {
            qInfo().noquote() << "built in the code:" << where << entry.mid(colon + 2);
        } else if (!left.isEmpty())
            found << window->objectName() + QLatin1Char('/') + entry.left(colon) +
                         QStringLiteral(": \"") + entry.mid(colon + 2) + QStringLiteral("\" (") +
                         left + QLatin1Char(')');
    }
    return found;
}

// Runs `look` on the modal window once it shows (asked from inside a
// modal loop, which returns when `look` closes it).
void whenModalShows(const std::function<void(QWidget&)>& look) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        look(*modal);
    });
    timer->start(20);
}

// Panes that hold nothing and copy nothing: the Synchronize window only
// shows its texts here.
class QuietPanes : public TransferPanes {
  public:
    bool showFolder(Side, const QString&, bool) override { return true; }
    std::vector<ListedFile> files(Side) const override { return {}; }
    std::vector<QString> localNamesNotShown() const override { return {}; }
    void folderExisted(Side, const QString&) override {}
    SessionResult runSession(SessionRequest, const std::vector<int>&, TransferLog&) override {
        return {};
    }
};

}  // namespace

class LanguageTextsEverywhereTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(m_temp.isValid());
        m_folder = QDir(m_temp.path()).filePath(QStringLiteral("pc1"));
        QDir().mkpath(m_folder + QStringLiteral("/C"));
        for (const char* code : Languages) {
            const QString name = QStringLiteral("Text%1.Ini").arg(QLatin1String(code));
            QFile::remove(QDir(m_folder).filePath(name));
            QVERIFY(QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/") + name,
                                QDir(m_folder).filePath(name)));
        }
        QFile file(m_folder + QStringLiteral("/C/report.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("twelve bytes");
    }
    void cleanup() {
        m_window.reset();
        m_state.reset();
    }

    void everyShownTextComesFromTheLanguageFile_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : Languages) QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyShownTextComesFromTheLanguageFile() {
        QFETCH(QString, code);
        m_state = std::make_unique<AppState>();
        m_state->programFolder = m_folder;
        m_state->LanguageCode = code.toStdString();
        m_window = std::make_unique<MainWindow>(*m_state);
        m_window->applyLanguage();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_texts = fileTexts(QDir(m_folder).filePath(QStringLiteral("Text%1.Ini").arg(code)));
        QVERIFY(!m_texts.isEmpty());
        m_found.clear();
        m_code = code;

        look(m_window.get(), QStringLiteral("main"));
        lookAtTransfer();
        lookAtReplaceQuestions();
        lookAtSynchronize();
        lookAtProperties();
        lookAtAbout();

        if (!m_found.isEmpty()) qWarning().noquote() << m_found.join(QLatin1Char('\n'));
        QVERIFY2(m_found.isEmpty(), qPrintable(QString::number(m_found.size()) +
                                               QStringLiteral(" texts not from the file")));
    }

  private:
    void look(QWidget* window, const QString& picture) {
        m_found << findings(window, m_texts);
        test::saveScreen(window, QStringLiteral("language_%1_%2").arg(m_code, picture));
    }

    void lookAtTransfer() {
        ToolTips& tips = m_window->toolTips();
        TransferWindow window(*m_state, tips, true, false, QStringLiteral("C:\\Data"),
                              QStringLiteral("C:\\Backup"), m_window.get());
        window.runSession([&] {
            QCoreApplication::processEvents();
            look(&window, QStringLiteral("transfer"));
        });
    }

    void lookAtReplaceQuestions() {
        ToolTips& tips = m_window->toolTips();
        ReplaceQuestion question;
        question.name = QStringLiteral("Quarterly Report 2024.xlsx");
        question.sourceSize = QStringLiteral("1.5 MB");
        question.sourceDate = QStringLiteral("03/14/2024 10:21 AM");
        question.destinationSize = QStringLiteral("987.6 KB");
        question.destinationDate = QStringLiteral("01/02/2023 09:05 PM");
        ConfirmReplaceWindow replace(*m_state, tips, question, m_window.get());
        replace.show();
        QVERIFY(QTest::qWaitForWindowExposed(&replace));
        look(&replace, QStringLiteral("replace"));
        replace.close();

        RemoteReplaceQuestion remote;
        remote.name = question.name;
        remote.sourceSize = question.sourceSize;
        remote.sourceDate = question.sourceDate;
        remote.destinationSize = question.destinationSize;
        remote.destinationDate = question.destinationDate;
        whenModalShows([this](QWidget& window) {
            look(&window, QStringLiteral("replace_remote"));
            window.close();
        });
        askRemoteReplace(*m_state, tips, remote, m_window.get());
    }

    void lookAtSynchronize() {
        QuietPanes panes;
        QPointer<SynchronizeWindow> window =
            new SynchronizeWindow(*m_state, m_window->toolTips(), panes, m_window->localList(),
                                  m_window->remoteList(), m_window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        look(window, QStringLiteral("synchronize"));
        delete window.data();
    }

    void lookAtProperties() {
        QPointer<PropertiesWindow> window =
            new PropertiesWindow(*m_state, m_folder + QStringLiteral("/C/report.txt"),
                                 QStringLiteral("C:\\report.txt"), m_window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        look(window, QStringLiteral("properties"));
        delete window.data();
    }

    void lookAtAbout() {
        AboutWindow window(*m_state, m_window.get(), nullptr);
        window.openFromMenu();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        look(&window, QStringLiteral("about"));
        window.close();
    }

    QTemporaryDir m_temp;
    QString m_folder;
    QString m_code;
    QStringList m_texts;
    QStringList m_found;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<MainWindow> m_window;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::LanguageTextsEverywhereTest)
#include "language_texts_everywhere_test.moc"
