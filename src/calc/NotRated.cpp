#include "calc/NotRated.h"

#include <optional>

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

namespace {

constexpr std::string_view kNoFrameData = "there is no frame data for these sections (npd)";

// The dataset's "no value".
constexpr std::string_view kNoValue = "-999";

enum class Reading { Missing, NotANumber, Number };

Reading Read(std::string_view text, double* value) {
    const std::string_view trimmed = TrimView(text);
    if (trimmed.empty() || trimmed == kNoValue)
        return Reading::Missing;
    const std::optional<double> number = ParseNumber(trimmed);
    if (!number)
        return Reading::NotANumber;
    *value = *number;
    return Reading::Number;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(TrimView(text)) + "\"";
}

}  // namespace

std::string GlassNotRatedReason(std::string_view ugText, std::string_view gText) {
    double ug = 0;
    switch (Read(ugText, &ug)) {
        case Reading::Missing:
            return "the glass has no centre-pane U value";
        case Reading::NotANumber:
            return "the glass's centre-pane U value " + Quoted(ugText) + " is not a number";
        case Reading::Number:
            break;
    }
    const std::string ugShown(TrimView(ugText));
    if (!(ug > 0 && ug <= kMaxGlassUg))
        return "the centre-pane U value " + ugShown + " is outside 0 to 10 W/m²K";
    if (ug < kLowestRatedUg)
        return "the centre-pane U value " + ugShown +
               " is below 0.1 W/m²K, the lowest the calculation takes";
    double g = 0;
    switch (Read(gText, &g)) {
        case Reading::Missing:
            return "the glass has no g value";
        case Reading::NotANumber:
            return "the glass's g value " + Quoted(gText) + " is not a number";
        case Reading::Number:
            break;
    }
    if (!(g >= 0 && g <= 1))
        return "the g value " + std::string(TrimView(gText)) + " is outside 0 to 1";
    return {};
}

std::string InputsNotRatedReason(const CalcState& state, bool panel) {
    // Sections without data leave no frame (a vertical slider's rows count its sections as
    // built in, but the door data gives their sizes).
    if (state.windowAreaMm2 > 0 && !(state.windowAreaMm2 - state.glassAreaMm2 > 0))
        return std::string(kNoFrameData);
    if (!ParseNumber(state.airLeakageText))
        return "the system has no air leakage value";
    const WindowGeometry& g = state.geometry;
    if (panel && state.panelChoiceShown && state.infill != Infill::Glazed &&
        (g.panelU <= 0 || g.panelPsi <= 0))
        return "the door panel has no U value or psi value";
    return {};
}

std::string FrameNotRatedReason(const CalcState& state) {
    if (!state.performanceDetermined)
        return std::string(kNoFrameData);
    return InputsNotRatedReason(state);
}

std::string NotRatedReason(const CalcState& state) {
    if (std::string why = GlassNotRatedReason(state.glassUgText, state.glassGText); !why.empty())
        return why;
    if (std::string why = FrameNotRatedReason(state); !why.empty())
        return why;
    if (state.storedRating == kNotAvailable)
        return "the rating cannot be worked out from these sections";
    return {};
}

}  // namespace daz
