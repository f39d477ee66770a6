// The building-regulation rule packs of the rule folders (the program's "rules", then the user's
// own), read once on first use and kept: the packs do not change while the program runs.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "calc/RulePack.h"

namespace daz {

class RuleBook {
  public:
    // The packs of `folders` (DataFolders::rules), read the first time.
    const RulePackSet& Get(const std::vector<std::filesystem::path>& folders);
    // Packs given directly (tests, a caller with its own folder): Get returns these.
    void Set(RulePackSet packs) { set_ = std::move(packs); }

  private:
    std::optional<RulePackSet> set_;
};

}  // namespace daz
