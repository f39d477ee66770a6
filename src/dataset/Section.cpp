#include "dataset/Section.h"

namespace daz {

namespace {
constexpr std::array<std::string_view, kSectionCount> kTags{
    "MemoGlassFull", "MemoSEL",    "MemoSystem", "Memo1",
    "Memo2",         "MemoSpacer", "MemoPanel",  "MemoVersion"};
constexpr std::array<std::string_view, kSectionCount> kTitles{
    "Glass Data", "SEL", "Systems", "Window Data", "Door Data", "Spacer Bar", "Panel", "Version"};
}  // namespace

std::string_view SectionTag(Section s) {
    return kTags[static_cast<size_t>(Index(s))];
}
std::string_view SectionTitle(Section s) {
    return kTitles[static_cast<size_t>(Index(s))];
}

std::optional<Section> SectionFromTag(std::string_view tag) {
    for (Section s : kAllSections) {
        if (SectionTag(s) == tag)
            return s;
    }
    return std::nullopt;
}

}  // namespace daz
