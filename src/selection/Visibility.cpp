#include "selection/Visibility.h"

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

namespace {
bool CommonRules(std::string_view name, const Visibility& v) {
    if (v.showAllData)
        return true;
    if (v.showLegacy && !name.empty() && name.front() == '~')
        return true;
    return !HasMarker(name);
}
}  // namespace

bool SystemOffered(std::string_view name, const Visibility& v) {
    if (CommonRules(name, v))
        return true;
    if (Contains(name, "Corvex") && Contains(v.userSections, "DAL61"))
        return true;
    return Contains(v.userSections, StripMarker(name));
}

bool SectionOffered(std::string_view name, const Visibility& v) {
    return CommonRules(name, v) || Contains(v.userSections, StripMarker(name));
}

}  // namespace daz
