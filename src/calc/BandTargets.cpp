#include "calc/BandTargets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/Compliance.h"
#include "calc/Rating.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

namespace {

std::string BandOf(const Calculation& calc) {
    const CalcState& s = calc.State();
    if (s.storedRating == kNotAvailable)
        return {};
    return std::string(RatingBandText(s.storedRating, s.solarGain));
}

// The copy rated again after `change`.
std::string BandAfter(const Calculation& calc, const std::function<void(Calculation&)>& change) {
    Calculation copy = calc;
    change(copy);
    copy.Recalculate();
    return BandOf(copy);
}

// Values are whole steps of the range, counted from 0, so that no sum of steps drifts.
double AtStep(long long k, double step) {
    return static_cast<double>(k) * step;
}

// The highest value on the step grid in the range for which `ok` holds, searched from the
// solved estimate; `ok` holds below any value it holds at (or above, with `lowest`).
InputTarget Search(const std::function<bool(double)>& ok, double estimate, InputRange range,
                   bool lowest) {
    InputTarget t;
    const auto lo = static_cast<long long>(std::llround(range.low / range.step));
    const auto hi = static_cast<long long>(std::llround(range.high / range.step));
    // `near` is the end where the target is easiest to meet, `far` the other; toNear steps
    // from far toward near.
    const long long near = lowest ? hi : lo;
    const long long far = lowest ? lo : hi;
    const long long toNear = lowest ? 1 : -1;
    if (ok(AtStep(far, range.step))) {
        t.status = InputTarget::Status::WholeRange;
        t.value = AtStep(far, range.step);
        return t;
    }
    if (!ok(AtStep(near, range.step))) {
        t.status = InputTarget::Status::NotReachable;
        t.reason =
            "not reachable in " + FormatGeneral(range.low) + " to " + FormatGeneral(range.high);
        return t;
    }
    // The estimate on the grid, on the side where the target is met, then checked: at most a
    // step or two off where the rating reads its inputs back from their texts.
    long long k = std::isfinite(estimate)
                      ? static_cast<long long>(lowest ? std::ceil(estimate / range.step - 1e-9)
                                                      : std::floor(estimate / range.step + 1e-9))
                      : near;
    k = std::clamp(k, lo, hi);
    for (int i = 0; i < 100000 && k != near && !ok(AtStep(k, range.step)); ++i)
        k += toNear;
    for (int i = 0; i < 100000 && k != far && ok(AtStep(k - toNear, range.step)); ++i)
        k -= toNear;
    t.status = InputTarget::Status::Found;
    t.value = AtStep(k, range.step);
    return t;
}

InputTarget NotApplicable(std::string reason) {
    InputTarget t;
    t.reason = std::move(reason);
    return t;
}

std::string TargetText(std::string_view input, const InputTarget& t, bool lowest,
                       std::string_view pattern) {
    std::string text(input);
    switch (t.status) {
        case InputTarget::Status::Found:
            return text + (lowest ? " >= " : " <= ") + FormatFloat(t.value, pattern);
        case InputTarget::Status::WholeRange:
            return text + " any";
        case InputTarget::Status::NotReachable:
            return text + " not reachable";
        case InputTarget::Status::NotApplicable:
            break;
    }
    return text + " -";
}

}  // namespace

std::string_view TargetStatusKey(InputTarget::Status status) {
    switch (status) {
        case InputTarget::Status::Found:
            return "found";
        case InputTarget::Status::WholeRange:
            return "whole-range";
        case InputTarget::Status::NotReachable:
            return "not-reachable";
        case InputTarget::Status::NotApplicable:
            break;
    }
    return "not-applicable";
}

std::string BandWithUg(const Calculation& calc, double ug) {
    return BandAfter(calc, [ug](Calculation& c) { c.State().glassUgText = FormatGeneral(ug); });
}

std::string BandWithPsi(const Calculation& calc, double psi) {
    return BandAfter(calc, [psi](Calculation& c) { c.SetEdgePsi(psi); });
}

std::string BandWithG(const Calculation& calc, double g) {
    return BandAfter(calc, [g](Calculation& c) { c.State().glassGText = FormatGeneral(g); });
}

double DeclaredUWithUg(const Calculation& calc, double ug) {
    const CalcState& s = calc.State();
    return DeclaredU(UValueByMethod(s, s.method, ug, s.records[0].psi));
}

