#include "app/ProductCompliance.h"

#include <algorithm>
#include <array>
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

// The report's rows for a verdict not given: "Window:=Not judged", then "not judged:", the file
// and line and the reason in lines that fit the block. The report splits a row at its first ":"
// and at an "=", so the reason goes in the second column of rows that begin with ":", and an
// "=" the reason may quote from a pack line is shown as "-".
std::vector<std::string> NotJudgedReportRows(const std::string& kind, std::string reason) {
    std::replace(reason.begin(), reason.end(), '=', '-');
    std::vector<std::string> rows{kind + ":=Not judged"};
    constexpr size_t kWidth = 60;  // characters of the second column before the block's edge
    std::string line = "not judged:";
    size_t from = 0;
    while (from < reason.size()) {
        size_t to = reason.find(' ', from);
        if (to == std::string::npos)
            to = reason.size();
        const std::string word = reason.substr(from, to - from);
        if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
            rows.push_back(":" + line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        from = to + 1;
    }
    if (!line.empty())
        rows.push_back(":" + line);
    return rows;
}

}  // namespace

DateNumber TodayOf(const Clock& clock) {
    const DateTime now = clock.Now();
    return ToDateNumber(now.year, now.month, now.day);
}

ComplianceChoice ComplianceChoiceOf(const Settings& settings, const Clock& clock) {
    return {NationFromKey(settings.RegulationNation()).value_or(Nation::England), TodayOf(clock)};
}

FormChanges SetRegulationNation(Settings& settings, Nation nation) {
    settings.SetRegulationNation(NationKey(nation));
    FormChanges changes;
    changes.results = true;  // the label panel's verdict, the grid's column and the report
    return changes;
}

ComplianceInputs ComplianceInputsOf(MainForm& form, const ComplianceChoice& choice) {
    return {RatedProductOf(form), form.outputs().rulePacks(), choice};
}

ComplianceInputs ComplianceInputsOf(MainForm& form) {
    return ComplianceInputsOf(form, ComplianceChoiceOf(form.settings(), form.clock()));
}

std::vector<std::string> RulePackErrors(const RulePackSet& rules) {
    std::vector<std::string> errors;
    for (const RulePackError& e : rules.errors)
        errors.push_back(e.Text());
    return errors;
}

RuleInForce RuleInForceFor(const ComplianceInputs& in) {
    return RuleOn(in.rules, in.choice.nation, in.choice.date);
}

std::optional<double> ProductJudgedU(const RatedProduct& product) {
    const CalcState& s = product.calc.State();
    if (!s.performanceDetermined || TrimView(s.uBr443Text) == "-1" || s.windowAreaMm2 == 0 ||
        !ProductRated(product))
        return std::nullopt;
    const std::string_view cp = TrimView(s.glassUgText);
    const double ug = cp.empty() ? 0 : ReadNumber(cp, -1);
    return UValueByMethod(s, s.method, ug, s.records[0].psi);
}

ComplianceVerdict ProductCompliance(const ComplianceInputs& in) {
    ComplianceVerdict v = JudgeInForce(RuleInForceFor(in), ProductKindOf(in.product.calc.State()),
                                       ProductJudgedU(in.product), ProductBand(in.product));
    if (v.verdict == Verdict::NotRated)
        v.reason = NotRatedBecause(in.product);
    return v;
}

namespace {

// The texts of the Regs column, by the index GlassVerdicts keeps.
const std::string& VerdictText(size_t index) {
    static const std::array<std::string, 4> texts{"", "not judged",
                                                  std::string(VerdictKey(Verdict::Pass)),
                                                  std::string(VerdictKey(Verdict::Fail))};
    return texts[index];
}

}  // namespace

GlassVerdicts::GlassVerdicts(const GlassGridForm& grid, const ComplianceInputs& in)
    : grid_(&grid), size_(grid.workingLines.size()) {
    const RuleInForce rule = RuleInForceFor(in);
    if (rule.refusal) {
        rule_ = Rule::Refused;
        return;
    }
    const CalcState& s = in.product.calc.State();
    if (!rule.pack || s.windowAreaMm2 == 0)
        return;
    rule_ = Rule::Judged;
    pack_ = std::make_shared<const RulePack>(*rule.pack);
    kind_ = ProductKindOf(s);
    judged_.assign(size_, 0);
}

