// The pictures built into the program: the icon, the title logo and the version dialog's logo.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace kobaltix {

// The 32 × 32 program icon, opaque.
QIcon ProgramIcon();
// The 335 × 88 title logo and the 138 × 37 version logo, each drawn transparent by its bottom-left pixel.
QPixmap TitleLogo();
QPixmap VersionLogo();

// picture with every pixel of its bottom-left pixel's colour made fully transparent. An empty picture
// stays empty.
QPixmap TransparentByBottomLeft(const QImage& picture);

}  // namespace kobaltix
