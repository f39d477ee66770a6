#include "calc/Calculation.h"

#include "calc/NotRated.h"
#include "calc/Rating.h"
#include "calc/Totals.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"

namespace daz {

Calculation::Calculation() {
    ResetDefaultRecords();
    SetProductType(ProductType::Casement);
}

void Calculation::SetProductType(ProductType type) {
    state_.type = type;
    SetReferenceSize(state_.geometry, type);
    state_.doorStyleCalc = IsDoorStyle(type);
    state_.doorsetRating = IsDoorsetRating(type);
    state_.verticalSliderMode = type == ProductType::VerticalSlider;
    state_.solarGain = type == ProductType::HingeDoorSingle ? 0 : 1;
    state_.panelChoiceShown = type == ProductType::HingeDoorSingle;
    if (!IsCasementFamily(type) && state_.method == UMethod::EN14351)
        state_.method = UMethod::DocL;
}

void Calculation::SetEdgePsi(double psiWPerMK) {
    for (auto& r : state_.records)
        r.psi = psiWPerMK;
}

void Calculation::ResetDefaultRecords() {
    struct Default {
        const char* name;
        double uf, psi, widthMm;
    };
    static constexpr Default kDefaults[] = {{"Outer Frame", 2.5206, 0.0355, 39.5},
                                            {"Vent Frame", 2.7154, 0.0455, 69.7},
                                            {"Mullion", 2.579, 0.03855, 27.15},
                                            {"Mullion+Vent", 2.579, 0.03855, 57.35}};
    for (size_t i = 0; i < 4; ++i) {
        auto& r = state_.records[i];
        r.name = kDefaults[i].name;
        r.uf = kDefaults[i].uf;
        r.psi = kDefaults[i].psi;
        r.widthMm = kDefaults[i].widthMm;
    }
}

void Calculation::SetWindowRecordNames() {
    static constexpr const char* kNames[] = {"Outer Frame", "Vent Frame", "Mullion", "Mullion+Vent",
                                             ""};
    for (size_t i = 0; i < 5; ++i)
        state_.records[i].name = kNames[i];
}

void Calculation::FillWindowRecords(const std::array<std::string, 4>& lines) {
    std::array<double, 4> uf{};
    std::array<double, 4> widthMm{};
    for (size_t k = 0; k < 4; ++k) {
        uf[k] = ReadNumber(FieldAt(lines[k], 1), 0);
        widthMm[k] = ReadNumber(FieldAt(lines[k], 2), 0) * 1000;
        if (lines[k].empty())
            uf[k] = widthMm[k] = 0;
    }
    auto& r = state_.records;
    r[0].uf = uf[0];
    r[0].widthMm = widthMm[0];
    r[1].uf = uf[1];
    r[1].widthMm = widthMm[1];
    r[2].uf = uf[2];
    r[2].widthMm = widthMm[2] - widthMm[3] / 2;
    r[3].uf = uf[2];
    r[3].widthMm = widthMm[3] / 2;
    // The casement family has four sections: what a door or slider rated before left in the
    // other records goes, so the records follow from this product alone.
    for (size_t i = 4; i < r.size(); ++i) {
        r[i].name.clear();
        r[i].uf = 0;
        r[i].widthMm = 0;
    }
}

void Calculation::Recalculate() {
    if (!state_.doorStyleCalc) {
        paneQuads_.clear();
        AddCasementPanes(state_.records, &paneQuads_);
    }
    CalculateTotals(state_);
    Rate();
}

bool Calculation::Rate() {
    // A text that is empty, a glass the rating cannot take or sections of no area leave no
    // rating: keeping the last one, or rating a frame that is not there, would show figures of
    // another product.
    bool complete = GlassNotRatedReason(state_.glassUgText, state_.glassGText).empty() &&
                    InputsNotRatedReason(state_).empty();
    for (const std::string* text : {&state_.uBr443Text, &state_.glassGText, &state_.airLeakageText,
                                    &state_.frameFractionText})
        complete = complete && !TrimView(*text).empty();
    const double u = ReadNumber(state_.uBr443Text, -1);
    const double g = ReadNumber(state_.glassGText, -1);
    const double al = ReadNumber(state_.airLeakageText, -1);
    double f = ReadNumber(state_.frameFractionText, -1);
    const double gasket = ReadNumber(state_.gasketWidthText, -1);
    state_.solarGain = state_.type == ProductType::HingeDoorSingle ? 0 : 1;
    if (state_.type == ProductType::VerticalSlider)
        f = kVerticalSliderFrameFraction;
    gasketFraction_ = GasketFraction(TotalEdgeLengthMm(state_.records), gasket);
    double rating = WindowRating(u, g, f, al, gasketFraction_, state_.solarGain);
    if (!complete || !state_.performanceDetermined || u == -1 || g == -1 || al == -1 || f == -1 ||
        gasket == -1)
        rating = kNotAvailable;
    state_.storedRating = rating;
    windowG_ = (1 - f - gasketFraction_) * g * 0.9;

    LabelInputs label;
    label.header1 = captions[0];
    label.header2 = captions[1];
    label.header3 = captions[2];
    label.glassU = state_.glassUgText;
    label.glassG = state_.glassGText;
    label.glassPsi = FormatGeneral(state_.records[0].psi);
    label.airLeakage = al;
    label.gWindow = windowG_;
    label.uValue = u;
    label.rating = rating;
    label_ = std::move(label);
    return rating != kNotAvailable;
}

DoorsetResult Calculation::RunDoorset(DoorSectionGrid& grid) {
    DoorsetResult result = CalculateDoorset(state_, grid);
    LabelInputs label;
    label.header1 = captions[0];
    label.header2 = captions[1];
    label.header3 = captions[2];
    label.glassU = result.ug;
    label.glassG = FormatGeneral(ReadNumber(state_.glassGText, -1));
    label.glassPsi = result.psi;
    label.uValue = ReadNumber(result.ud, kNotAvailable);
    label.rating = ReadNumber(result.dser, kNotAvailable);
    doorsetLabel_ = label;
    label_ = std::move(label);
    Recalculate();
    return result;
}

}  // namespace daz
