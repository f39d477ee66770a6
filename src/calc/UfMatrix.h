// The three Uf matrices of a window system: outer frame x 1 ("OF+BD"), outer frame x vent frame
// ("OF+VF+BD") and transom x vent frame ("B+TM+VF+BD"), "?" where a combination has no data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dataset/Dataset.h"

namespace daz {

struct UfMatrices {
    std::string systemName;
    std::vector<std::string> outerCodes;  // trimmed list entries up to the first empty one
    std::vector<std::string> ventCodes;
    std::vector<std::string> transomCodes;
    std::vector<std::string> fixedLight;                 // [outer]
    std::vector<std::vector<std::string>> openingLight;  // [outer][vent]
    std::vector<std::vector<std::string>> mullion;       // [transom][vent]
};

// The block whose header field 0 equals `systemName` (the first such block); `bead` is the bead
// caption. Empty matrices when there is no such system.
UfMatrices BuildUfMatrices(const Dataset& dataset, std::string_view systemName,
                           std::string_view bead);

}  // namespace daz
