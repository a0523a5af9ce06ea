#pragma once
// The seven images of the folder trees (ImageList1), by number: 1 a closed
// folder, 2 an open folder, 3 the root, and the drive kinds 4 removable,
// 5 fixed, 6 CD-ROM, 7 network. They come from the desktop's icon theme and
// fall back to Qt's own pictures, so that a bare machine still shows them.

#include <QIcon>

namespace tandrel {

namespace TreeImage {
constexpr int ClosedFolder = 1;
constexpr int OpenFolder = 2;
constexpr int Root = 3;
constexpr int Removable = 4;
constexpr int Fixed = 5;
constexpr int CdRom = 6;
constexpr int Network = 7;
}  // namespace TreeImage

// The image of that number (kinds outside 4..7 show as a fixed drive).
QIcon treeImage(int image);

// A folder node's icon: the closed folder, and the open one while the node
// is selected (its selected image).
QIcon folderNodeIcon();

}  // namespace tandrel
