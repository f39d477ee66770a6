// What the main form keeps for its outputs beside the calculation: the rating label's state after
// every recalculation (the stationery print reads it) and the building-regulation rule packs of
// the program folder (the verdicts read them).
#pragma once

#include <filesystem>

#include "app/RuleBook.h"
#include "output/RatingLabel.h"

namespace daz {

class FormOutputs {
  public:
    explicit FormOutputs(std::filesystem::path programFolder)
        : programFolder_(std::move(programFolder)) {}

    const LabelState& labelState() const { return labelState_; }
    // The rule packs of the program folder, read on first use.
    const RulePackSet& rulePacks() const { return rules_.Get(programFolder_); }

    // After every recalculation: what the rating label shows now.
    void KeepLabel(LabelState state) { labelState_ = std::move(state); }

  private:
    std::filesystem::path programFolder_;
    LabelState labelState_;
    // Read once and kept: the packs ship with the program and do not change while it runs.
    mutable RuleBook rules_;
};

}  // namespace daz
