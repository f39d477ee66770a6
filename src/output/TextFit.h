// Fitting texts into the room a layout gives them: the font is made smaller, one unit at a time,
// until the texts measure no wider (and, stacked, no higher) than the room. Texts are measured on
// the canvas they are drawn on, so a layout fits with whatever font the device really has.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "output/Canvas.h"

namespace daz {

// Lowers the current font height, never below `smallest`, until every line is at most `maxWidth`
// wide and all of them stacked (text height of "A" each) at most `maxHeight` high. Returns the
// height chosen, which stays set on the canvas.
int ShrinkFontToFit(Canvas& canvas, const std::vector<std::string>& lines, int maxWidth,
                    int smallest = 1, int maxHeight = INT_MAX);
int ShrinkFontToFit(Canvas& canvas, std::string_view text, int maxWidth, int smallest = 1);

}  // namespace daz
