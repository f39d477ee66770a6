// The glass grid's per-row results: the window of the current frame rated with each glass of
// the list (psi, U by the three methods, DAZ and band), and the rating used to sort the list.
// A row shows its rating only where the current window with that glass would have one
// (NotRated.h): otherwise "npd", as the window's result says it is not rated.
#include "calc/GlassRow.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "calc/NotRated.h"
#include "calc/Rating.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

namespace {

constexpr std::string_view kNotDetermined = "npd";

// Ug (field 2) and g (field 3) of a glass line; 0 for a field the line does not have, the
// default for one that does not read as a number.
struct UgAndG {
    double ug = 0;
    double g = 0;
};

UgAndG ReadUgAndG(std::string_view glassLine, double defaultValue) {
    const int fields = StrictFieldCount(glassLine);
    UgAndG values;
    if (fields > 2)
        values.ug = ReadNumber(FieldViewAt(glassLine, 2), defaultValue);
    if (fields > 3)
        values.g = ReadNumber(FieldViewAt(glassLine, 3), defaultValue);
    return values;
}

int SolarGainOf(ProductType type) {
    return type == ProductType::HingeDoorSingle ? 0 : 1;
}

double EdgeLengthMm(const FrameRecords& records) {
    double lengthMm = 0;
    for (const FrameRecord& r : records)
        lengthMm += r.lengthMm;
    return lengthMm;
}

// The frame fraction of the rating: the window's own, except the fixed one of a vertical slider.
double RatingFrameFraction(const CalcState& state) {
    if (state.type == ProductType::VerticalSlider)
        return kVerticalSliderFrameFraction;
    return (state.windowAreaMm2 - state.glassAreaMm2) / state.windowAreaMm2;
}

std::string PsiText(double psi) {
    return FormatFloat(psi, "0.000");
}

// Texts by the exact bits of the value they were formatted from, so a kept text is always the
// one the formatter gives. Open addressing over a table that starts small and doubles when three
// quarters full, up to a fixed size; once that is three quarters full, new values are formatted
// without being kept. Starting small keeps a rater cheap to make for a few rows.
class TextMemo {
  public:
    // The text of `value`: a kept one, or `format(value)` in `scratch` (and kept from then on).
    std::string_view Text(double value, std::string (*format)(double), std::string& scratch) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        if (slots_.empty())
            slots_.resize(kFirstSlots);
        std::size_t i = Find(bits);
        if (slots_[i].size != 0)
            return {slots_[i].text.data(), slots_[i].size};
        scratch = format(value);
        if (scratch.empty() || scratch.size() > slots_[i].text.size())
            return scratch;
        if (used_ >= slots_.size() / 4 * 3) {
            if (slots_.size() == kMaxSlots)
                return scratch;
            Grow();
            i = Find(bits);
        }
        slots_[i].bits = bits;
        slots_[i].size = static_cast<std::uint8_t>(scratch.size());
        scratch.copy(slots_[i].text.data(), scratch.size());
        ++used_;
        return scratch;
    }

  private:
    struct Slot {
        std::uint64_t bits = 0;
        std::uint8_t size = 0;  // 0: empty
        std::array<char, 15> text{};
    };
    static constexpr std::size_t kFirstSlots = 64;
    static constexpr std::size_t kMaxSlots = 4096;

    // The slot holding `bits`, or the empty one where it would go.
    std::size_t Find(std::uint64_t bits) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
        while (slots_[i].size != 0 && slots_[i].bits != bits)
            i = (i + 1) & mask;
        return i;
    }

    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.size != 0)
                slots_[Find(slot.bits)] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace

GlassRowInput ReadGlassRowInput(std::string_view glassLine) {
    const UgAndG values = ReadUgAndG(glassLine, -1);
    GlassRowInput glass;
    glass.ugWPerM2K = values.ug;
    glass.g = values.g;
    glass.edge = ReadGlassEdgeInput(FieldViewAt(glassLine, 0), FieldViewAt(glassLine, 1));
    glass.rateable =
        GlassNotRatedReason(StrictFieldAt(glassLine, 2), StrictFieldAt(glassLine, 3)).empty();
    return glass;
}

struct GlassRowRater::Texts {
    TextMemo u;
    TextMemo psi;
};

GlassRowRater::GlassRowRater(const CalcState& state, const SpacerPsi& spacer, bool keepTexts)
    : state_(state), spacer_(spacer), solarGain_(SolarGainOf(state.type)) {
    if (state.windowAreaMm2 == 0)
        return;  // no row is rated
    frameFraction_ = RatingFrameFraction(state);
    inputsComplete_ = InputsNotRatedReason(state).empty();
    airLeakage_ = ReadNumber(state.airLeakageText, -1);
    gasketFraction_ =
        GasketFraction(EdgeLengthMm(state.records), ReadNumber(state.gasketWidthText, -1));
    docL_ = FrameAtDocLSize(state);
    if (keepTexts)
        texts_ = std::make_unique<Texts>();
}

