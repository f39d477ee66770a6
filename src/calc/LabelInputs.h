// What a calculation hands to the rating label and the report: header texts, the glazing texts
// and the four numbers, single precision as the label stores them.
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
    float rating = 999;      // 999: not computed
    float uValue = 0;        // W/m²K
    float gWindow = -99;     // -99: not applicable
    float airLeakage = -99;  // -99: not applicable
};

}  // namespace daz
