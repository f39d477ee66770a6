// The calculation report: one portrait page with a black title bar, the band chart (energy
// rating report) or the large U value (U value certificate), a column of calculation blocks that
// break the result into frame, glazing, spacer, panel and U value terms, a notes column with the
// user's texts and the scheme details, and a black footer.
//
// The page is device independent: positions are report units of a page 630 units wide, scaled by
// s = page width / 630; font heights are further scaled by a factor t that makes a reference
// sentence 481 units wide on every device. Every product of a coordinate and a factor is
// truncated toward zero, so the screen picture and a printed page share one layout.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/CalcState.h"
#include "output/Canvas.h"

namespace daz {

// The on-screen report picture: 630 wide, A4 proportion with integer division.
inline constexpr int kReportScreenWidth = 630;
inline constexpr int kReportScreenHeight = 630 * 297 / 210;  // 891

// One group of the notes column: a heading and the lines of its memo.
struct ReportNoteGroup {
    bool ticked = true;
    std::string heading;             // "Company", "Project", "Date" as shipped
    std::vector<std::string> lines;  // only the first five are used
};

// Everything the report reads besides the numbers of the calculation.
struct ReportRequest {
    explicit ReportRequest(const CalcState& calcState) : state(calcState) {}

    const CalcState& state;  // records, geometry, rating, flags, method, Ug and g texts

    bool uValueReport = false;  // the U value certificate instead of the energy rating report
    bool colour = false;        // "Print in colour": coloured chart bands

    // Current selection texts.
    std::string systemCaption;                // system list caption; its first field is shown
    std::array<std::string, 3> sectionTexts;  // captions of the three section lists
    std::string glassSupplier;                // supplier of the current glass
    std::string glassSpecification;           // specification of the current glass
    std::string spacerCaption;                // "bar,supplier,..." of the spacer list
    bool spacerEditShown = false;             // the free spacer entry replaces the list caption
    // The glass's test report with its expiry ("20240202-0001, expires 05/03/2027"): a row of
    // the glazing block, only where the report carries an expiry; "" for none.
    std::string glassReport;

    // Notes column, in order: company, project, date.
    std::array<ReportNoteGroup, 3> notes{
        {{true, "Company", {}}, {true, "Project", {}}, {true, "Date", {}}}};

    std::string frameSupplier;      // the system maker's company name ("Supplier:" of the frame)
    std::string manufacturer;       // the licensed manufacturer's name
    std::string schemeSystemCode;   // the system's code with the rating scheme
    std::string schemeLabelNumber;  // the label number of system and band; "" when none
    // Why the product has no rating ("" when it has one): the page then shows "Not available"
    // and this in place of every figure.
    std::string notRatedBecause;
    // The building regulation in force and the product's verdict, as rows of their block
    // ("Rule:name", "Window:limit=Pass"); none for no rule.
    std::vector<std::string> complianceRows;

    std::string programVersion = "20240202";
    std::string datasetBuild;  // third line of the dataset's version section
    std::string fingerprint;   // small print above the footer, "" for none
};

// One report block: row 0 is the heading ("#" breaks it into lines), the rest are content rows
// split into columns at their first ":" and first "=". The block's top is at report unit y,
// its left at x; t is the font factor and s the scale. The box is drawn with the canvas's
// current pen and brush; `boldResult` draws the column after "=" in bold. Returns the block's
// height in report units (the heading counts as a row, leaving an empty line before the next).
int DrawReportBlock(Canvas& canvas, const std::vector<std::string>& rows, double t, double s, int y,
                    bool boldResult, int x = 20);

// Draws the whole page on `canvas`, `width` x `height` device units.
void DrawReportPage(Canvas& canvas, const ReportRequest& request, int width, int height);

}  // namespace daz
