/*
 * Holds a constant table of tips keyed by form and control name, and the sum that moves a tip from
 * its usual place. Three small builders fill the rows, so a row states just what differs. A caller
 * looks up the entry first, then passes it to tipShift with the measured width of the control it
 * names.
 */
#include "app/ui/help/tip_table.h"

#include <array>

#include "app/frame/window_place.h"

namespace tandrel {
namespace {

struct TipRow {
    std::string_view form;
    std::string_view control;
    TipEntry entry;
};

// A tip at the usual place. With an empty section, as for lblSpeed, the row exists but gives no
// text.
constexpr TipEntry text(std::string_view section, std::string_view key) {
    return {section, key, 0, 0, {}, false};
}

// `widthOf` may name another control than the tip's own: the path labels use the width of the
// label before them.
constexpr TipEntry beside(std::string_view key, int right, int down, std::string_view widthOf) {
    return {"Tips-Main", key, right, down, widthOf, false};
}

// Both trees share this text; the flag is set for tvRemote, whose tip is held back during the
// search.
constexpr TipEntry help(bool notWhileSearching) {
    return {"Tips-Common", "F1", 1200, 0, {}, notWhileSearching};
}

// The labels' tips stand beside them, clear of the text that follows; the
// last buttons of a question share one tip (No To All and Cancel both stop
// the replacing). Forms whose buttons only hide a tip have no rows.
constexpr std::array<TipRow, 19> Rows{{
    {"Main", "lvLocal", text("Tips-Main", "lvLocal")},
    {"Main", "lvRemote", text("Tips-Main", "lvRemote")},
    {"Main", "tvLocal", help(false)},
    {"Main", "tvRemote", help(true)},
    {"Main", "lblLocal", beside("lblLocal", 1200, 225, "lblLocal")},
    {"Main", "lblLocalPath", beside("lblLocalPath", 1800, 195, "lblLocal")},
    {"Main", "lblRemote", beside("lblRemote", 1200, 225, "lblRemote")},
    {"Main", "lblRemotePath", beside("lblRemotePath", 1800, 195, "lblRemote")},
    {"Transfer", "cmdStop", text("Tips-Transfer", "cmdStop")},
    {"Transfer", "lblSpeed", text({}, {})},
    {"ConfirmReplaceXfer", "cmd(0)", text("Tips-ConfirmReplace", "cmd(0)")},
    {"ConfirmReplaceXfer", "cmd(1)", text("Tips-ConfirmReplace", "cmd(1)")},
    {"ConfirmReplaceXfer", "cmd(2)", text("Tips-ConfirmReplace", "cmd(2)")},
    {"ConfirmReplaceXfer", "cmd(3)", text("Tips-ConfirmReplace", "cmd(3)")},
    {"ConfirmReplaceXfer", "cmd(4)", text("Tips-ConfirmReplace", "cmd(3)")},
    {"ConfirmReplaceRemote", "cmd(0)", text("Tips-ConfirmReplace", "cmd(0)")},
    {"ConfirmReplaceRemote", "cmd(1)", text("Tips-ConfirmReplace", "cmd(1)")},
    {"ConfirmReplaceRemote", "cmd(2)", text("Tips-ConfirmReplace", "cmd(2)")},
    {"ConfirmReplaceRemote", "cmd(3)", text("Tips-ConfirmReplace", "cmd(3)")},
}};

// Compares whole names with case, using the view's length, so no closing zero is needed.
bool same(const QString& name, std::string_view wanted) {
    return name == QLatin1String(wanted.data(), qsizetype(wanted.size()));
}

}  // namespace

// A linear search where the first matching row wins. The entry is a copy, but its views point at
// literals and stay valid.
std::optional<TipEntry> tipEntry(const QString& form, const QString& control) {
    if (form.isEmpty() || control.isEmpty()) return std::nullopt;
    for (const TipRow& row : Rows) {
        if (same(form, row.form) && same(control, row.control)) return row.entry;
    }
    return std::nullopt;
}

QPoint tipShift(const TipEntry& entry, int widthOfPixels) {
    // With lblLocal 80 pixels wide, the tip of lblLocalPath moves right by 1800 twips in pixels
    // plus 80. An entry that names no control ignores the width passed in.
    const int extra = entry.widthOf.empty() ? 0 : widthOfPixels;
    return {pixelsFromTwips(entry.right) + extra, pixelsFromTwips(entry.down)};
}

}  // namespace tandrel
