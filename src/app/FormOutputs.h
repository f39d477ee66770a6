// What the main form keeps for its outputs beside the calculation: the rating label's state after
// every recalculation (the stationery print reads it) and the building-regulation rule packs of
// the rule folders (the verdicts read them).
#pragma once

#include <filesystem>
#include <vector>

#include "app/RuleBook.h"
#include "output/RatingLabel.h"

namespace daz {

class FormOutputs {
  public:
    explicit FormOutputs(std::vector<std::filesystem::path> ruleFolders)
        : ruleFolders_(std::move(ruleFolders)) {}

    const LabelState& labelState() const { return labelState_; }
    // The rule packs of the rule folders (the program's, then the user's), read on first use.
    const RulePackSet& rulePacks() const { return rules_.Get(ruleFolders_); }

    // After every recalculation: what the rating label shows now.
    void KeepLabel(LabelState state) { labelState_ = std::move(state); }

  private:
    std::vector<std::filesystem::path> ruleFolders_;
    LabelState labelState_;
    // Read once and kept: the packs do not change while the program runs.
    mutable RuleBook rules_;
};

}  // namespace daz
