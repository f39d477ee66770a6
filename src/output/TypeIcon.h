// The small outline of a product type drawn in the type list: the frame divided into its leaves,
// with short strokes marking how each leaf opens. Drawn with the canvas's current pen.
#pragma once

#include <string_view>

#include "output/Canvas.h"

namespace daz {

// Draws the icon of type `typeName` (marker stripped) with its reference point at (x, y); the
// outline starts at a per-type horizontal offset and 5 px down.
void DrawTypeIcon(Canvas& canvas, std::string_view typeName, int x, int y);

}  // namespace daz
