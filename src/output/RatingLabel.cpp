#include "output/RatingLabel.h"

#include <algorithm>
#include <cmath>

#include "calc/UValue.h"
#include "output/BandChart.h"
#include "output/FigureTexts.h"
#include "output/TextFit.h"
#include "output/Truncate.h"

namespace daz {

namespace {

// The texts on the left run from x = 20 to a little before the right-hand column, whose border
// is at x = 228; inside the column (228 to 348) texts keep clear of both borders.
constexpr int kLeft = 20;
constexpr int kLeftRoom = 224 - kLeft;
constexpr int kColumnLeft = 232;
constexpr int kColumnRight = 344;
constexpr int kColumnCentre = 288;

Font LabelFont(int height, bool bold) {
    return {"Arial", height, bold, kBlack};
}

// Text centred in the right-hand column (on x = 288), in the designed font made smaller when the
// text is wider than the column.
void ColumnText(Canvas& canvas, const Font& font, int y, std::string_view text) {
    canvas.SetFont(font);
    ShrinkFontToFit(canvas, text, kColumnRight - kColumnLeft);
    canvas.TextOut(80 + (416 - canvas.TextWidth(text)) / 2, y, text);
}

// The value rows: each value starts at x = 258 and its unit at x = 288, or a space after the
// widest value when a value reaches further; the font shrinks until the units end inside the
// column. Returns where the units start; the fitted font stays set.
int FitValueRows(Canvas& canvas, const std::vector<std::string>& values, std::string_view unit) {
    Font font = LabelFont(16, true);
    for (;;) {
        canvas.SetFont(font);
        int widest = 0;
        for (const std::string& value : values)
            widest = std::max(widest, canvas.TextWidth(value));
        const int unitX = std::max(288, 258 + widest + canvas.TextWidth(" "));
        if (unitX + canvas.TextWidth(unit) <= kColumnRight || font.height <= 1)
            return unitX;
        --font.height;
    }
}

}  // namespace

bool RatingIsValid(double rating) {
    return rating != -9999 && rating < 100 && rating > -900;
}

LabelState RatingLabelStateOf(const LabelInputs& request) {
    LabelState state;
    state.LabelRating = request.rating;
    state.LabelU = request.uValue;
    state.LabelG = request.gWindow;
    state.LabelAirLeakage = request.airLeakage;
    state.LabelText1 = request.header1 + " " + request.header2;
    state.LabelText2 = request.header3 + " " + request.header4;
    const bool glazed =
        !request.glassU.empty() || !request.glassG.empty() || !request.glassPsi.empty();
    if (RatingIsValid(request.rating) && glazed)
        state.LabelText3 = request.glassU + "/" + request.glassG + "/" + request.glassPsi;
    return state;
}

LabelState DrawRatingLabel(Canvas& canvas, const LabelInputs& request,
                           const RatingLabelContext& context) {
    const LabelState state = RatingLabelStateOf(request);
    const bool valid = RatingIsValid(request.rating);
    const bool showsG = FigureApplies(request.gWindow);
    const bool showsAirLeakage = FigureApplies(request.airLeakage);
    const std::string_view product = context.doorsetRating ? "Doorset" : "Window";

    canvas.SetPen({kBlack, 1});
    canvas.SetBrush({kWhite, true});
    canvas.Rectangle({8, 8, 368, 558});

    // The label picture always shows the bands in colour.
    DrawBandChart(canvas, 80, 20, 60, request.rating, 1.0, true, context.solarGain);

    canvas.SetBrush({kWhite, false});
    canvas.SetPen({kBlack, 1});
    canvas.Rectangle({228, 28, 348, 550});

    canvas.SetFont(LabelFont(60, true));
    ShrinkFontToFit(canvas, "Energy", kLeftRoom);
    canvas.TextOut(kLeft, 10, "Energy");

    const Font header = LabelFont(15, false);
    ColumnText(canvas, header, 35, request.header1);
    ColumnText(canvas, header, 50, request.header2);
    ColumnText(canvas, header, 65, request.header3);
    if (!state.LabelText3.empty())
        ColumnText(canvas, header, 80, state.LabelText3);

    // Centred on x = 280 as designed, so no wider than twice its distance to the column's left.
    if (valid) {
        const std::string text = SignedRatingText(request.rating);
        canvas.SetFont(LabelFont(40, true));
        ShrinkFontToFit(canvas, text, 2 * (280 - kColumnLeft));
        canvas.TextOut(280 - canvas.TextWidth(text) / 2, 380, text);
    } else {
        // No rating: said in words where the rating would be, small enough for the column.
        canvas.SetFont(LabelFont(18, true));
        canvas.TextOut(280 - canvas.TextWidth(kLabelNotAvailable) / 2, 390, kLabelNotAvailable);
    }

    // The title sits at y = 370, or higher where its cell would reach the units line below it.
    const std::string title = std::string(product) + " Energy Rating";
    canvas.SetFont(LabelFont(17, true));
    ShrinkFontToFit(canvas, title, kLeftRoom);
    canvas.TextOut(kLeft, std::min(370, 385 - canvas.TextHeight(title)), title);

    // The lines keep the designed 12-unit line spacing d whatever font they fit in.
    canvas.SetFont(LabelFont(12, true));
    const int d = canvas.TextHeight("E");
    ShrinkFontToFit(canvas, " kWh/m\u00b2/Year", kLeftRoom);
    canvas.TextOut(kLeft, 385, " kWh/m\u00b2/Year");
    const std::vector<std::string> smallPrint{"Typical annual energy transfer per square metre.",
                                              "Rating to UK Building Regulation calculated",
                                              context.doorsetRating
                                                  ? "in accordance with BR443 Domestic Door."
                                                  : "in accordance with BR443 Domestic Window.",
                                              "Actual Energy consumption will depend on",
                                              "design, local climate and interior temperature."};
    canvas.SetFont(LabelFont(12, false));
    ShrinkFontToFit(canvas, smallPrint, kLeftRoom);
    for (size_t i = 0; i < smallPrint.size(); ++i)
        canvas.TextOut(kLeft, 385 + static_cast<int>(i + 1) * d, smallPrint[i]);

    // Row captions: the row spacing r comes from the designed 16-unit font; the captions and
    // their subscripts together stay left of the column.
    canvas.SetFont(LabelFont(16, true));
    const int n = 380 + 5 * d;
    const int r = TruncateToInt(1.2 * canvas.TextHeight("E"));
    const std::string subscript = " " + std::string(product);
    canvas.SetFont(LabelFont(8, true));
    const int subscriptWidth = canvas.TextWidth(subscript);
    canvas.SetFont(LabelFont(16, true));
    const std::vector<std::string> captions{"Thermal Transmittance U", "Solar Factor g",
                                            "Air Leakage", "Manufacturer"};
    ShrinkFontToFit(canvas, captions, kLeftRoom - subscriptWidth);
    const Font captionFont = canvas.CurrentFont();
    const int wU = canvas.TextWidth(captions[0]);
    const int wG = canvas.TextWidth(captions[1]);
    canvas.TextOut(kLeft, n + r, captions[0]);
    if (showsG)
        canvas.TextOut(kLeft, n + 2 * r, captions[1]);
    if (showsAirLeakage)
        canvas.TextOut(kLeft, n + 3 * r, captions[2]);
    canvas.TextOut(kLeft, n + 4 * r, captions[3]);
    canvas.SetFont(LabelFont(8, true));
    canvas.TextOut(kLeft + wU, n + r + 8, subscript);
    if (showsG)
        canvas.TextOut(kLeft + wG, n + 2 * r + 8, subscript);
    canvas.SetFont(captionFont);

    if (valid) {
        const std::string uText = UValueText(request.uValue);
        const std::string gText = showsG ? WindowGText(request.gWindow) : std::string();
        const std::string alText =
            showsAirLeakage ? AirLeakageTermText(request.airLeakage) : std::string();
        const std::string_view unit = "W/m\u00b2K";
        const int unitX = FitValueRows(canvas, {uText, gText, alText}, unit);
        canvas.TextOut(258, n + r, uText);
        canvas.TextOut(unitX, n + r, unit);
        if (showsG)
            canvas.TextOut(258, n + 2 * r, gText);
        // The air leakage heat-loss term of the rating formula, not the raw input.
        if (showsAirLeakage) {
            canvas.TextOut(258, n + 3 * r, alText);
            canvas.TextOut(unitX, n + 3 * r, unit);
        }
        canvas.SetFont(LabelFont(16, true));
        ShrinkFontToFit(canvas, context.manufacturer, kColumnRight - kColumnLeft);
        canvas.TextOut(kColumnCentre - canvas.TextWidth(context.manufacturer) / 2, n + 4 * r,
                       context.manufacturer);
    }
    if (!context.fingerprint.empty()) {
        canvas.SetFont(LabelFont(10, false));
        ShrinkFontToFit(canvas, context.fingerprint, kLeftRoom);
        canvas.TextOut(kLeft, 540, context.fingerprint);
    }
    return state;
}

}  // namespace daz
