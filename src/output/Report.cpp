#include "output/Report.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "calc/ProductType.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "output/BandChart.h"
#include "output/CanvasDefaults.h"
#include "output/FigureTexts.h"
#include "output/TextFit.h"
#include "output/Truncate.h"

namespace daz {

namespace {

// Byte length of the first `count` characters of UTF-8 text.
size_t Utf8Bytes(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t chars = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == count)
                break;
            ++chars;
        }
    }
    return i;
}

std::string FirstChars(std::string_view text, size_t count) {
    return std::string(text.substr(0, Utf8Bytes(text, count)));
}

// Report units: the top of the first calculation block, and where the footer texts may run.
constexpr int kFirstBlockY = 370;
constexpr int kFooterTextLeft = 140;
constexpr int kFooterTextRight = 610;

// The columns of one content row of a block.
struct RowColumns {
    std::string col1, col2, col3;
};

RowColumns SplitRow(std::string_view row) {
    RowColumns c;
    const size_t colon = row.find(':');
    if (colon == std::string_view::npos) {
        c.col1 = std::string(row);
    } else {
        c.col1 = std::string(row.substr(0, colon + 1));
        c.col2 = FirstChars(row.substr(colon + 1), 100);
        if (c.col1 == ":")
            c.col1.clear();
    }
    // The "=" of the first column that has one starts the result column.
    for (std::string* col : {&c.col1, &c.col2}) {
        const size_t eq = col->find('=');
        if (eq != std::string::npos) {
            c.col3 = FirstChars(std::string_view(*col).substr(eq + 1), 100);
            col->resize(eq);
            break;
        }
    }
    return c;
}

