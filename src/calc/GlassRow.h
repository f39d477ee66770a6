// Rating one glass of the list against the current frame, as each row of the glass grid shows
// it, and the key that sorts the list by rating.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calc/CalcState.h"
#include "calc/GlassEdgePsi.h"
#include "calc/UValue.h"

namespace daz {

struct GlassRowResult {
    double psi = 0;
    double uBr443 = 0;
    double uEn14351 = 0;
    double uDocL = 0;
    double rating = 0;
    std::string_view band;  // RatingBandText of the rating
    // Whether the row has a rating to show: the frame is determined, the state has the other
    // inputs a rating needs and the glass can be rated (NotRated.h); otherwise "npd".
    bool rated = false;
    // As the grid shows them: band or "npd"; the U of the state's method ("0.00" below 1,
    // "0.0" from 1) or "npd"; psi "0.000".
    std::string shownBand;
    std::string shownU;
    std::string shownPsi;
};

// Nothing while the window area is 0. Reads the state only: what showing rows leaves in the
// state is ApplyGlassRowEffects, applied once per recalculation by whoever shows the rows.
std::optional<GlassRowResult> RateGlassRow(const CalcState& state, std::string_view glassLine,
                                           std::string_view spacerLine);

// What rating the rows of a shown grid leaves in the state for later readers: the solar gain of
// the product type, and, in vertical slider mode (built-in sections), performance determined.
// Nothing while the window area is 0, when no row is rated.
void ApplyGlassRowEffects(CalcState& state);

// DAZ of the glass for sorting: U from the frame heat loss without the panel split; 0 while the
// window area is 0.
double RatingSortKey(const CalcState& state, std::string_view glassLine,
                     std::string_view spacerLine);

// What RatingSortKey reads of a glass line: Ug and g (0 for a field the line lacks or that does
// not read as a number) and the edge psi input.
struct RatingSortInput {
    double ug = 0;
    double g = 0;
    GlassEdgeInput edge;
};
RatingSortInput ReadRatingSortInput(std::string_view glassLine);

// RatingSortKey of many glasses against one state and spacer record, each read once; the same
// values. The state must not change while the keys are in use.
class RatingSortKeys {
  public:
    RatingSortKeys(const CalcState& state, std::string_view spacerLine);
    double Of(const RatingSortInput& glass) const;

  private:
    const CalcState& state_;
    SpacerPsi spacer_;
    double edgeLengthMm_ = 0;
    double gasketFraction_ = 0;
    double frameFraction_ = 0;
    double airLeakage_ = 0;
    int solarGain_ = 1;
};

// What a row's results need from its glass line, read once: a grid can keep one per row and
// rate the rows again without reading their text whenever the frame or the spacer changes.
struct GlassRowInput {
    double ugWPerM2K = 0;  // field 2: -1 when it does not read as a number, 0 when missing
    double g = 0;          // field 3, likewise
    GlassEdgeInput edge;   // from the specification and supplier (fields 0 and 1)
    bool rateable = true;  // Ug and g can rate a product (GlassNotRatedReason)
};

GlassRowInput ReadGlassRowInput(std::string_view glassLine);

// RateGlassRow from a row read before and the spacer psi read before.
std::optional<GlassRowResult> RateGlassRow(const CalcState& state, const GlassRowInput& glass,
                                           const SpacerPsi& spacer);

// Rates many rows against one calculation state with the results of RateGlassRow, taking what
// the rows share (air leakage, gasket fraction, frame fraction, the frame at the Doc L size)
// from the state once and, with `keepTexts`, formatting each distinct U and psi value once (a
// list has few of them, and formatting is most of the cost of a row). The state must not change
// while a rater is in use; make a new one after each recalculation.
class GlassRowRater {
  public:
    GlassRowRater(const CalcState& state, const SpacerPsi& spacer, bool keepTexts = true);
    ~GlassRowRater();
    GlassRowRater(const GlassRowRater&) = delete;
    GlassRowRater& operator=(const GlassRowRater&) = delete;

    std::optional<GlassRowResult> Rate(const GlassRowInput& glass);
    // Rate into an existing result, reusing its texts' storage (a grid rating many rows);
    // false, and `out` untouched, while the window has no area.
    bool RateInto(const GlassRowInput& glass, GlassRowResult& out);
    std::optional<GlassRowResult> Rate(std::string_view glassLine) {
        return Rate(ReadGlassRowInput(glassLine));
    }

  private:
    struct Texts;  // the texts kept, by the exact value they were formatted from

    const CalcState& state_;
    SpacerPsi spacer_;
    double frameFraction_ = 0;     // as the rating takes it
    bool inputsComplete_ = false;  // InputsNotRatedReason finds nothing missing
    double airLeakage_ = 0;
    double gasketFraction_ = 0;
    int solarGain_ = 1;
    FrameAtSize docL_;
    std::unique_ptr<Texts> texts_;
};

}  // namespace daz
