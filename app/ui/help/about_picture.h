#pragma once
// The About window's picture: two PCs joined by a cable, drawn in a few flat
// colours at the size asked for.

#include <QPixmap>
#include <QSize>

namespace tandrel {

// `ratio` is the device-pixel ratio of the screen it goes to, so that the
// lines stay sharp on a dense screen.
QPixmap linkedPcsPicture(QSize size, qreal ratio = 1.0);

}  // namespace tandrel
