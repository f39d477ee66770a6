// The state of one product's calculation: ten frame records, the window geometry record and the
// results and flags that the labels, the report and the glass grid read. Units: lengths mm,
// areas mm² in the records, U W/m²K, psi W/mK.
//
// Some inputs and results are kept as the texts the window shows (Ug, g, air leakage, gasket,
// U, frame fraction): the rating reads them back from those texts, and the rounding that the
// four-decimal frame fraction brings is part of the published result.
#pragma once

#include <array>
#include <string>

#include "calc/ProductType.h"

namespace daz {

// One frame section of the product being rated.
struct FrameRecord {
    std::string name;
    double uf = 0;              // W/m²K
    double psi = 0;             // glazing-edge psi in force, W/mK (the same in all ten records)
    double widthMm = 0;         // sight width
    double areaMm2 = 0;         // frame area at the reference size
    double lengthMm = 0;        // glazing-edge length at the reference size
    double areaAtSizeMm2 = 0;   // scratch of the oversize U value
    double lengthAtSizeMm = 0;  // scratch: total edge length at the oversize (record 0 only)
};

inline constexpr int kFrameRecordCount = 10;
using FrameRecords = std::array<FrameRecord, kFrameRecordCount>;

// The window geometry record: reference size and the fractions and densities of the totals.
struct WindowGeometry {
    double refWidthMm = 0;
    double refHeightMm = 0;
    double meanUf = 0;
    double frameFraction = 0;
    double glassFraction = 0;
    double ventUf = 0;           // Uf of record 1, for the EN 14351-1 window
    double frameFractionEN = 0;  // of the single-light EN 14351-1 window
    double edgeDensityEN = 0;    // m/m²
    double edgeDensity = 0;      // glazing-edge length per window area (glass share), m/m²
    double panelAreaFraction = 0;
    double panelEdgeDensity = 0;  // m/m²
    double panelU = 0;            // door panel U, W/m²K
    double panelPsi = 0;          // door panel edge psi, W/mK
    float panelShare = 0;         // 0 glazed .. 1 full panel (single precision, as published)
    float panelEdgeShare = 0;
    std::string panelDescription;  // "thickness code" of the chosen door panel
    std::string productType;       // type name, marker removed
};

enum class Infill { Glazed = 0, HalfGlazed = 1, FullPanel = 2 };

// Which U value the grid and the report show; the rating always uses BR443.
enum class UMethod { BR443, EN14351, DocL };

inline constexpr double kNotAvailable = 999;  // a rating that cannot be given

struct CalcState {
    ProductType type = ProductType::Casement;
    FrameRecords records;
    WindowGeometry geometry;

    double glassAreaMm2 = 0;           // window area - frame area
    double frameHeatLossWithEdge = 0;  // W/K
    double frameHeatLoss = 0;          // W/K
    double windowAreaMm2 = 0;
    double storedRating = kNotAvailable;
    int solarGain = 1;  // 0 for "Hinge Door Single": no solar term, door band scale
    bool performanceDetermined = false;
    bool doorStyleCalc = false;
    bool doorsetRating = false;
    bool verticalSliderMode = false;

    // Panel choice: shown only where the type offers door panels.
    bool panelChoiceShown = false;
    Infill infill = Infill::FullPanel;

    UMethod method = UMethod::DocL;

    // Input texts, as the current-glass and system boxes hold them.
    std::string glassUgText = "1.163";  // Ug of the current glass
    std::string glassGText = "0.74";    // g of the current glass
    std::string airLeakageText;         // air leakage of the system at 50 Pa
    std::string gasketWidthText = "5";  // gasket width mm: "0" with low profile gaskets

    // Result texts written by the totals.
    std::string uBr443Text;         // U (BR443), 15 significant digits, or "-1"
    std::string frameFractionText;  // frame fraction, "0.0000"
    std::string meanUfText;         // mean Uf, "0.0000"
    std::string edgeDensityText;    // edge density, "0.0000"
    std::string refWidthText;       // reference width, "0"
    std::string refHeightText;      // reference height, "0"
};

}  // namespace daz
