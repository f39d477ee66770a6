// The building-regulation columns of a catalogue row: the rule in force, its verdict, the limit
// that decided it and, for a verdict not given, why. Every export fills them through here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "selection/Catalogue.h"

namespace daz {

inline constexpr std::array<std::string_view, 4> kCatalogueVerdictColumns{
    "compliance_rule", "compliance_verdict", "compliance_limit", "compliance_reason"};

// The texts of the verdict columns for `row` judged by `rule`: the rule's id, the verdict
// ("pass", "fail", "not-rated", "no-limit"; "no-rule" without a rule; "not-judged" when the rule
// is refused), the limits of its kind (for a pass, the one met) and the reason of "not-judged"
// ("rules/england-2022.rules:12: ...", else "").
std::array<std::string, 4> CatalogueVerdictCells(const CatalogueRow& row, const RuleInForce& rule);

// The same for the many rows one writer makes: the texts depend only on the row's kind, verdict
// and deciding limit, so each set is made once rather than formatted again for every row.
class CatalogueVerdicts {
  public:
    explicit CatalogueVerdicts(const RuleInForce& rule) : rule_(rule) {}
    const std::array<std::string, 4>& Cells(const CatalogueRow& row);

  private:
    static constexpr size_t kVerdicts = 6;  // Verdict's values
    static constexpr size_t kDeciders = 3;  // Decider's values
    RuleInForce rule_;
    std::array<std::optional<std::array<std::string, 4>>,
               kProductKinds.size() * kVerdicts * kDeciders>
        made_;
};

}  // namespace daz
