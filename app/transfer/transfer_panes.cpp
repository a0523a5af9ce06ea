/*
 * Turns chosen list rows into session files, in the order of `rows` and with names decoded to
 * Unicode; each row must be a valid index into `files`.
 */
#include "app/transfer/transfer_panes.h"

#include "app/core/app_state.h"

namespace tandrel {

std::vector<SessionFile> sessionFilesOf(const AppState& state, const std::vector<ListedFile>& files,
                                        const std::vector<int>& rows) {
    std::vector<SessionFile> chosen;
    chosen.reserve(rows.size());
    for (int row : rows) {
        const ListedFile& file = files[size_t(row)];
        chosen.push_back({state.codePage.toUnicode(file.name), file.size, file.lastWrite});
    }
    return chosen;
}

}  // namespace tandrel
