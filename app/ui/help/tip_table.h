#pragma once
// Which text each control's tip shows and where the tip stands relative to
// the control: by the names of the form and the control.

#include <optional>
#include <string_view>

#include <QPoint>
#include <QString>

namespace tandrel {

struct TipEntry {
    // Where the language file keeps the text; an empty section: no text.
    std::string_view section;
    std::string_view key;
    // The tip moved from its place above the control, in twips; the width of
    // the form's control `widthOf` (when named) adds to `right`.
    int right = 0;
    int down = 0;
    std::string_view widthOf;
    // No tip while the connection search runs (the peer's tree is empty).
    bool notWhileSearching = false;
};

// The tip of control `control` on form `form`; none for a control without one.
std::optional<TipEntry> tipEntry(const QString& form, const QString& control);

// The entry's shift in pixels, given the width in pixels of its `widthOf`
// control.
QPoint tipShift(const TipEntry& entry, int widthOfPixels);

}  // namespace tandrel
