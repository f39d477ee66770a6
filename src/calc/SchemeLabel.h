// Scheme label (simplified energy label) lookups: the system name the scheme knows, and the
// label number of a system and band from the dataset's SEL section.
#pragma once

#include <string>
#include <string_view>

#include "dataset/Dataset.h"

namespace daz {

// The system list text cut to its first field, trimmed, upper-cased, and cut before any "(".
std::string SchemeSystemName(std::string_view systemListText);

// The number for band "A", "B" or "C" (whole text; "A+" has none) of the last SEL line keyed
// system + "+" + type caption, else of the last line keyed by the system alone; "" when none.
std::string SchemeLabelNumber(const Dataset& dataset, std::string_view systemName,
                              std::string_view typeCaption, std::string_view bandText);

}  // namespace daz
