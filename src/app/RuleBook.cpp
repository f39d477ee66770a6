#include "app/RuleBook.h"

namespace daz {

const RulePackSet& RuleBook::Get(const std::vector<std::filesystem::path>& folders) {
    if (!set_)
        set_ = LoadRulePacks(folders);
    return *set_;
}

}  // namespace daz