GlassRowRater::~GlassRowRater() = default;

bool GlassRowRater::RateInto(const GlassRowInput& glass, GlassRowResult& out) {
    if (state_.windowAreaMm2 == 0)
        return false;
    const double psi = GlassEdgePsi(glass.edge, spacer_);
    const double uBr443 = UValueBR443(state_, glass.ugWPerM2K, psi);
    const double uEn14351 = UValueEN14351(state_, glass.ugWPerM2K, psi);
    const double uDocL = UValueAtSize(state_, docL_, glass.ugWPerM2K, psi);
    const double rating =
        WindowRating(uBr443, glass.g, frameFraction_, airLeakage_, gasketFraction_, solarGain_);
    const std::string_view band = RatingBandText(rating, solarGain_);
    // A vertical slider's sections are built in, so its performance is always determined.
    const bool determined = (state_.performanceDetermined || state_.verticalSliderMode) &&
                            inputsComplete_ && glass.rateable;

    std::string scratchU;
    std::string scratchPsi;
    std::string_view shownBand = kNotDetermined;
    std::string_view shownU = kNotDetermined;
    if (determined) {
        shownBand = band;
        const double u = state_.method == UMethod::EN14351 ? uEn14351
                         : state_.method == UMethod::DocL  ? uDocL
                                                           : uBr443;
        shownU = texts_ ? texts_->u.Text(u, &UValueText, scratchU)
                        : std::string_view(scratchU = UValueText(u));
    }
    const std::string_view shownPsi = texts_ ? texts_->psi.Text(psi, &PsiText, scratchPsi)
                                             : std::string_view(scratchPsi = PsiText(psi));
    out.psi = psi;
    out.uBr443 = uBr443;
    out.uEn14351 = uEn14351;
    out.uDocL = uDocL;
    out.rating = rating;
    out.band = band;
    out.rated = determined;
    out.shownBand.assign(shownBand);
    out.shownU.assign(shownU);
    out.shownPsi.assign(shownPsi);
    return true;
}

std::optional<GlassRowResult> GlassRowRater::Rate(const GlassRowInput& glass) {
    GlassRowResult result;
    if (!RateInto(glass, result))
        return std::nullopt;
    return result;
}

std::optional<GlassRowResult> RateGlassRow(const CalcState& state, const GlassRowInput& glass,
                                           const SpacerPsi& spacer) {
    return GlassRowRater(state, spacer, false).Rate(glass);
}

std::optional<GlassRowResult> RateGlassRow(const CalcState& state, std::string_view glassLine,
                                           std::string_view spacerLine) {
    if (state.windowAreaMm2 == 0)
        return std::nullopt;
    return RateGlassRow(state, ReadGlassRowInput(glassLine), ReadSpacerPsi(spacerLine));
}

void ApplyGlassRowEffects(CalcState& state) {
    if (state.windowAreaMm2 == 0)
        return;
    state.solarGain = SolarGainOf(state.type);
    if (state.verticalSliderMode)
        state.performanceDetermined = true;
}

double RatingSortKey(const CalcState& state, std::string_view glassLine,
                     std::string_view spacerLine) {
    if (state.windowAreaMm2 == 0)
        return 0;
    return RatingSortKeys(state, spacerLine).Of(ReadRatingSortInput(glassLine));
}

RatingSortInput ReadRatingSortInput(std::string_view glassLine) {
    const UgAndG values = ReadUgAndG(glassLine, 0);
    RatingSortInput glass;
    glass.ug = values.ug;
    glass.g = values.g;
    glass.edge = ReadGlassEdgeInput(FieldViewAt(glassLine, 0), FieldViewAt(glassLine, 1));
    return glass;
}

RatingSortKeys::RatingSortKeys(const CalcState& state, std::string_view spacerLine)
    : state_(state), spacer_(ReadSpacerPsi(spacerLine)), solarGain_(SolarGainOf(state.type)) {
    if (state.windowAreaMm2 == 0)
        return;  // every key is 0
    edgeLengthMm_ = EdgeLengthMm(state.records);
    gasketFraction_ = GasketFraction(edgeLengthMm_, ReadNumber(state.gasketWidthText, -1));
    frameFraction_ = RatingFrameFraction(state);
    airLeakage_ = ReadNumber(state.airLeakageText, -1);
}

double RatingSortKeys::Of(const RatingSortInput& glass) const {
    const double windowArea = state_.windowAreaMm2;
    if (windowArea == 0)
        return 0;
    const double psi = GlassEdgePsi(glass.edge, spacer_);
    // Whole-window U at the reference size without the panel split, the same for every method.
    const double u = state_.frameHeatLoss / windowArea * 1e6 +
                     glass.ug * state_.glassAreaMm2 / windowArea +
                     edgeLengthMm_ * psi / windowArea * 1000;
    return WindowRating(u, glass.g, frameFraction_, airLeakage_, gasketFraction_, solarGain_);
}

}  // namespace daz
