#pragma once
// The pictures a drag carries under the pointer: the files dragged from a
// list as their count on a white square, a folder dragged from a tree, and
// the sign that the view under the pointer refuses the drop. The two icons
// are files of the program folder (or beside the program).

#include <QPixmap>
#include <QString>

namespace tandrel {

struct AppState;

// The list's drag image: white with a thin grey frame, 495 by 495 twips,
// the count of dragged
// items and below it "  files" (`filesWord` behind two blanks), centred.
QPixmap listDragImage(int count, const QString& filesWord, qreal pixelRatio);

// "DragFldr.Ico" (a folder is dragged) and "NoDrop.Ico" (the drop is
// refused); a null pixmap when the file is nowhere to be found.
QPixmap folderDragImage(const AppState& state);
QPixmap refusedDragImage(const AppState& state);

}  // namespace tandrel
