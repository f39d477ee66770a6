#include "app/ProductCompliance.h"

#include <cctype>

#include "app/ProductOutputs.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"

namespace daz {

namespace {

constexpr int kBandColumn = 6;
constexpr int kUColumn = 7;

}  // namespace

DateNumber TodayOf(const Clock& clock) {
    const DateTime now = clock.Now();
    return ToDateNumber(now.year, now.month, now.day);
}

ComplianceChoice ComplianceChoiceOf(MainForm& form) {
    return {NationFromKey(form.settings().RegulationNation()).value_or(Nation::England),
            TodayOf(form.clock())};
}

FormChanges SetRegulationNation(MainForm& form, Nation nation) {
    form.settings().SetRegulationNation(NationKey(nation));
    FormChanges changes;
    changes.results = true;  // the label panel's verdict, the grid's column and the report
    return changes;
}

std::vector<std::string> RulePackErrors(MainForm& form) {
    std::vector<std::string> errors;
    for (const RulePackError& e : form.rules.Get(form.ProgramFolder()).errors)
        errors.push_back(e.Text());
    return errors;
}

const RulePack* PackInForce(MainForm& form, const ComplianceChoice& choice) {
    return PackInForce(form.rules.Get(form.ProgramFolder()).packs, choice.nation, choice.date);
}

std::optional<double> ProductJudgedU(const MainForm& form) {
    const CalcState& s = form.calc.State();
    if (!s.performanceDetermined || TrimView(s.memoU) == "-1" || s.windowAreaMm2 == 0 ||
        !ProductRated(form))
        return std::nullopt;
    const std::string_view cp = TrimView(s.editCP);
    const double ug = cp.empty() ? 0 : ReadNumber(cp, -1);
    return UValueByMethod(s, s.method, ug, s.records[0].psi);
}

ComplianceVerdict ProductCompliance(MainForm& form, const ComplianceChoice& choice) {
    return JudgeInForce(PackInForce(form, choice), ProductKindOf(form.calc.State()),
                        ProductJudgedU(form), ProductBand(form));
}

ComplianceVerdict ProductCompliance(MainForm& form) {
    return ProductCompliance(form, ComplianceChoiceOf(form));
}

std::vector<std::string> GlassRowVerdicts(MainForm& form) {
    std::vector<std::string> verdicts(form.glassGrid.memoGlass.size());
    const RulePack* pack = PackInForce(form, ComplianceChoiceOf(form));
    if (!pack || form.calc.State().windowAreaMm2 == 0)
        return verdicts;
    const ProductKind kind = ProductKindOf(form.calc.State());
    for (size_t line = 0; line < verdicts.size(); ++line) {
        const ComplianceVerdict v =
            JudgeDeclared(*pack, kind, ParseNumber(form.glassGrid.Cell(line, kUColumn)),
                          form.glassGrid.Cell(line, kBandColumn));
        if (v.verdict == Verdict::Pass || v.verdict == Verdict::Fail)
            verdicts[line] = VerdictKey(v.verdict);
    }
    return verdicts;
}

BandTargets ProductBandTargets(MainForm& form, const ComplianceChoice& choice) {
    std::optional<double> uLimit;
    if (const RulePack* pack = PackInForce(form, choice))
        uLimit = pack->Limits(ProductKindOf(form.calc.State())).uMax;
    return SolveBandTargets(form.calc, uLimit);
}

BandTargets ProductBandTargets(MainForm& form) {
    return ProductBandTargets(form, ComplianceChoiceOf(form));
}

std::string ComplianceCaption(MainForm& form) {
    const ComplianceChoice choice = ComplianceChoiceOf(form);
    return ComplianceCaption(form, choice, ProductCompliance(form, choice));
}

std::string ComplianceCaption(MainForm& form, const ComplianceChoice& choice,
                              const ComplianceVerdict& v) {
    std::string caption =
        v.pack ? v.Summary()
               : std::string(NationName(choice.nation)) + ": no building regulation rule in force";
    if (v.verdict == Verdict::NotRated) {
        if (const std::string why = NotRatedBecause(form); !why.empty())
            caption += ": " + why;
    }
    // A pack that cannot be read says so where its verdict would have been.
    const std::vector<std::string> errors = RulePackErrors(form);
    if (!errors.empty()) {
        caption +=
            "\n" + errors.front() +
            (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "");
    }
    return caption;
}

std::vector<std::string> ComplianceReportRows(const ComplianceVerdict& v,
                                              std::string_view notJudgedBecause) {
    if (!v.pack)
        return {};
    // The report splits its rows at ":" and "=", so the limits are put in words.
    const KindLimits& limits = v.pack->Limits(v.kind);
    std::string limit;
    if (limits.uMax)
        limit = "U at most " + FormatGeneral(*limits.uMax) + " W/m²K";
    if (!limits.bandMin.empty())
        limit += (limit.empty() ? "" : " or ") + ("band " + limits.bandMin + " or better");
    std::string kind(ProductKindName(v.kind));
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    std::string verdict;
    switch (v.verdict) {
        case Verdict::Pass:
            verdict = "Pass";
            break;
        case Verdict::Fail:
            verdict = "Fail";
            break;
        case Verdict::NotRated:
            // Nothing was judged: a report without a U value names no limit, only why, on a row
            // of its own (the reason is too long for the limit's column).
            limit.clear();
            verdict = "Not judged";
            if (!notJudgedBecause.empty())
                return {"Rule:" + v.pack->name, kind + ":=" + verdict,
                        ":" + std::string(notJudgedBecause)};
            break;
        case Verdict::NoLimit:
            limit = "no limit found for this product";
            verdict = "-";
            break;
        case Verdict::NoRule:
            break;
    }
    return {"Rule:" + v.pack->name, kind + ":" + limit + "=" + verdict};
}

}  // namespace daz
