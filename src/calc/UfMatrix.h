// The three Uf matrices of a window system: outer frame x 1 ("OF+BD"), outer frame x vent frame
// ("OF+VF+BD") and transom x vent frame ("B+TM+VF+BD"), "?" where a combination has no data.
#pragma once

#include <functional>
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

// The comma fields of a code line (a system block's section list line), trimmed, up to the first
// empty one.
std::vector<std::string> SectionCodes(std::string_view line);

// The block whose header field 0 equals `systemName` (the first such block); `bead` is the bead
// caption. Empty matrices when there is no such system. `columnDone` runs after each matrix
// column is filled (the progress bar of the rebuild), `ColumnCount` times in all.
UfMatrices BuildUfMatrices(const Dataset& dataset, std::string_view systemName,
                           std::string_view bead, const std::function<void()>& columnDone = {});

// The columns the rebuild fills: one of the fixed-light matrix and the vent columns of the other
// two.
inline size_t ColumnCount(const UfMatrices& m) {
    return 1 + 2 * m.ventCodes.size();
}

}  // namespace daz
