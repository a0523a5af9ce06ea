/*
 * Turns a pane's rows into the values its commands work on: paths, row indexes or listed files.
 * Paths and listed files carry names converted to the link's code page, while `rowsNamed` compares
 * the Unicode names as the list shows them.
 */
#include "app/files/pane_row.h"

#include "app/files/path_names.h"
#include "platform/code_page.h"

namespace tandrel {

std::vector<std::string> selectedPaths(const CodePage& codePage, std::string_view folder,
                                       const std::vector<PaneRow>& rows) {
    std::vector<std::string> paths;
    for (const PaneRow& row : rows)
        if (row.selected) paths.push_back(JoinPath(folder, codePage.fromUnicode(row.name)));
    return paths;
}

std::vector<int> rowsNamed(const std::vector<PaneRow>& rows, const QStringList& names) {
    std::vector<int> found;
    // The match is case-sensitive and the indexes come out in list order; a name that no row bears
    // adds nothing.
    for (size_t i = 0; i < rows.size(); ++i)
        if (names.contains(rows[i].name)) found.push_back(int(i));
    return found;
}

std::vector<ListedFile> listedFiles(const CodePage& codePage, const std::vector<PaneRow>& rows) {
    std::vector<ListedFile> files;
    files.reserve(rows.size());
    for (const PaneRow& row : rows)
        files.push_back({codePage.fromUnicode(row.name), row.size, row.lastWrite});
    return files;
}

}  // namespace tandrel
