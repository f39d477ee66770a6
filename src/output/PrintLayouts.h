// Printed pages: the rating label on pre-printed A5 label stationery and the margin calibration
// sheet. Each routine draws on any canvas given the printable page size in device units;
// beginning and ending the print job is the caller's. (The printed report is DrawReportPage
// with the printable page size.)
//
// Sheet positions are millimetres on an A5 portrait sheet (148 x 210, origin top-left). The
// calibration sheet has a marker 30 mm inside each edge; the user measures where they landed
// and the label mapping uses those four margins to undo the printer's shift and shrinkage.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/Canvas.h"
#include "output/RatingLabel.h"

namespace daz {

// Measured distances in mm from the calibration markers to the paper edges; 30 on a perfect
// printer.
struct PrinterMargins {
    int top = 30;
    int bottom = 30;
    int left = 30;
    int right = 30;
};

// A margin as the label uses it: a measured distance must lie on the paper (0 to `paperMm`, 148
// across and 210 down); any other value, like a non-numeric entry, stands for the default 30.
int MarginOnPaper(int margin, int paperMm);

// Sheet millimetres to device units for the label, corrected by the margins: the sheet is scaled
// about its centre (74, 105) by k = designed / measured marker distance and shifted by the
// measured off-centre error c (whole mm, halved with truncation toward zero).
struct LabelMapping {
    double kx = 1, ky = 1;  // 88 / (148 - L - R), 150 / (210 - T - B)
    int cx = 0, cy = 0;     // 74 - trunc((L + 148 - R) / 2), 105 - trunc((T + 210 - B) / 2)
    double ox = 0, oy = 0;  // device offsets
    double sx = 0, sy = 0;  // device units per corrected mm (k times the page's units per mm)

    int X(double mm) const;
    int Y(double mm) const;
};

// Margins off the paper count as the default (MarginOnPaper).
LabelMapping MakeLabelMapping(const PrinterMargins& margins, int pageWidth, int pageHeight);

// Raises the font height from 2 by 1 until the height of `sample` is at least `deviceHeight`;
// returns the height chosen, which stays set on the canvas.
int FitFontHeight(Canvas& canvas, std::string_view sample, double deviceHeight);

// The label state the stationery print reads.
struct PrintedLabel {
    std::string labelText1;           // outer + vent frame sections
    std::string labelText2;           // transom section
    std::string labelText3;           // glazing line, "" without a valid rating or without glass
    double rating = 999;              // kWh/m²/year
    double uValue = 0;                // W/m²K
    double gWindow = 0;               // kFigureNotApplicable: not printed
    double airLeakage = 0;            // m³/h·m² at 50 Pa; kFigureNotApplicable: not printed
    int solarGain = 1;                // 1: window band thresholds; otherwise the door scale
    std::string manufacturerDetails;  // the details line printed under the values
    std::string fingerprint;          // small print under the details, "" for none
};

// What the rating label last drew, as the stationery print takes it.
PrintedLabel PrintedLabelFrom(const LabelState& state, int solarGain,
                              std::string manufacturerDetails);

// Whether the label has a rating to print. Without one the stationery would show a made-up band
// beside "999.0", so nothing is printed.
bool StationeryLabelAvailable(const PrintedLabel& label);

// Prints the variable parts of the rating label into the stationery's places. The marker goes on
// the row of the first letter of the product's own band (window or door scale, "A++" and "A+" on
// row A) and shows the whole band text; the rating, U, g and air leakage texts are the rating
// label's own (FigureTexts), so the printed label never disagrees with it. A g or air leakage of
// kFigureNotApplicable prints nothing on its line. Texts wider than the stationery's text box
// are made smaller. Returns false, with nothing drawn, when the label has no rating to print.
bool DrawStationeryLabel(Canvas& canvas, const PrintedLabel& label, const PrinterMargins& margins,
                         int pageWidth, int pageHeight);

// The margin calibration sheet, mapped without margin correction; texts in the canvas's current
// font height.
void DrawCalibrationSheet(Canvas& canvas, int pageWidth, int pageHeight);

// Paper sizes as a printer driver reports them, in tenths of a millimetre.
struct PaperSize {
    int width = 0;
    int height = 0;
};

// The driver's paper code for A5 (1480 x 2100; the last such entry wins), or nullopt when the
// two lists differ in length, are empty or hold no A5 entry.
std::optional<int> A5PaperCode(const std::vector<PaperSize>& sizes, const std::vector<int>& codes);

}  // namespace daz
