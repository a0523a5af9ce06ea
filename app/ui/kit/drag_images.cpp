/*
 * Makes the pixmaps that follow the pointer in a drag. The count image is painted here, while the
 * two icons are read from files through one lookup over the program folder and the installed
 * language folders.
 */
#include "app/ui/kit/drag_images.h"

#include <QFont>
#include <QIcon>
#include <QPainter>

#include "app/core/app_state.h"
#include "app/core/program_files.h"
#include "app/frame/window_place.h"

namespace tandrel {
namespace {

constexpr int DragImageTwips = 495;
// The icons' larger picture, as the pointer shows it.
constexpr int IconPixels = 32;

QPixmap programIcon(const AppState& state, const char* name) {
    QStringList folders{state.programFolder};
    folders += installedLanguageFolders();
    const QString path = findFileInFolders(folders, QString::fromLatin1(name));
    if (path.isEmpty()) return QPixmap();
    return QIcon(path).pixmap(IconPixels);
}

}  // namespace

QPixmap listDragImage(int count, const QString& filesWord, qreal pixelRatio) {
    const int side = pixelsFromTwips(DragImageTwips);
    // Allocated in device pixels but painted in logical ones: with a side of 33 and a ratio of 2
    // it holds 66 by 66 pixels, while the rectangles below still use 33.
    QPixmap image(QSize(side, side) * pixelRatio);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString text =
        QString::number(count) + QLatin1Char('\n') + QStringLiteral("  ") + filesWord;
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, text);
    // A thin frame keeps the square apart from a white list under it.
    painter.setPen(Qt::gray);
    // The half-pixel shift centres the pen on the outermost pixels, and side - 1 keeps the right
    // and bottom edges inside the image.
    painter.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    return image;
}

QPixmap folderDragImage(const AppState& state) {
    return programIcon(state, "DragFldr.Ico");
}

QPixmap refusedDragImage(const AppState& state) {
    return programIcon(state, "NoDrop.Ico");
}

}  // namespace tandrel
