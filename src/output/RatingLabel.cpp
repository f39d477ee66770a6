#include "output/RatingLabel.h"

#include <cmath>

#include "core/FormatFloat.h"
#include "output/BandChart.h"
#include "output/Truncate.h"

namespace daz {

namespace {

// Text centred in the right-hand column (on x = 288).
void ColumnText(Canvas& canvas, int y, std::string_view text) {
    canvas.TextOut(80 + (416 - canvas.TextWidth(text)) / 2, y, text);
}

Font LabelFont(int height, bool bold) {
    return {"Arial", height, bold, kBlack};
}

}  // namespace

bool RatingIsValid(float rating) {
    return rating != -9999 && rating < 100 && rating > -900;
}

std::string LabelRatingText(float rating) {
    std::string text = FormatFloat(rating, "0.0");
    return rating > 0 ? "+" + text : text;
}

std::string LabelUValueText(float uValue) {
    return FormatFloat(uValue, uValue >= 1 ? "0.0" : "0.00");
}

LabelState RatingLabelStateOf(const LabelInputs& request) {
    LabelState state;
    state.LabelRating = request.rating;
    state.LabelU = request.uValue;
    state.LabelG = request.gWindow;
    state.LabelAirLeakage = request.airLeakage;
    state.LabelText1 = request.header1 + " " + request.header2;
    state.LabelText2 = request.header3 + " " + request.header4;
    if (RatingIsValid(request.rating))
        state.LabelText3 = request.glassU + "/" + request.glassG + "/" + request.glassPsi;
    return state;
}

LabelState DrawRatingLabel(Canvas& canvas, const LabelInputs& request,
                           const RatingLabelContext& context) {
    const LabelState state = RatingLabelStateOf(request);
    const bool valid = RatingIsValid(request.rating);

    canvas.SetPen({kBlack, 1});
    canvas.SetBrush({kWhite, true});
    canvas.Rectangle({8, 8, 368, 558});

    // The label picture always shows the bands in colour.
    DrawBandChart(canvas, 80, 20, 60, request.rating, 1.0, true, context.solarGain);

    canvas.SetBrush({kWhite, false});
    canvas.SetPen({kBlack, 1});
    canvas.Rectangle({228, 28, 348, 550});

    canvas.SetFont(LabelFont(60, true));
    canvas.TextOut(20, 10, "Energy");

    canvas.SetFont(LabelFont(15, false));
    ColumnText(canvas, 35, request.header1);
    ColumnText(canvas, 50, request.header2);
    ColumnText(canvas, 65, request.header3);
    if (valid)
        ColumnText(canvas, 80, state.LabelText3);

    canvas.SetFont(LabelFont(40, true));
    if (valid) {
        const std::string text = LabelRatingText(request.rating);
        canvas.TextOut(280 - canvas.TextWidth(text) / 2, 380, text);
    } else {
        // No rating: said in words where the rating would be, small enough for the column.
        canvas.SetFont(LabelFont(18, true));
        canvas.TextOut(280 - canvas.TextWidth(kLabelNotAvailable) / 2, 390, kLabelNotAvailable);
    }

    canvas.SetFont(LabelFont(17, true));
    canvas.TextOut(20, 370, "Window Energy Rating");

    canvas.SetFont(LabelFont(12, true));
    const int d = canvas.TextHeight("E");
    canvas.TextOut(20, 385, " kWh/m\u00b2/Year");
    canvas.SetFont(LabelFont(12, false));
    canvas.TextOut(20, 385 + d, "Typical annual energy transfer per square meter.");
    canvas.TextOut(20, 385 + 2 * d, "Rating to UK Building Regulation calculated");
    canvas.TextOut(20, 385 + 3 * d,
                   context.doorsetRating ? "in accordance with BR443 Domestic Door."
                                         : "in accordance with BR443 Domestic Window.");
    canvas.TextOut(20, 385 + 4 * d, "Actual Energy consumption will depend on ");
    canvas.TextOut(20, 385 + 5 * d, "design, local climate and interior temperature.");

    canvas.SetFont(LabelFont(16, true));
    const int n = 380 + 5 * d;
    const int r = TruncateToInt(1.2 * canvas.TextHeight("E"));
    canvas.TextOut(20, n + r, "Thermal Transmittance U");
    canvas.TextOut(20, n + 2 * r, "Solar Factor g");
    canvas.TextOut(20, n + 3 * r, "Air Leakage");
    canvas.TextOut(20, n + 4 * r, "Manufacturer");
    const int wU = canvas.TextWidth("Thermal Transmittance U");
    const int wG = canvas.TextWidth("Solar Factor g");
    canvas.SetFont(LabelFont(8, true));
    canvas.TextOut(20 + wU, n + r + 8, " Window");
    canvas.TextOut(20 + wG, n + 2 * r + 8, " Window");

    canvas.SetFont(LabelFont(16, true));
    if (valid) {
        canvas.TextOut(258, n + r, LabelUValueText(request.uValue));
        canvas.TextOut(258, n + 2 * r, FormatFloat(request.gWindow, "0.00"));
        // The air leakage heat-loss term of the rating formula, not the raw input.
        canvas.TextOut(258, n + 3 * r, FormatFloat(request.airLeakage * 0.0165 * 2.54, "0.00"));
        canvas.TextOut(288 - canvas.TextWidth(context.manufacturer) / 2, n + 4 * r,
                       context.manufacturer);
        canvas.TextOut(288, n + r, "W/m\u00b2K");
        canvas.TextOut(288, n + 2 * r, "");
        canvas.TextOut(288, n + 3 * r, "W/m\u00b2K");
    }
    if (!context.fingerprint.empty()) {
        canvas.SetFont(LabelFont(10, false));
        canvas.TextOut(20, 540, context.fingerprint);
    }
    return state;
}

}  // namespace daz
