#pragma once
// One row of a pane's file list as the engine reads it: the windows make the
// rows from their items, so that the commands decide on values (which files
// a Cut takes, which rows a paste selects, what a folder holds).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/files/list_item_record.h"

namespace tandrel {

class CodePage;

struct PaneRow {
    QString name;  // as the list shows it
    uint64_t size = 0;
    uint64_t lastWrite = 0;  // universal file time
    bool selected = false;
};

// The selected rows as Windows paths below `folder`, in list order.
std::vector<std::string> selectedPaths(const CodePage& codePage, std::string_view folder,
                                       const std::vector<PaneRow>& rows);
// The indexes of the rows whose names are among `names`, as shown.
std::vector<int> rowsNamed(const std::vector<PaneRow>& rows, const QStringList& names);
// Every row as a listed file, its name in the link's code page.
std::vector<ListedFile> listedFiles(const CodePage& codePage, const std::vector<PaneRow>& rows);

}  // namespace tandrel