const std::string& GlassVerdicts::At(size_t line) const {
    if (line >= size_ || rule_ == Rule::None)
        return VerdictText(0);
    if (rule_ == Rule::Refused)
        return VerdictText(1);
    if (judged_[line] == 0) {
        const ComplianceVerdict v =
            JudgeDeclared(*pack_, kind_, ParseNumber(grid_->Cell(line, kUColumn)),
                          grid_->Cell(line, kBandColumn));
        judged_[line] = v.verdict == Verdict::Pass ? 3 : v.verdict == Verdict::Fail ? 4 : 1;
    }
    return VerdictText(judged_[line] - 1u);
}

bool GlassVerdicts::Any(std::string_view text) const {
    if (size_ == 0)
        return false;
    if (rule_ != Rule::Judged)
        return At(0) == text;  // every row the same
    if (text != VerdictText(0) && text != VerdictText(2) && text != VerdictText(3))
        return false;  // a judged row is "pass", "fail" or not judged ("")
    for (size_t line = 0; line < size_; ++line) {
        if (At(line) == text)
            return true;
    }
    return false;
}

std::vector<std::string> GlassRowVerdicts(const GlassGridForm& grid, const ComplianceInputs& in) {
    const GlassVerdicts verdicts(grid, in);
    std::vector<std::string> texts;
    texts.reserve(verdicts.size());
    for (size_t line = 0; line < verdicts.size(); ++line)
        texts.push_back(verdicts.At(line));
    return texts;
}

BandTargets ProductBandTargets(const ComplianceInputs& in) {
    std::optional<double> uLimit;
    if (const RulePack* pack = RuleInForceFor(in).pack)
        uLimit = pack->Limits(ProductKindOf(in.product.calc.State())).uMax;
    return SolveBandTargets(in.product.calc, uLimit);
}

std::string ComplianceCaption(const ComplianceInputs& in) {
    return ComplianceCaption(in, ProductCompliance(in));
}

std::string ComplianceCaption(const ComplianceInputs& in, const ComplianceVerdict& v) {
    const std::string nation(NationName(in.choice.nation));
    std::string caption = v.verdict == Verdict::NotJudged ? nation + ": " + v.Summary()
                          : v.pack                        ? v.Summary()
                                   : nation + ": no building regulation rule in force";
    // A pack that cannot be read says so where its verdict would have been; the one that
    // refused this verdict is named in it already.
    std::vector<std::string> errors = RulePackErrors(in.rules);
    errors.erase(std::remove(errors.begin(), errors.end(), v.reason), errors.end());
    if (!errors.empty()) {
        caption +=
            "\n" + errors.front() +
            (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "");
    }
    return caption;
}

std::vector<std::string> ComplianceReportRows(const ComplianceVerdict& v) {
    std::string kind(ProductKindName(v.kind));
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    if (v.verdict == Verdict::NotJudged)
        return NotJudgedReportRows(kind, v.reason);
    if (!v.pack)
        return {};
    // The report splits its rows at ":" and "=", so the limits are put in words.
    const KindLimits& limits = v.pack->Limits(v.kind);
    std::string limit;
    if (limits.uMax)
        limit = "U at most " + FormatGeneral(*limits.uMax) + " W/m²K";
    if (!limits.bandMin.empty())
        limit += (limit.empty() ? "" : " or ") + ("band " + limits.bandMin + " or better");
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
            if (!v.reason.empty())
                return {"Rule:" + v.pack->name, kind + ":=" + verdict, ":" + v.reason};
            break;
        case Verdict::NoLimit:
            limit = "no limit found for this product";
            verdict = "-";
            break;
        case Verdict::NoRule:
        case Verdict::NotJudged:
            break;
    }
    return {"Rule:" + v.pack->name, kind + ":" + limit + "=" + verdict};
}

}  // namespace daz
