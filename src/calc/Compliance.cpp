#include "calc/Compliance.h"

#include <cmath>

#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

namespace {

constexpr std::string_view kBands[] = {"A++", "A+", "A", "B", "C", "D", "E", "F", "G"};

std::string ULimitText(double uMax) {
    return "U <= " + FormatGeneral(uMax) + " W/m2K";
}

std::string BandLimitText(const std::string& band) {
    return "band " + band + " or better";
}

}  // namespace

int BandRank(std::string_view band) {
    for (size_t i = 0; i < std::size(kBands); ++i) {
        if (band == kBands[i])
            return static_cast<int>(i);
    }
    return -1;
}

ProductKind ProductKindOf(ProductType type, Infill infill) {
    switch (type) {
        case ProductType::BiFold:
        case ProductType::Patio:
        case ProductType::HingeDoorDouble:
            return ProductKind::GlazedDoor;
        case ProductType::HingeDoorSingle:
            return infill == Infill::Glazed ? ProductKind::GlazedDoor : ProductKind::Door;
        default:
            return ProductKind::Window;
    }
}

ProductKind ProductKindOf(const CalcState& state) {
    return ProductKindOf(state.type, state.panelChoiceShown ? state.infill : Infill::Glazed);
}

std::string_view VerdictKey(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return "pass";
        case Verdict::Fail:
            return "fail";
        case Verdict::NotRated:
            return "not-rated";
        case Verdict::NoLimit:
            return "no-limit";
        case Verdict::NotJudged:
            return "not-judged";
        case Verdict::NoRule:
            break;
    }
    return "no-rule";
}

double DeclaredU(double uWPerM2K) {
    return ReadNumber(UValueText(uWPerM2K), uWPerM2K);
}

ComplianceVerdict Judge(const RulePack& pack, ProductKind kind, std::optional<double> u,
                        std::string_view band) {
    return JudgeDeclared(pack, kind, u ? std::optional<double>(DeclaredU(*u)) : std::nullopt, band);
}

ComplianceVerdict JudgeDeclared(const RulePack& pack, ProductKind kind, std::optional<double> u,
                                std::string_view band) {
    ComplianceVerdict v;
    v.pack = &pack;
    v.kind = kind;
    const KindLimits& limits = pack.Limits(kind);
    if (!limits.HasLimit()) {
        v.verdict = Verdict::NoLimit;
        return v;
    }
    const int rank = BandRank(band);
    if (!u && rank < 0) {
        v.verdict = Verdict::NotRated;
        return v;
    }
    if (limits.uMax && u && *u <= *limits.uMax) {
        v.verdict = Verdict::Pass;
        v.decidedBy = Decider::U;
    } else if (!limits.bandMin.empty() && rank >= 0 && rank <= BandRank(limits.bandMin)) {
        v.verdict = Verdict::Pass;
        v.decidedBy = Decider::Band;
    } else {
        v.verdict = Verdict::Fail;
    }
    return v;
}

ComplianceVerdict JudgeInForce(const RulePack* pack, ProductKind kind, std::optional<double> u,
                               std::string_view band) {
    if (!pack) {
        ComplianceVerdict v;
        v.kind = kind;
        return v;
    }
    return Judge(*pack, kind, u, band);
}

ComplianceVerdict JudgeInForce(const RuleInForce& rule, ProductKind kind, std::optional<double> u,
                               std::string_view band) {
    if (rule.refusal)
        return NotJudged(kind, rule.refusal->Text());
    return JudgeInForce(rule.pack, kind, u, band);
}

ComplianceVerdict NotJudged(ProductKind kind, std::string reason) {
    ComplianceVerdict v;
    v.verdict = Verdict::NotJudged;
    v.kind = kind;
    v.reason = std::move(reason);
    return v;
}

std::string ComplianceVerdict::LimitText() const {
    if (!pack)
        return {};
    const KindLimits& limits = pack->Limits(kind);
    if (decidedBy == Decider::U)
        return ULimitText(*limits.uMax);
    if (decidedBy == Decider::Band)
        return BandLimitText(limits.bandMin);
    std::string text;
    if (limits.uMax)
        text = ULimitText(*limits.uMax);
    if (!limits.bandMin.empty())
        text += (text.empty() ? "" : " or ") + BandLimitText(limits.bandMin);
    return text;
}

std::string ComplianceVerdict::Summary() const {
    if (verdict == Verdict::NotJudged)
        return "not judged: " + reason;
    if (!pack)
        return "No building regulation rule in force";
    std::string text = pack->name + ", " + std::string(ProductKindName(kind)) + ": ";
    switch (verdict) {
        case Verdict::Pass:
            return text + "pass (" + LimitText() + ")";
        case Verdict::Fail:
            return text + "fail (needs " + LimitText() + ")";
        case Verdict::NotRated:
            return text + "not judged" + (reason.empty() ? "" : ": " + reason);
        case Verdict::NoLimit:
            return text + "no limit in the rule";
        case Verdict::NoRule:
        case Verdict::NotJudged:
            break;
    }
    return text;
}

}  // namespace daz
