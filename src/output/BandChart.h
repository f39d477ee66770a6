// The seven-row energy band chart (A at the top, G at the bottom) with the black marker arrow
// at a rating's band. The rating label draws it at scale 1; the report draws it at other scales
// and on other canvases.
#pragma once

#include <array>
#include <string_view>

#include "output/Canvas.h"

namespace daz {

// Fill colour of each chart row, A to G.
inline constexpr std::array<Rgb, 7> kBandColours{{
    {0, 255, 0},
    {77, 255, 0},
    {178, 255, 0},
    {255, 255, 0},
    {255, 178, 0},
    {255, 77, 0},
    {255, 0, 0},
}};

inline constexpr int kNoBand = -999;

// 0..6 for a band text whose first letter is "A".."G" ("A++" and "A+" are 0); kNoBand otherwise.
int BandIndexOf(std::string_view bandText);

// Draws the chart with its top-left band row at chart units (x0, y0): each row is a bar 30 units
// high pointing right, 36 units below the one above and 10 units longer; `left` is the left edge
// of the area cleared first. Every coordinate is computed in chart units, multiplied by `scale`
// and truncated toward zero. The bars are filled with their band colour when `colour` is set,
// else left white. `solarGain` picks the window (1) or door (other) band thresholds. Ratings of
// 100 and above get no marker.
void DrawBandChart(Canvas& canvas, int x0, int left, int y0, double rating, double scale,
                   bool colour, int solarGain);

}  // namespace daz
