// Finding the window data lines of a frame combination. Keys are built from the chosen outer
// frame (C1), vent frame (C2), transom (C3) and bead codes, each possibly several "/"-separated
// alternatives; the generic bead "BEAD" is always tried after the chosen one. A line matches
// when it begins with a key (upper case); the last match wins.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dataset/Dataset.h"

namespace daz {

// Results for the four combinations: fixed light "OF+BD", opening light "OF+VF+BD", mullion
// between fixed and opening light "B+TM+VF+BD", mullion between two opening lights
// "B+VF+TM+VF+B". Empty texts where nothing matched.
struct SectionLookupResult {
    std::array<std::string, 4> lines;  // the matching lines, upper case
    std::array<std::string, 4> keys;   // the key that matched each
};

// The lookup over the dataset's window data (mode 0: all four results).
SectionLookupResult SectionLookup(const Dataset& dataset, std::string_view c1, std::string_view c2,
                                  std::string_view c3, std::string_view bead);

// The line of one combination (mode 1 to 4), "?" when nothing matched.
std::string SectionLookupLine(const Dataset& dataset, int mode, std::string_view c1,
                              std::string_view c2, std::string_view c3, std::string_view bead);

}  // namespace daz
