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

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> NearMissTagReason(std::string_view line) {
    if (line.rfind("</", 0) == 0)
        return std::nullopt;  // any line that starts "</" closes the section it is in
    const std::string_view trimmed = TrimSpaces(line);
    if (trimmed.size() < 3 || trimmed.front() != '<' || trimmed.back() != '>')
        return std::nullopt;
    std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
    bool spaces = trimmed.size() != line.size();
    if (!inner.empty() && inner.front() == '/')
        inner.remove_prefix(1);
    const std::string_view name = TrimSpaces(inner);
    spaces = spaces || name.size() != inner.size();
    for (Section s : kAllSections) {
        if (!EqualIgnoringCase(name, SectionTag(s)))
            continue;
        const bool wrongCase = name != SectionTag(s);
        if (!spaces && !wrongCase)
            return std::nullopt;  // exact
        return spaces && wrongCase ? "extra spaces, wrong case"
               : spaces            ? "extra spaces"
                                   : "wrong case";
    }
    return std::nullopt;
}

}  // namespace daz
