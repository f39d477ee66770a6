// The building-regulation options (--nation, --date) of the commands that judge a product, and
// the "compliance" object of their JSON.
#pragma once

#include "app/ProductCompliance.h"
#include "cli/Args.h"
#include "cli/Json.h"

namespace daz::cli {

inline constexpr const char* kComplianceSynopsis =
    "[--nation england|wales|scotland|ireland] [--date YYYY-MM-DD]";
inline constexpr const char* kComplianceDefaults =
    "  --nation                         the nation whose building regulations judge the product "
    "(england)\n"
    "  --date                           the day the rule in force is taken for (today)\n";

// The nation and date of the options, else England and the clock's today. Throws UsageError on
// a value that is no nation or no date.
ComplianceChoice ComplianceChoiceFrom(const Args& args, const Clock& clock);

// Writes what could not be read of the rule packs to `err`, one warning a line.
void WarnRulePackErrors(const RulePackSet& rules, std::ostream& err);

// "compliance": {"rule", "name", "nation", "in_force", "kind", "verdict", "reason" (only for
// "not-judged": "rules/england-2022.rules:12: ...", and "not-rated": why), "decided_by", "limit"}.
void WriteComplianceJson(JsonWriter& j, const ComplianceVerdict& verdict, Nation nation);

}  // namespace daz::cli
