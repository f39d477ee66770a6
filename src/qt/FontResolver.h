// Turns the drawing routines' fonts into Qt fonts. A font height there is the character cell
// height (ascent plus descent) in device units; Qt sizes fonts by their em, so the pixel size is
// chosen from the font's own metrics to give that cell height. "Arial" falls back to Liberation
// Sans (same metrics) where Arial is not installed, and "Arial Black" to a heavy sans serif.
#pragma once

#include <QFont>

#include "output/Canvas.h"

namespace daz {

// The Qt font for `font`, with a pixel size whose QFontMetrics::height() is as close to
// font.height as the font allows. Heights below 1 are treated as 1.
QFont ResolveFont(const Font& font);

// The pixel size that gives `base` (family and weight already set) the cell height `cellHeight`.
int PixelSizeForCellHeight(const QFont& base, int cellHeight);

}  // namespace daz