// Comma field n of a caption in the spacer list's "bar,supplier,..." form: "" when the caption
// has no comma at all; the last field runs to the end of the text.
std::string SpacerField(std::string_view caption, int n) {
    const size_t first = caption.find(',');
    if (first == std::string_view::npos)
        return {};
    if (n == 0)
        return std::string(caption.substr(0, first));
    const size_t second = caption.find(',', first + 1);
    return std::string(caption.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

std::string BeforeFirstComma(std::string_view text) {
    return std::string(text.substr(0, text.find(',')));
}

// The method row of the U value block, by product type and method: one row (perhaps an empty
// one, which still takes a line), or none for a type the table does not know.
std::vector<std::string> UValueMethodRow(ProductType type, UMethod method, const std::string& uBR,
                                         const std::string& uEN, const std::string& uDocL) {
    const std::string unit = " W/m²K";
    std::string docLSize, brSize;
    switch (type) {
        case ProductType::Casement:
        case ProductType::TiltTurn:
        case ProductType::TopSwing:
        case ProductType::VerticalSlider:
            if (method == UMethod::EN14351)
                return {"Calculation to BS EN 14351-1 1.23mx1.48m=" + uEN + unit};
            docLSize = "1.23m(±25%)x1.48m(-25%)";
            brSize = "1.23mx1.48m";
            break;
        case ProductType::HingeDoorSingle:
            docLSize = "1.23m(±25%)x2.18m(±25%)";
            brSize = "1.23mx2.18m";
            break;
        case ProductType::HingeDoorDouble:
        case ProductType::Patio:
            docLSize = "2.00m(±25%)x2.18m(±25%)";
            brSize = "2.00mx2.18m";
            break;
        case ProductType::BiFold:
            docLSize = "2.00m(±25%)x2.18m(±25%)";
            brSize = "2.50mx2.18m";
            break;
        case ProductType::Other:
            return {};
    }
    switch (method) {
        case UMethod::EN14351:
            return {""};  // doors have no EN 14351-1 window value
        case UMethod::DocL:
            return {"Calculation to Document L 2021 " + docLSize + "=" + uDocL + unit};
        case UMethod::BR443:
            break;
    }
    return {"Calculation to BR443/GGF2.3 " + brSize + "=" + uBR + unit};
}

// The Uf beside a section list's caption: the Uf of the frame record the list fills, or a dash
// where that record has no Uf or covers no frame area (a door's sections come from its
// combination's data, and a list may fill a record the door's layout does not use), so that no
// zero reads as a figure.
std::string SectionUfText(const FrameRecord& record) {
    if (!(record.uf > 0) || !(record.areaMm2 > 0))
        return "\u2014";
    return FormatFloat(record.uf, "0.000");
}

// The notes column's entries: "##"-marked headings and their lines.
std::vector<std::string> NoteEntries(const ReportRequest& request) {
    std::vector<std::string> list;
    for (size_t g = 0; g < request.notes.size(); ++g) {
        const ReportNoteGroup& group = request.notes[g];
        if (!group.ticked)
            continue;
        list.push_back("##" + group.heading);
        for (size_t i = 0; i < group.lines.size() && i < 5; ++i) {
            // The company and project groups stop once the list holds ten entries; the date
            // group always gets its lines.
            if (g < 2 && list.size() > 9)
                continue;
            list.push_back(group.lines[i]);
        }
    }
    list.push_back("##BFRC System");
    list.push_back(request.schemeSystemCode);
    list.push_back("##BFRC Manufacturer");
    list.push_back(request.manufacturer);
    list.push_back("##BFRC Simplified Energy Licence");
    list.push_back(request.schemeLabelNumber.empty() ? "" : "SEL " + request.schemeLabelNumber);
    return list;
}

}  // namespace

int DrawReportBlock(Canvas& canvas, const std::vector<std::string>& rows, double t, double s, int y,
                    bool boldResult, int x) {
    const auto at = [s](double units) { return TruncateToInt(units * s); };
    const auto setFont = [&canvas, s, t](int units, bool bold) {
        Font f = canvas.CurrentFont();
        f.height = TruncateToInt(units * s * t);
        f.bold = bold;
        canvas.SetFont(f);
    };
    const int rowCount = static_cast<int>(rows.size());

    setFont(14, canvas.CurrentFont().bold);
    const int lineHeight = canvas.TextHeight("A");

    canvas.Rectangle(
        {at(x - 4), at(y - 4), at(x + 580), TruncateToInt(s * y + (rowCount - 0.5) * lineHeight)});

    if (!rows.empty()) {
        setFont(18, true);
        const int headingLine = canvas.TextHeight("A");
        const std::string heading = rows[0] + "#";
        int top = at(y);
        size_t start = 0;
        for (size_t hash = heading.find('#'); hash != std::string::npos;
             hash = heading.find('#', start)) {
            const std::string_view part = std::string_view(heading).substr(start, hash - start);
            if (!part.empty())
                canvas.TextOut(at(x), top, part);
            top += headingLine;
            start = hash + 1;
        }
    }

    setFont(14, false);
    for (int i = 1; i < rowCount; ++i) {
        const int rowTop = TruncateToInt(s * y + (i - 1) * lineHeight);
        const RowColumns c = SplitRow(rows[static_cast<size_t>(i)]);
        setFont(14, false);
        if (!c.col1.empty())
            canvas.TextOut(at(x + 120), rowTop, c.col1);
        if (!c.col2.empty())
            canvas.TextOut(at(x + 240), rowTop, c.col2);
        setFont(14, boldResult);
        if (!c.col3.empty())
            canvas.TextOut(at(x + 465), rowTop, c.col3);
    }

    return TruncateToInt(rowCount * lineHeight / (s > 0 ? s : 1.0));
}

void DrawReportPage(Canvas& canvas, const ReportRequest& request, int width, int height) {
    const CalcState& state = request.state;
    const WindowGeometry& geo = state.geometry;

    const double s = width * (1.0 / 630);
    double t = 1;
    const auto at = [&s](double units) { return TruncateToInt(units * s); };
    const auto setFont = [&canvas, &s, &t](int units, bool bold) {
        Font f = canvas.CurrentFont();
        f.height = TruncateToInt(units * s * t);
        f.bold = bold;
        canvas.SetFont(f);
    };
    const auto setFontColour = [&canvas](Rgb colour) {
        Font f = canvas.CurrentFont();
        f.colour = colour;
        canvas.SetFont(f);
    };

    // Report mode and the values shown, formatted once.
    const std::string kind = state.doorsetRating ? "DSER" : "DAZ";
    const std::string product = state.doorsetRating ? "Doorset" : "Window";
    const bool complete = state.performanceDetermined;
    const bool rated =
        state.storedRating != kNotAvailable && complete && request.notRatedBecause.empty();
    const std::string ratingText = rated ? RatingText(state.storedRating) : "";

    const double psi = state.records[0].psi;
    const double glassU = ReadNumber(state.glassUgText, -1);
    const double glassG = ReadNumber(state.glassGText, -1);
    const std::string frameTerm = FormatFloat(geo.meanUf * geo.frameFraction, "0.000");
    const std::string ugText = FormatFloat(glassU, "0.00##");
    const std::string glassTerm = FormatFloat(glassU * geo.glassFraction, "0.000");
    const std::string edgeTerm = FormatFloat(psi * geo.edgeDensity, "0.000");
    const std::string panelTerm = FormatFloat(
        geo.panelU * geo.panelAreaFraction + geo.panelPsi * geo.panelEdgeDensity, "0.000");
    const double uBR443 = UValueBR443(state, glassU, psi);

    const bool panelChoice = state.panelChoiceShown;
    const bool fullPanel = panelChoice && state.infill == Infill::FullPanel;
    const bool hasPanel = panelChoice && state.infill != Infill::Glazed;

    Font arial = canvas.CurrentFont();
    arial.family = "Arial";
    canvas.SetFont(arial);

    // Font factor: the reference sentence is 481 report units wide on every device.
    setFont(14, true);
    const int referenceWidth = canvas.TextWidth(
        "DAZ U Value of window calculated using the methods and conventions set "
        "out in BR443");
    if (referenceWidth > 0)
        t = width * 481.0 / (referenceWidth * 630.0);

    canvas.SetBrush({kWhite, true});
    canvas.SetPen({kBlack, 1});
    canvas.Rectangle({0, 0, width, height});

    // Title bar.
    canvas.SetBrush({kBlack, true});
    canvas.SetPen({kBlack, 1});
    setFontColour(kWhite);
    setFont(26, true);
    const std::string title1 = request.uValueReport ? "U Value: " : kind + ": " + product + " ";
    const std::string title2 =
        request.uValueReport ? "Certificate" : "Energy Performance Certificate";
    const std::string subtitle =
        request.uValueReport
            ? product + " U Value - In accordance with Approved Document L"
            : kind + " " + product + " Energy Rating - In accordance with Approved Document L";
    canvas.Rectangle({at(15), at(15), at(615), at(70)});
    canvas.TextOut(at(20), at(20), title1);
    // Measured in the bold font it is drawn in, so that its trailing space shows before title2.
    const int title1Width = canvas.TextWidth(title1);
    setFont(26, false);
    canvas.TextOut(TruncateToInt(20 * s + title1Width), at(20), title2);
    const int h26 = canvas.TextHeight("A");
    setFont(19, false);
    canvas.TextOut(at(20), TruncateToInt(20 * s + h26), subtitle);

    // Footer: three white lines in the black box along the lower edge. The version text comes
    // from the dataset, so the lines may not fit the designed font at every size; they shrink
    // until they do, and are clipped to the box whatever happens.
    setFont(12, false);
    const RectI footerBox{at(15), TruncateToInt(height - 60 * s), at(615),
                          TruncateToInt(height - 15 * s)};
    canvas.Rectangle(footerBox);
    canvas.SetBrush({kBlack, false});  // a solid brush would paint the box over the other lines
    const double footerTop = height - 55 * s;
    const std::vector<std::string> footerLines{
        "Calculated in accordance with UK Building Regulations Document L and BR443",
        "BS EN ISO 10077-2. Thermal performance of windows, doors and shutters.",
        "Calculation of thermal transmittance. Part 2. Numerical method for frames     "
        "Version:" +
            request.programVersion + " (Build " + request.datasetBuild + ")"};
    // Down to half the designed height at most.
    ShrinkFontToFit(canvas, footerLines, at(kFooterTextRight) - at(kFooterTextLeft),
                    canvas.CurrentFont().height / 2, footerBox.bottom - TruncateToInt(footerTop));
    const int h12 = canvas.TextHeight("A");
    for (size_t i = 0; i < footerLines.size(); ++i) {
        canvas.TextRect(footerBox, at(kFooterTextLeft),
                        TruncateToInt(footerTop + static_cast<double>(i) * h12), footerLines[i]);
    }
    // The calculation fingerprint, right-aligned just above the footer box.
    if (!request.fingerprint.empty()) {
        setFont(11, false);
        setFontColour(kBlack);
        canvas.TextOut(at(612) - canvas.TextWidth(request.fingerprint),
                       footerBox.top - canvas.TextHeight(request.fingerprint) - at(2),
                       request.fingerprint);
    }

    // Calculation blocks.
    canvas.SetBrush({kWhite, true});
    canvas.SetPen({kBlack, 1});
    setFontColour(kBlack);
    int y = kFirstBlockY;
    const std::string formula = state.solarGain == 1
                                    ? "196.74((1-f)xgglass) - 68.5 x (U + (0.0165 xAL))="
                                    : " - 68.5 x (U + (0.0165 xAL))=";
    if (rated) {
        y += DrawReportBlock(
            canvas,
            {kind + ":", product + " Energy Rating:", formula + ratingText + " kWh/m²/Year"}, t, s,
            y, true);
    } else {
        y += DrawReportBlock(canvas,
                             {kind + ":", product + " Energy Rating:Not available",
                              "Not rated because:" + request.notRatedBecause},
                             t, s, y, true);
    }
    canvas.SetPen({kWhite, 1});

    const std::string uBRText = UValueText(uBR443);
    const std::string uENText = UValueText(UValueEN14351(state, glassU, psi));
    const std::string uDocLText = UValueText(UValueDocL(state, glassU, psi));

    if (rated) {
        const std::string uSum = FormatFloat(uBR443, "0.000") + " W/m²K";
        std::string sumRow = "U " + product + ":" + frameTerm;
        if (!panelChoice || state.infill == Infill::Glazed)
            sumRow += "+" + glassTerm + "+" + edgeTerm + "=" + uSum;
        else if (state.infill == Infill::HalfGlazed)
            sumRow += "+" + glassTerm + "+" + edgeTerm + "+" + panelTerm + "=" + uSum;
        else
            sumRow += "+" + panelTerm + "=" + uSum;
        y += DrawReportBlock(
            canvas,
            {"Thermal#Transmittance:",
             kind + " U Value of " + product +
                 " calculated using the methods and conventions set out in BR443",
             "Whole " + product + " U Value with frame, glazing and glass spacer bar combined.",
             "Standard " + product + " configuration set out in BR443/GGF 2.3", sumRow},
            t, s, y, false);

        const SectionCaptions captions = SectionListCaptions(state.type);
        const auto section = [&](int i) {
            return request.sectionTexts[static_cast<size_t>(i)] + "  (" +
                   SectionUfText(state.records[static_cast<size_t>(i)]) + ")";
        };
        y += DrawReportBlock(
            canvas,
            {"Frame:", "Supplier:" + request.frameSupplier,
             "System:" + BeforeFirstComma(request.systemCaption),
             std::string(captions.first) + section(0), std::string(captions.second) + section(1),
             std::string(captions.third) + section(2),
             "Heat Transfer:Uf " + FormatFloat(geo.meanUf, "0.000") + " W/m²K  x (" +
                 FormatFloat(geo.frameFraction * 100, "0.0") + "% Frame)=" + frameTerm + " W/m²K"},
            t, s, y, false);

        if (!fullPanel) {
            const std::string supplier = request.glassSupplier == "Crystal Units"
                                             ? "Crystal Units - CUIN Suspended Film Technology"
                                             : request.glassSupplier;
            std::vector<std::string> glazing{"Glazing:", "Supplier:" + supplier,
                                             "Specification:" + request.glassSpecification};
            if (!request.glassReport.empty())
                glazing.push_back("Test Report:" + request.glassReport);
            glazing.push_back("Centre Pane, g Value:" + ugText + " W/m²K, " +
                              FormatFloat(glassG, "0.00##"));
            glazing.push_back("Heat Transfer:CP " + ugText + " W/m²K x (" +
                              FormatFloat(geo.glassFraction * 100, "0.0") +
                              "% Glass)=" + glassTerm + " W/m²K");
            y += DrawReportBlock(canvas, glazing, t, s, y, false);
            const std::string spacer = request.spacerEditShown
                                           ? "Thermobar+Ferrotech,CUIN Thermoseal+Rolltech,"
                                           : request.spacerCaption;
            y += DrawReportBlock(
                canvas,
                {"Spacer:", "Supplier:" + SpacerField(spacer, 1),
                 "Spacer Bar:" + SpacerField(spacer, 0),
                 "Heat Transfer:Psi " + FormatFloat(psi, "0.000") + " W/mK x (" +
                     FormatFloat(geo.edgeDensity, "0.000") + "m/m²)=" + edgeTerm + " W/m²K"},
                t, s, y, false);
        }

        if (hasPanel) {
            y += DrawReportBlock(
                canvas,
                {"Panel:", "Specification:Tarvo " + geo.panelDescription,
                 "Heat Transfer:Up " + FormatFloat(geo.panelU, "0.000") + " W/m²K x (" +
                     FormatFloat(geo.panelAreaFraction * 100, "0.0") + "% Panel) +",
                 ":Psi " + FormatFloat(geo.panelPsi, "0.000") + " W/mK x (" +
                     FormatFloat(geo.panelEdgeDensity, "0.000") + "m/m²) =" + panelTerm + " W/m²K"},
                t, s, y, false);
        }

        canvas.SetPen({kBlack, 1});
        std::vector<std::string> uRows{"U Value:", product + " U Value:"};
        for (std::string& row : UValueMethodRow(ProductTypeFromName(geo.productType), state.method,
                                                uBRText, uENText, uDocLText))
            uRows.push_back(std::move(row));
        y += DrawReportBlock(canvas, uRows, t, s, y, true);
    }
    if (!request.complianceRows.empty()) {
        std::vector<std::string> rows{"Regulations:"};
        rows.insert(rows.end(), request.complianceRows.begin(), request.complianceRows.end());
        y += DrawReportBlock(canvas, rows, t, s, y, true);
    }

    if (!request.uValueReport) {
        DrawBandChart(canvas, 80, 5, 50, state.storedRating, s, request.colour, state.solarGain);
    } else if (rated) {
        const auto centred = [&](int yUnits, std::string_view text) {
            canvas.TextOut(at(200) - canvas.TextWidth(text) / 2, at(yUnits), text);
        };
        setFont(30, true);
        centred(170, "U Value");
        setFont(50, true);
        const std::string& u = state.method == UMethod::EN14351 ? uENText
                               : state.method == UMethod::DocL  ? uDocLText
                                                                : uBRText;
        centred(200, u + " W/m²K");
    } else {
        // No U value to show: said in words where it would be.
        setFont(30, true);
        const std::string_view text = "U Value: Not available";
        canvas.TextOut(at(200) - canvas.TextWidth(text) / 2, at(185), text);
    }

    // Notes column: black Arial, whatever the band chart left on the canvas (its marker text is
    // white, which would hide the notes of a product rated G), and a black pen for the rules.
    UseBlackArialOnWhite(canvas, true);
    const std::vector<std::string> entries = NoteEntries(request);
    canvas.StretchDraw(
        {at(30), TruncateToInt(height - 100 * s), at(130), TruncateToInt(height - 15 * s)},
        Picture::ReportLogo);
    // The notes stay in their column, between the title bar and the first block: long lines are
    // cut at the column's edge and lines past the first block's top are left out, rather than
    // covering the rating or leaving the page.
    const RectI notesBox{at(400), at(70), at(615), at(kFirstBlockY - 4)};
    const auto rule = [&](int yUnits) {
        if (at(yUnits) < notesBox.bottom)
            canvas.Line({at(400), at(yUnits)}, {at(600), at(yUnits)});
    };
    // Only whole lines: a note that would reach into the block is left out, not cut in half.
    const auto note = [&](int xUnits, int yUnits, std::string_view text) {
        if (at(yUnits) + canvas.TextHeight(text) <= notesBox.bottom)
            canvas.TextRect(notesBox, at(xUnits), at(yUnits), text);
    };
    canvas.SetBrush({kWhite, false});  // a solid brush would paint the column over each note
    int f = -66;
    int linesSinceHeading = 1000;
    for (const std::string& entry : entries) {
        if (entry.find("##") != std::string::npos) {
            f += 24;
            if (linesSinceHeading == 0)
                f += 18;
            linesSinceHeading = 0;
            setFont(11, true);
            note(400, f + 122, std::string_view(entry).substr(Utf8Bytes(entry, 2)));
            rule(f + 120);
            setFont(20, true);
        } else {
            ++linesSinceHeading;
            setFont(18, true);
            f += 16;
            if (!entry.empty())
                note(420, f + 122, entry);
        }
    }
    if (!entries.empty())
        rule(f + 146);
}

}  // namespace daz
