// The commands' reading of a file list's rows: the paths a Cut or Copy
// takes, the rows a paste selects again, the files a folder copy compares.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/pane_row.h"
#include "platform/code_page.h"

namespace tandrel {
namespace {

const QString Accented = QString::fromUtf8("r\xc3\xa9sum\xc3\xa9.txt");  // résumé.txt

std::vector<PaneRow> shownRows() {
    return {{QStringLiteral("a.txt"), 10, 100, true},
            {QStringLiteral("B.TXT"), 20, 200, false},
            {Accented, 30, 300, true}};
}

TEST(PaneRowTest, TheSelectedRowsArePathsInTheFolderInListOrder) {
    const CodePage codePage;
    struct Case {
        const char* folder;
        std::vector<std::string> paths;
    } cases[] = {
        {"C:\\Data", {"C:\\Data\\a.txt", "C:\\Data\\r\xe9sum\xe9.txt"}},
        {"C:\\", {"C:\\a.txt", "C:\\r\xe9sum\xe9.txt"}},  // a drive root has its backslash
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectedPaths(codePage, c.folder, shownRows()), c.paths) << c.folder;
    EXPECT_TRUE(selectedPaths(codePage, "C:\\Data", {{QStringLiteral("x"), 0, 0, false}}).empty());
}

TEST(PaneRowTest, RowsAreFoundByTheirShownNames) {
    const std::vector<PaneRow> rows = shownRows();
    struct Case {
        QStringList names;
        std::vector<int> found;
    } cases[] = {
        {{QStringLiteral("B.TXT"), Accented}, {1, 2}},
        {{QStringLiteral("b.txt")}, {}},  // as shown, letter case and all
        {{QStringLiteral("gone.txt"), QStringLiteral("a.txt")}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsNamed(rows, c.names), c.found) << c.names.join(',').toStdString();
}

TEST(PaneRowTest, EveryRowIsAListedFileInTheLinksCodePage) {
    const CodePage codePage;
    const std::vector<ListedFile> files = listedFiles(codePage, shownRows());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[1].name, "B.TXT");
    EXPECT_EQ(files[1].size, 20u);
    EXPECT_EQ(files[1].lastWrite, 200u);
    EXPECT_EQ(files[2].name, "r\xe9sum\xe9.txt");
}

}  // namespace
}  // namespace tandrel
