#include "output/BandChart.h"

#include <cmath>
#include <string>

#include "calc/Rating.h"
#include "output/Truncate.h"

namespace daz {

int BandIndexOf(std::string_view bandText) {
    if (bandText.empty() || bandText[0] < 'A' || bandText[0] > 'G')
        return kNoBand;
    return bandText[0] - 'A';
}

void DrawBandChart(Canvas& canvas, int x0, int left, int y0, double rating, double scale,
                   bool colour, int solarGain) {
    const auto at = [scale](double units) { return TruncateToInt(units * scale); };
    const auto point = [&at](int x, int y) { return PointI{at(x), at(y)}; };

    // The rating to one decimal, cut toward zero, decides whether a marker is drawn at all.
    const double r1 = std::trunc(rating * 10) * 0.1;
    const std::string_view bandText = RatingBandText(rating, solarGain);
    int row = BandIndexOf(bandText);
    if (r1 > 100)
        row = kNoBand;

    canvas.SetBrush({kWhite, true});
    canvas.SetPen({kWhite, 1});
    canvas.Rectangle({at(left), at(y0 + 50), at(x0 + 240), at(y0 + 296)});

    for (int i = 0; i < 7; ++i) {
        const int x = x0 + 10 * i - 40;
        const int y = y0 + 36 * i;
        canvas.SetPen({kBlack, 1});
        canvas.SetBrush({colour ? kBandColours[static_cast<size_t>(i)] : kWhite, true});
        // The bars start at the fixed edge 20, whatever `left` is.
        canvas.Polygon({point(20, y + 50), point(x + 100, y + 50), point(x + 115, y + 65),
                        point(x + 100, y + 80), point(20, y + 80)});

        canvas.SetFont({"Arial Black", at(30), true, kBlack});
        canvas.SetBrush({kWhite, false});
        const char letter[2] = {static_cast<char>('A' + i), '\0'};
        canvas.TextOut(at(x + 80), at(y + 50), letter);

        if (i == row && r1 < 100) {
            const int ax = x0 + 20;
            const int ext = bandText.size() > 1 ? 25 : 0;
            canvas.SetBrush({kBlack, true});
            canvas.SetPen({kBlack, 1});
            canvas.Polygon({point(ax + ext + 216, y + 35), point(ax + 165, y + 35),
                            point(ax + 135, y + 65), point(ax + 165, y + 95),
                            point(ax + ext + 216, y + 95)});
            canvas.SetFont({"Arial", bandText.size() > 2 ? at(45) : at(60), true, kWhite});
            canvas.SetBrush({kWhite, false});
            const int w = canvas.TextWidth(bandText);
            const int h = canvas.TextHeight("A") / 2;
            canvas.TextOut(TruncateToInt((ax + ext + 210) * scale - w),
                           TruncateToInt((y + 65) * scale - h), bandText);
        }
    }
}

}  // namespace daz
