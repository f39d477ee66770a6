// The program's own pictures: the scheme label template, the report logo and the small report
// icons. They are SVG files compiled into the library and drawn at any size.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include "output/Canvas.h"

class QPainter;

namespace daz {

// The size a picture is designed at, in pixels (the scheme label template is 338 x 475, the
// icons 16 x 16).
QSize PictureSize(Picture picture);

// Draws `picture` stretched into `target` (its aspect ratio is not kept), clipped to `target`.
void DrawPicture(QPainter& painter, const QRectF& target, Picture picture);

// The picture rendered on a transparent ARGB image of `size` (its design size when empty).
QImage RenderPicture(Picture picture, QSize size = {});

}  // namespace daz
