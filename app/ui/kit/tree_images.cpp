#include "app/ui/kit/tree_images.h"

#include <QApplication>
#include <QStyle>

namespace tandrel {
namespace {

struct ImageSource {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

ImageSource sourceOf(int image) {
    switch (image) {
        case TreeImage::ClosedFolder:
            return {"folder", QStyle::SP_DirClosedIcon};
        case TreeImage::OpenFolder:
            return {"folder-open", QStyle::SP_DirOpenIcon};
        case TreeImage::Root:
            return {"computer", QStyle::SP_ComputerIcon};
        case TreeImage::Removable:
            return {"drive-removable-media", QStyle::SP_DriveFDIcon};
        case TreeImage::CdRom:
            return {"drive-optical", QStyle::SP_DriveCDIcon};
        case TreeImage::Network:
            return {"network-server", QStyle::SP_DriveNetIcon};
        default:
            return {"drive-harddisk", QStyle::SP_DriveHDIcon};
    }
}

}  // namespace

QIcon treeImage(int image) {
    const ImageSource source = sourceOf(image);
    const QString name = QString::fromLatin1(source.themeName);
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(source.fallback);
}

QIcon folderNodeIcon() {
    const QIcon closed = treeImage(TreeImage::ClosedFolder);
    const QIcon open = treeImage(TreeImage::OpenFolder);
    QIcon icon;
    for (const QSize& size : {QSize(16, 16), QSize(32, 32)}) {
        icon.addPixmap(closed.pixmap(size), QIcon::Normal);
        icon.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    return icon;
}

}  // namespace tandrel
