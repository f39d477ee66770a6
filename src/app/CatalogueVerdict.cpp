/*
 * Fills the verdict columns of a catalogue row by judging its U value and band against the rule in
 * force. CatalogueVerdicts caches one set of texts for each combination of product kind, verdict
 * and deciding limit, so rows that share a combination share the same strings.
 */
#include "app/CatalogueVerdict.h"

namespace daz {

namespace {

ComplianceVerdict JudgeRow(const CatalogueRow& row, const RuleInForce& rule) {
    // A refused rule judges nothing; TextsOf later fills the reason column from rule.refusal.
    if (rule.refusal)  // the reason is copied once per set of texts, not per row
        return NotJudged(row.kind, {});
    return JudgeInForce(rule.pack, row.kind,
                        row.hasU ? std::optional<double>(row.uShown) : std::nullopt,
                        row.rated ? row.band : std::string_view());
}

std::array<std::string, 4> TextsOf(const ComplianceVerdict& v, const RuleInForce& rule) {
    return {rule.pack ? rule.pack->id : std::string(), std::string(VerdictKey(v.verdict)),
            v.pack ? v.LimitText() : std::string(),
            rule.refusal ? rule.refusal->Text() : std::string()};
}

}  // namespace

std::array<std::string, 4> CatalogueVerdictCells(const CatalogueRow& row, const RuleInForce& rule) {
    return TextsOf(JudgeRow(row, rule), rule);
}

const std::array<std::string, 4>& CatalogueVerdicts::Cells(const CatalogueRow& row) {
    const ComplianceVerdict v = JudgeRow(row, rule_);
    // For example, kind 1, verdict 2 and decider 0 give the slot (1 × 6 + 2) × 3 + 0 = 24.
    auto& made = made_[(static_cast<size_t>(v.kind) * kVerdicts + static_cast<size_t>(v.verdict)) *
                           kDeciders +
                       static_cast<size_t>(v.decidedBy)];
    if (!made)
        made = TextsOf(v, rule_);
    return *made;
}

}  // namespace daz
