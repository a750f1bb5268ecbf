// The pictures built into the program: the icon, the title logo and the version dialog's logo.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace kobaltix {

// The 32 × 32 program icon, opaque, with its 64 × 64 drawing for screens of twice the density.
QIcon ProgramIcon();
// The 335 × 88 title logo and the 138 × 37 version logo (sizes in logical pixels), each drawn transparent by
// its bottom-left pixel. For a device pixel ratio above 1 the logo drawn at twice the size, marked with a
// device pixel ratio of 2, so it keeps its logical size and stays sharp.
QPixmap TitleLogo(qreal devicePixelRatio = 1.0);
QPixmap VersionLogo(qreal devicePixelRatio = 1.0);

// picture with every pixel of its bottom-left pixel's colour made fully transparent. An empty picture
// stays empty.
QPixmap TransparentByBottomLeft(const QImage& picture);

}  // namespace kobaltix
