// Which systems, types and sections are offered. Marked names (a leading character that is not
// a letter or digit) are beta, internal or legacy entries, hidden unless the user asks for them
// or the user sections text unlocks them.
#pragma once

#include <string>
#include <string_view>

namespace daz {

struct Visibility {
    bool showAllData = false;  // every marked entry offered (show-all)
    bool showLegacy = false;   // "~" entries offered ("Legacy Systems")
    std::string userSections;  // text of the user sections file
};

// System form, also used for types: "Corvex" systems are unlocked by "DAL61".
bool SystemOffered(std::string_view name, const Visibility& v);
bool SectionOffered(std::string_view name, const Visibility& v);

}  // namespace daz
