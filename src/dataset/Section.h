// The eight sections of the dataset file, in file order. The numbering is the save order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace daz {

enum class Section {
    GlassFull = 0,   // glass records
    Sel = 1,         // simplified energy label values per system
    System = 2,      // system blocks of five lines
    WindowData = 3,  // frame Uf and sight width per window frame combination
    DoorData = 4,    // frame Uf and sight widths per door frame combination
    Spacer = 5,      // spacer bar records
    Panel = 6,       // door panel records
    Version = 7,     // version block
};

inline constexpr int kSectionCount = 8;

inline constexpr std::array<Section, kSectionCount> kAllSections{
    Section::GlassFull, Section::Sel,    Section::System, Section::WindowData,
    Section::DoorData,  Section::Spacer, Section::Panel,  Section::Version};

// Tag name in the file ("MemoGlassFull", ...).
std::string_view SectionTag(Section s);
// Title of the section's editor tab ("Glass Data", ...), used in messages.
std::string_view SectionTitle(Section s);
// The section whose tag is exactly `tag`.
std::optional<Section> SectionFromTag(std::string_view tag);

// Why `line` looks like a section tag ("<Tag>" or "</Tag>") but is not an exact one: "extra
// spaces", "wrong case" or both; nullopt for an exact tag and for any other line.
std::optional<std::string> NearMissTagReason(std::string_view line);

inline constexpr int Index(Section s) {
    return static_cast<int>(s);
}

}  // namespace daz