BandTargets SolveBandTargets(const Calculation& calc, std::optional<double> uLimit) {
    const CalcState& s = calc.State();
    BandTargets t;
    t.band = BandOf(calc);
    t.uLimit = uLimit;
    const double ug0 = ReadNumber(s.glassUgText, -1);
    const double psi0 = s.records[0].psi;

    if (!uLimit) {
        t.ugForLimit = NotApplicable("no U limit in force");
    } else if (s.windowAreaMm2 == 0) {
        t.ugForLimit = NotApplicable("no window area");
    } else {
        // The shown U is linear in Ug: its value at 0 and its slope give the Ug at the limit.
        // A declared U meets the limit up to half a unit of its last figure above it.
        const double u0 = UValueByMethod(s, s.method, 0, psi0);
        const double slope = UValueByMethod(s, s.method, 1, psi0) - u0;
        const double edge = *uLimit + (*uLimit >= 1 ? 0.05 : 0.005);
        const auto ok = [&](double ug) { return DeclaredUWithUg(calc, ug) <= *uLimit; };
        t.ugForLimit = slope > 0 ? Search(ok, (edge - u0) / slope, kUgRange, false)
                                 : NotApplicable("the glass does not change the U value");
    }

    const int rank = BandRank(t.band);
    if (rank < 0) {
        const std::string why = "no rating";
        t.ug = t.psi = t.g = NotApplicable(why);
        return t;
    }
    if (rank == 0) {
        t.ug = t.psi = t.g = NotApplicable("already in the best band");
        return t;
    }
    const int targetRank = rank - 1;
    const bool doorScale = s.solarGain != 1;
    t.targetBand = std::string(RatingBand(BandLowestRating(targetRank, doorScale), doorScale));
    // The band truncates the rating toward zero: above 0 the rating must reach the edge, at or
    // below 0 anything above one less will do (-10.9 counts as -10).
    const double edge = BandLowestRating(targetRank, doorScale);
    const double needed = edge > 0 ? edge : edge - 1;
    const auto reaches = [&](const std::string& band) {
        const int r = BandRank(band);
        return r >= 0 && r <= targetRank;
    };

    // The rating's own inputs, read back from the texts as the rating reads them.
    const double f = s.type == ProductType::VerticalSlider ? kVerticalSliderFrameFraction
                                                           : ReadNumber(s.frameFractionText, -1);
    const double al = ReadNumber(s.airLeakageText, -1);
    const double g0 = ReadNumber(s.glassGText, -1);
    const double gf = calc.GasketFractionValue();
    const auto rating = [&](double u, double g) {
        return WindowRating(u, g, f, al, gf, s.solarGain);
    };
    // The U at which the rating reaches `needed`: rating(u) = rating(0) - 68.5 u.
    const double uNeeded = (rating(0, g0) - needed) / 68.5;

    {
        const double u0 = UValueBR443(s, 0, psi0);
        const double slope = UValueBR443(s, 1, psi0) - u0;
        const auto ok = [&](double ug) { return reaches(BandWithUg(calc, ug)); };
        t.ug = slope > 0 ? Search(ok, (uNeeded - u0) / slope, kUgRange, false)
                         : NotApplicable("the glass does not change the rating");
    }
    {
        const double u0 = UValueBR443(s, ug0, 0);
        const double slope = UValueBR443(s, ug0, 1) - u0;
        const auto ok = [&](double psi) { return reaches(BandWithPsi(calc, psi)); };
        t.psi = slope > 0 ? Search(ok, (uNeeded - u0) / slope, kPsiRange, false)
                          : NotApplicable("the glass edge does not change the rating");
    }
    {
        const double u = ReadNumber(s.uBr443Text, -1);
        const double r0 = rating(u, 0);
        const double slope = rating(u, 1) - r0;
        const auto ok = [&](double g) { return reaches(BandWithG(calc, g)); };
        t.g = slope > 0 ? Search(ok, (needed - r0) / slope, kGRange, true)
                        : NotApplicable("g does not count for this type (no solar term)");
    }
    return t;
}

std::string BandTargetsCaption(const BandTargets& t) {
    std::string text;
    if (!t.targetBand.empty()) {
        // The inputs that change the rating; a full panel door has none of the glass's.
        std::string inputs;
        const auto add = [&](std::string_view input, const InputTarget& target, bool lowest) {
            if (target.status != InputTarget::Status::NotApplicable)
                inputs += (inputs.empty() ? "" : ", ") + TargetText(input, target, lowest, "0.000");
        };
        add("Ug", t.ug, false);
        add("psi", t.psi, false);
        add("g", t.g, true);
        text = "To reach " + t.targetBand + ": " +
               (inputs.empty() ? "the glass does not change the rating" : inputs);
    } else if (!t.band.empty()) {
        text = "Band " + t.band + ": the best band";
    } else {
        text = "No rating: no band target";
    }
    if (t.uLimit && t.ugForLimit.status != InputTarget::Status::NotApplicable) {
        text += "; U <= " + FormatGeneral(*t.uLimit) + ": " +
                TargetText("Ug", t.ugForLimit, false, "0.000");
    }
    return text;
}

}  // namespace daz
