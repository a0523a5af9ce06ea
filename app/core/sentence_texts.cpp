/*
 * Composes sentences and window titles from the language texts. Each function first looks for one
 * text that holds the whole wording, so that a translation can order its words freely, and
 * otherwise joins shorter texts in a fixed order.
 */
#include "app/core/sentence_texts.h"

#include "app/core/language_texts.h"
#include "app/core/text_templates.h"

namespace tandrel {

QString folderExistsText(const AppState& state, const QString& name) {
    if (const auto pattern = findText(state, "Text", "Folder Exists Named"))
        return fillIn(*pattern, {name});
    return GetText(state, "Text", "Folder Exists") + QStringLiteral(" '") + name +
           QStringLiteral("'.");
}

QString removeFolderText(const AppState& state, const QString& name, bool outright) {
    const char* whole = outright ? "Remove Folder Outright Named" : "Remove Folder To Trash Named";
    if (const auto pattern = findText(state, "Text", whole)) return fillIn(*pattern, {name});
    // The name is joined on with no blank or quotes added, so the texts on both sides must bring
    // their own.
    return GetText(state, "Text", "Remove Folder") + name +
           GetText(state, "Text",
                   outright ? "Folder Contents Outright" : "Folder Contents To Trash");
}

QString propertiesTitle(const AppState& state, const QString& name) {
    if (const auto pattern = findText(state, "Properties", "Title"))
        return fillIn(*pattern, {name});
    return name + QLatin1Char(' ') + GetText(state, "Properties", "Properties");
}

QString busyTitle(const AppState& state) {
    // This title takes no value, so it is returned without fillIn().
    if (const auto title = findText(state, "Busy", "Title")) return *title;
    return QStringLiteral("Tandrel - ") + GetText(state, "Busy", "Caption");
}

QString portFoundTitle(const AppState& state, const QString& port) {
    if (const auto pattern = findText(state, "FindConnection", "Found On Port"))
        return fillIn(*pattern, {port});
    // The older text ends with the example port "378", which the port found replaces.
    const QString found = GetText(state, "FindConnection", "Found");
    // Cuts the last three characters: a text ending in "port 378" and port "5000" give "port
    // 5000".
    return found.left(found.size() - 3) + port + QStringLiteral(" - ") +
           GetText(state, "FindConnection", "Please Wait");
}

QString mainTitle(const AppState& state, const QString& pcName, bool linked) {
    const QString link = GetText(state, "Text", linked ? "Title Connected" : "Title Not Connected");
    // The computer name is passed first and the link state second, which is the order a pattern
    // has to count on.
    if (const auto pattern = findText(state, "Text", "Main Window Title"))
        return fillIn(*pattern, {pcName, link});
    return QStringLiteral("Tandrel - ") + pcName + QStringLiteral(" (") + link + QLatin1Char(')');
}

}  // namespace tandrel
