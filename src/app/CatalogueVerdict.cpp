#include "app/CatalogueVerdict.h"

namespace daz {

namespace {

ComplianceVerdict JudgeRow(const CatalogueRow& row, const RulePack* rule) {
    return JudgeInForce(rule, row.kind, row.hasU ? std::optional<double>(row.uShown) : std::nullopt,
                        row.rated ? row.band : std::string_view());
}

std::array<std::string, 3> TextsOf(const ComplianceVerdict& v, const RulePack* rule) {
    return {rule ? rule->id : std::string(), std::string(VerdictKey(v.verdict)),
            v.pack ? v.LimitText() : std::string()};
}

}  // namespace

std::array<std::string, 3> CatalogueVerdictCells(const CatalogueRow& row, const RulePack* rule) {
    return TextsOf(JudgeRow(row, rule), rule);
}

const std::array<std::string, 3>& CatalogueVerdicts::Cells(const CatalogueRow& row) {
    const ComplianceVerdict v = JudgeRow(row, rule_);
    auto& made = made_[(static_cast<size_t>(v.kind) * kVerdicts + static_cast<size_t>(v.verdict)) *
                           kDeciders +
                       static_cast<size_t>(v.decidedBy)];
    if (!made)
        made = TextsOf(v, rule_);
    return *made;
}

}  // namespace daz
