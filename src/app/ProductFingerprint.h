// The calculation fingerprint of the current product: a short code over everything its figures
// are computed from (the choices, the frame data and section lines they found, the glass,
// spacer, panel and system figures, the dataset's build and the program's version), printed on
// the labels and the report, so that two people comparing figures can tell at once whether they
// rated the same thing with the same data.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/ProductView.h"

namespace daz {

// Texts as read from the dataset, or figures in FingerprintNumber's fixed text: no number goes
// through the locale.
struct FingerprintInputs {
    std::string programVersion;
    std::string datasetName;   // line 2 of the dataset's version section
    std::string datasetBuild;  // line 3
    std::string type;          // without its "*"
    std::string system;        // system name, field 0 of its header line
    std::string airLeakage;    // field 1 of the system's header line, as the rating reads it
    std::array<std::string, 4> sections;
    // The frame data found for the sections: the four combination lines of a window, or each
    // door section row's "Uf,width" texts; none for a vertical slider (the program's figures).
    std::vector<std::string> frameLines;
    // Each frame record that enters the totals (a frame area or an edge length): "record n: Uf,
    // psi, sight width", also after a developer's edit of the frame records.
    std::vector<std::string> frameRecords;
    std::string glassSpecification;
    std::string glassSupplier;
    std::string glassUg;  // the current-glass texts the calculation reads
    std::string glassG;
    std::string spacer;     // spacer bar name
    std::string spacerPsi;  // the glazing-edge psi in force with that bar and glass
    std::string infill;     // "glazed", "half", "panel"; "" where the type has no panel choice
    std::string panel;      // the door panel's description where a panel is fitted, else ""
    std::string panelU;     // and its U and edge psi, "" without a panel
    std::string panelPsi;
    std::string method;  // "br443", "en14351", "docl"
    bool lowProfileGaskets = false;
    bool withFoam = false;
};

FingerprintInputs FingerprintInputsOf(const ProductView& product);

// The frame data the current sections found, from the path the calculation took: a door's
// section rows, a window's combination lines. Data left from another path is not read.
std::vector<std::string> FrameLinesOf(const CalcState& s, const ProductModel& m);
// The records the totals read: those with a frame area or an edge length. Only figures read
// from the data (or typed in), never a derived area, so the text is the same on every platform.
std::vector<std::string> FrameRecordsOf(const CalcState& s);

// 10 characters of A-Z and 2-7.
std::string FingerprintCode(const FingerprintInputs& inputs);

inline std::string ProductFingerprint(const ProductView& product) {
    return FingerprintCode(FingerprintInputsOf(product));
}

// The code as printed on the labels and the report.
inline std::string FingerprintCaption(const std::string& code) {
    return "Calc. fingerprint " + code;
}

}  // namespace daz
