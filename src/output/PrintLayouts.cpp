#include "output/PrintLayouts.h"

#include <cmath>

#include "calc/Rating.h"
#include "calc/UValue.h"
#include "output/BandChart.h"
#include "output/CanvasDefaults.h"
#include "output/FigureTexts.h"
#include "output/TextFit.h"
#include "output/Truncate.h"

namespace daz {

namespace {

constexpr double kSheetWidthMm = 148;
constexpr double kSheetHeightMm = 210;
constexpr int kDefaultMarginMm = 30;
// A font that never reaches the asked height (a broken metric) stops growing here.
constexpr int kLargestFittedFont = 10000;

// Every print starts from the same canvas state: white brush, black pen, black regular Arial.
void PreparePrinterCanvas(Canvas& canvas) {
    UseBlackArialOnWhite(canvas, false);
}

void SetFontColour(Canvas& canvas, Rgb colour) {
    Font font = canvas.CurrentFont();
    font.colour = colour;
    canvas.SetFont(font);
}

void SetBold(Canvas& canvas, bool bold) {
    Font font = canvas.CurrentFont();
    font.bold = bold;
    canvas.SetFont(font);
}

// Designed distance / measured distance between two opposite markers; 1 when the margins leave
// no distance at all, rather than an infinite scale.
double MarkerScale(double designedMm, double measuredMm) {
    return measuredMm > 0 ? designedMm / measuredMm : 1.0;
}

}  // namespace

int LabelMapping::X(double mm) const {
    return TruncateToInt(sx * mm + ox);
}
int LabelMapping::Y(double mm) const {
    return TruncateToInt(sy * mm + oy);
}

int MarginOnPaper(int margin, int paperMm) {
    return margin >= 0 && margin <= paperMm ? margin : kDefaultMarginMm;
}

LabelMapping MakeLabelMapping(const PrinterMargins& measured, int pageWidth, int pageHeight) {
    // On the paper, every sum and difference below stays far inside int.
    const PrinterMargins m{MarginOnPaper(measured.top, 210), MarginOnPaper(measured.bottom, 210),
                           MarginOnPaper(measured.left, 148), MarginOnPaper(measured.right, 148)};
    const double pageSx = pageWidth * (1 / kSheetWidthMm);
    const double pageSy = pageHeight * (1 / kSheetHeightMm);
    LabelMapping map;
    map.kx = MarkerScale(88, 148 - m.left - m.right);
    map.ky = MarkerScale(150, 210 - m.top - m.bottom);
    map.cx = 74 - (m.left + 148 - m.right) / 2;
    map.cy = 105 - (m.top + 210 - m.bottom) / 2;
    map.ox = (74 - 74 * map.kx) * pageSx + map.kx * pageSx * map.cx;
    map.oy = (105 - 105 * map.ky) * pageSy + map.ky * pageSy * map.cy;
    map.sx = map.kx * pageSx;
    map.sy = map.ky * pageSy;
    return map;
}

int FitFontHeight(Canvas& canvas, std::string_view sample, double deviceHeight) {
    Font font = canvas.CurrentFont();
    font.height = 1;
    do {
        ++font.height;
        canvas.SetFont(font);
    } while (canvas.TextHeight(sample) < deviceHeight && font.height < kLargestFittedFont);
    return font.height;
}

PrintedLabel PrintedLabelFrom(const LabelState& state, int solarGain,
                              std::string manufacturerDetails) {
    PrintedLabel label;
    label.labelText1 = state.LabelText1;
    label.labelText2 = state.LabelText2;
    label.labelText3 = state.LabelText3;
    label.rating = state.LabelRating;
    label.uValue = state.LabelU;
    label.gWindow = state.LabelG;
    label.airLeakage = state.LabelAirLeakage;
    label.solarGain = solarGain;
    label.manufacturerDetails = std::move(manufacturerDetails);
    return label;
}

bool StationeryLabelAvailable(const PrintedLabel& label) {
    return RatingIsValid(label.rating) &&
           BandIndexOf(RatingBandText(label.rating, label.solarGain)) != kNoBand;
}

bool DrawStationeryLabel(Canvas& canvas, const PrintedLabel& label, const PrinterMargins& margins,
                         int pageWidth, int pageHeight) {
    if (!StationeryLabelAvailable(label))
        return false;
    PreparePrinterCanvas(canvas);
    const LabelMapping map = MakeLabelMapping(margins, pageWidth, pageHeight);
    const RectI textBox{map.X(81), map.Y(69), map.X(105), map.Y(174)};
    const int boxWidth = textBox.right - textBox.left;
    // Centred on x = 93 mm, in the current font made smaller where the text is wider than the box.
    const auto centred = [&](int y, std::string_view text) {
        const Font designed = canvas.CurrentFont();
        ShrinkFontToFit(canvas, text, boxWidth);
        canvas.TextRect(textBox, map.X(93) - canvas.TextWidth(text) / 2, y, text);
        canvas.SetFont(designed);
    };
    const auto fit = [&](std::string_view sample, double mm) {
        FitFontHeight(canvas, sample, mm * map.sy);
    };

    // The stationery prints its own heading; the 6 mm font is chosen but nothing is written.
    canvas.SetBrush({kWhite, false});
    fit("A", 6);

    fit("A", 3);
    const int h = canvas.TextHeight("A");
    centred(map.Y(70), label.labelText1);
    centred(map.Y(70) + h, label.labelText2);
    centred(map.Y(70) + 2 * h, label.labelText3);

    // The product's own band, as the screen label and the report show it: the stationery's
    // chart rows are the band letters, so a door's band lands on its letter too.
    const std::string band(RatingBandText(label.rating, label.solarGain));
    const int row = BandIndexOf(band);

    // Marker arrow on the row's middle line, 11 mm long and 8 mm high, tip at x = 90.
    const double p = 84 + 6 * row;
    canvas.SetBrush({kBlack, true});
    canvas.SetPen({kBlack, 1});
    canvas.Polygon({{map.X(101), map.Y(p - 4)},
                    {map.X(94), map.Y(p - 4)},
                    {map.X(90), map.Y(p)},
                    {map.X(94), map.Y(p + 4)},
                    {map.X(101), map.Y(p + 4)}});

    // A one-letter band keeps the fitted 8 mm font; "A+" and "A++" shrink until they fit the
    // arrow (8 mm across its middle), so the whole band stays white on black.
    SetFontColour(canvas, kWhite);
    canvas.SetBrush({kBlack, false});
    fit(band, 8);
    SetBold(canvas, true);
    const Font rating = canvas.CurrentFont();
    ShrinkFontToFit(canvas, band, map.X(101) - map.X(93));
    canvas.TextRect(textBox, map.X(97) - canvas.TextWidth(band) / 2,
                    map.Y(p) - canvas.TextHeight(band) / 2, band);

    canvas.SetFont(rating);
    SetFontColour(canvas, kBlack);
    centred(map.Y(127), SignedRatingText(label.rating));

    fit("A", 3);
    const std::string unit = " W/m²K";
    centred(map.Y(153), UValueText(label.uValue) + unit);
    if (FigureApplies(label.gWindow))
        centred(map.Y(158), WindowGText(label.gWindow));
    if (FigureApplies(label.airLeakage))
        centred(map.Y(163), AirLeakageTermText(label.airLeakage) + unit);
    centred(map.Y(168), label.manufacturerDetails);
    // The fingerprint in small regular type.
    if (!label.fingerprint.empty()) {
        fit("A", 2);
        SetBold(canvas, false);
        centred(map.Y(171.5), label.fingerprint);
    }
    return true;
}

void DrawCalibrationSheet(Canvas& canvas, int pageWidth, int pageHeight) {
    PreparePrinterCanvas(canvas);
    const double sx = pageWidth * (1 / kSheetWidthMm);
    const double sy = pageHeight * (1 / kSheetHeightMm);
    const auto pt = [sx, sy](double x, double y) {
        return PointI{TruncateToInt(sx * x), TruncateToInt(sy * y)};
    };
    const auto centred = [&](double y, std::string_view text) {
        canvas.TextOut(TruncateToInt(74 * sx - canvas.TextWidth(text) / 2), TruncateToInt(sy * y),
                       text);
    };

    // Each triangle points from the paper edge to its marker line.
    canvas.Line(pt(84, 30), pt(64, 30));
    canvas.Polygon({pt(74, 30), pt(79, 25), pt(69, 25)});
    centred(40, "Top Margin");

    canvas.Line(pt(84, 180), pt(64, 180));
    canvas.Polygon({pt(74, 180), pt(79, 185), pt(69, 185)});
    centred(170, "Bottom Margin");

    canvas.Line(pt(30, 95), pt(30, 115));
    canvas.Polygon({pt(30, 105), pt(25, 100), pt(25, 110)});
    canvas.TextOut(TruncateToInt(sx * 40), TruncateToInt(sy * 105), "Left Margin");

    canvas.Line(pt(118, 95), pt(118, 115));
    canvas.Polygon({pt(118, 105), pt(123, 100), pt(123, 110)});
    const std::string_view right = "Right Margin";
    canvas.TextOut(TruncateToInt(74 * sx - canvas.TextWidth(right)), TruncateToInt(sy * 105),
                   right);

    centred(70, "Printer Calibration Page");
    centred(80, "Measure distances to edge of paper");
}

std::optional<int> A5PaperCode(const std::vector<PaperSize>& sizes, const std::vector<int>& codes) {
    if (sizes.empty() || sizes.size() != codes.size())
        return std::nullopt;
    std::optional<int> code;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].width == 1480 && sizes[i].height == 2100)
            code = codes[i];
    }
    return code;
}

}  // namespace daz
