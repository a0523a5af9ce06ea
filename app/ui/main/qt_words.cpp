#include "app/ui/main/qt_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/ui/main/language_menu.h"

namespace tandrel {
namespace {

// One translator for the whole application, owned by it, so that two main
// windows in one process share it and it goes with the application.
QTranslator& applicationTranslator() {
    static const QString name = QStringLiteral("tandrelQtWords");
    QCoreApplication* app = QCoreApplication::instance();
    auto* translator = app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly);
    if (!translator) {
        translator = new QTranslator(app);
        translator->setObjectName(name);
    }
    return *translator;
}

// The qtbase catalogues are complete for Qt 6; the older qt_XX ones of a
// few languages lack the standard buttons, so any qtbase one comes first.
QString findCatalogue(const LanguageItem& item) {
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const char* prefix : {"qtbase_", "qt_"}) {
        for (const std::string_view locale : item.qtLocales) {
            if (locale.empty()) continue;
            const QString file =
                QLatin1String(prefix) +
                QLatin1String(locale.data(), static_cast<qsizetype>(locale.size())) +
                QStringLiteral(".qm");
            if (folder.exists(file)) return folder.filePath(file);
        }
    }
    return {};
}

}  // namespace

QString useQtWords(std::string_view code) {
    if (!QCoreApplication::instance()) return {};
    QTranslator& translator = applicationTranslator();
    QCoreApplication::removeTranslator(&translator);
    const LanguageItem* item = languageItem(code);
    QString file = item ? findCatalogue(*item) : QString();
    if (file.isEmpty() || !translator.load(file)) return {};
    QCoreApplication::installTranslator(&translator);
    return file;
}

}  // namespace tandrel
