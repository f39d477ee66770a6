// What a calculation hands to the rating label and the report: header texts, the glazing texts
// and the four numbers, in the precision the calculation gives them, so that every document
// writes the same figure.
#pragma once

#include <string>

namespace daz {

struct LabelInputs {
    std::string header1;  // outer frame section
    std::string header2;  // vent frame (threshold, interlock, head) section
    std::string header3;  // transom (sash, jamb) section
    std::string header4;  // stored only, never drawn
    std::string glassU;
    std::string glassG;
    std::string glassPsi;
    double rating = 999;      // 999: not computed
    double uValue = 0;        // W/m²K
    double gWindow = -99;     // -99: not applicable
    double airLeakage = -99;  // -99: not applicable
};

}  // namespace daz
