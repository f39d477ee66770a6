// The building-regulation verdict and the band targets of the main form's product, and of each
// row of its glass grid: the nation from the settings, the date from the form's clock (or both
// given), the pack in force from the program folder's rule packs. Each function takes only the
// parts it reads (ComplianceInputs), not the whole form.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "app/ProductOutputs.h"
#include "calc/BandTargets.h"
#include "calc/Compliance.h"

namespace daz {

struct ComplianceChoice {
    Nation nation = Nation::England;
    DateNumber date = 0;
};

// The nation of the settings (England when the setting is not a nation) and today.
ComplianceChoice ComplianceChoiceOf(const Settings& settings, const Clock& clock);
DateNumber TodayOf(const Clock& clock);

// The nation chosen in the window: kept in the settings; the verdicts and targets follow.
FormChanges SetRegulationNation(Settings& settings, Nation nation);

// What the verdicts read of the window, and nothing more: the product (its calculation and the
// glass chosen), the rule packs of the program folder, and the nation and day to judge on.
struct ComplianceInputs {
    RatedProduct product;
    const RulePackSet& rules;
    ComplianceChoice choice;
};
// The main form's parts: its product, its rule book, its settings' nation and its clock's day
// (or the choice given).
ComplianceInputs ComplianceInputsOf(MainForm& form);
ComplianceInputs ComplianceInputsOf(MainForm& form, const ComplianceChoice& choice);

// What could not be read of the rule packs ("rules/x.rules:5: ..."). A pack with an error is
// not used, and no older pack judges in its place: its nation's verdicts are "not judged".
std::vector<std::string> RulePackErrors(const RulePackSet& rules);

// The rule for the choice: the pack in force, none, or refused (see RuleOn).
RuleInForce RuleInForceFor(const ComplianceInputs& in);

// The product's U value as judged: the shown method's, nothing while the product is not rated
// (ProductRated) or the U cannot be given.
std::optional<double> ProductJudgedU(const RatedProduct& product);

ComplianceVerdict ProductCompliance(const ComplianceInputs& in);

// The verdict of each glass grid row (working line index), from the row's band and U cells:
// "pass", "fail", "not judged" for every row when the rule is refused, or "" where the row is
// not judged otherwise (no rule, no limit, not rated).
std::vector<std::string> GlassRowVerdicts(const GlassGridForm& grid, const ComplianceInputs& in);

// The same verdicts as the grid reads them: a row is judged when first asked, so that an event
// judges the screenful the grid paints, not every row of a list of thousands. Reads the grid it
// was made from (which must outlive it); made again whenever the grid's rows change.
class GlassVerdicts {
  public:
    GlassVerdicts() = default;
    GlassVerdicts(const GlassGridForm& grid, const ComplianceInputs& in);

    size_t size() const { return size_; }
    const std::string& At(size_t line) const;  // "" past the end
    // Some row's verdict is `text`; rows are judged until one is found.
    bool Any(std::string_view text) const;

  private:
    enum class Rule : uint8_t { None, Refused, Judged };
    const GlassGridForm* grid_ = nullptr;
    std::shared_ptr<const RulePack> pack_;  // a copy: the verdicts outlive a reading of the packs
    ProductKind kind_{};
    Rule rule_ = Rule::None;
    size_t size_ = 0;
    mutable std::vector<uint8_t> judged_;  // 0 not yet, else 1 + the index of its text
};

// The band targets of the product, with the U limit of the pack in force for its kind.
BandTargets ProductBandTargets(const ComplianceInputs& in);

// The window's caption beside the rating: "England, Approved Document L 2021: pass (U <= 1.4
// W/m2K)", "... no rule in force", "England: not judged: rules/england-2022.rules:12: ...",
// "...: not judged: the glass has no g value".
std::string ComplianceCaption(const ComplianceInputs& in);
// The same for a verdict already reached with `in`.
std::string ComplianceCaption(const ComplianceInputs& in, const ComplianceVerdict& verdict);

// The report's rows: "Rule:Approved Document L 2021 (England)" and "Window:U at most 1.4 W/m²K
// or band B or better=Pass"; none without a rule; for a refused rule, or a product without a
// rating, "Window:=Not judged" and the reason under it.
std::vector<std::string> ComplianceReportRows(const ComplianceVerdict& verdict);

}  // namespace daz
