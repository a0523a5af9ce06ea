// The program's clipboard as order 50 carries it to the peer: the payload is
// the one the positional clipboard made, entry for entry, and the peer reads
// back the clipboard that was sent.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalogue/command_payloads.h"
#include "app/core/program_clipboard.h"

namespace tandrel {
namespace {

TEST(ClipboardWireTest, EachClipboardGoesOverAsItsEntriesAndComesBack) {
    struct Case {
        ProgramClipboard clip;
        int mode;
        const char* payload;
    } cases[] = {
        {{ClipAction::Copy, ClipView::RemoteFiles, "C:\\A", {"C:\\A\\x.txt", "C:\\A\\y"}},
         8,
         "C:\\A* 8*Copy*lvRemote*C:\\A*C:\\A\\x.txt*C:\\A\\y"},
        {{ClipAction::Cut, ClipView::RemoteFolders, "D:\\Backup", {"C:\\Data\\Sub"}},
         0,
         "C:\\A* 0*Cut*tvRemote*D:\\Backup*C:\\Data\\Sub"},
        {{ClipAction::Copy, ClipView::LocalFiles, "", {"C:\\a.txt"}},
         0,
         "C:\\A* 0*Copy*lvLocal**C:\\a.txt"},
        {{ClipAction::Cut, ClipView::LocalFolders, "C:\\", {"C:\\Data"}},
         16,
         "C:\\A* 16*Cut*tvLocal*C:\\*C:\\Data"},
        // A drag not dropped yet, and a clipboard without items.
        {{ClipAction::None, ClipView::LocalFiles, "", {"C:\\a.txt"}},
         0,
         "C:\\A* 0**lvLocal**C:\\a.txt"},
        {{ClipAction::Copy, ClipView::RemoteFiles, "C:\\A", {}}, 0, "C:\\A* 0*Copy*lvRemote*C:\\A"},
    };
    for (const Case& c : cases) {
        const std::string payload = pasteOnPeerPayload("C:\\A", c.mode, c.clip.entries());
        EXPECT_EQ(payload, c.payload);
        PasteOrder order;
        ASSERT_TRUE(readPasteOnPeer(payload, order)) << c.payload;
        EXPECT_EQ(ProgramClipboard::fromEntries(order.clipboard), c.clip) << c.payload;
    }
}

// The peer may send what this program never makes: it is read without
// harm: an unknown operation or view reads as none.
TEST(ClipboardWireTest, EntriesOfAnotherKindReadAsNone) {
    struct Case {
        std::vector<std::string> entries;
        ProgramClipboard clip;
    } cases[] = {
        {{}, {}},
        {{"Cut"}, {ClipAction::Cut, ClipView::None, "", {}}},
        {{"cut", "LVLOCAL", "C:\\A", "C:\\b"},
         {ClipAction::None, ClipView::None, "C:\\A", {"C:\\b"}}},
        {{"Move", "lvLocal", ""}, {ClipAction::None, ClipView::LocalFiles, "", {}}},
    };
    for (const Case& c : cases) {
        const ProgramClipboard read = ProgramClipboard::fromEntries(c.entries);
        EXPECT_EQ(read, c.clip);
    }
}

}  // namespace
}  // namespace tandrel
