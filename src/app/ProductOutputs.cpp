#include "app/ProductOutputs.h"

#include "app/ProductCompliance.h"
#include "app/ProductFingerprint.h"
#include "calc/NotRated.h"
#include "calc/Rating.h"
#include "calc/SchemeLabel.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "output/FigureTexts.h"

namespace daz {

RatedProduct RatedProductOf(const MainForm& form) {
    return {form.calc, form.glass().specText(), form.glass().supplierText()};
}

std::string NotRatedBecause(const RatedProduct& product) {
    const CalcState& s = product.calc.State();
    if (TrimView(product.glassSpec).empty() && TrimView(product.glassSupplier).empty() &&
        TrimView(s.glassUgText).empty() && TrimView(s.glassGText).empty())
        return "no glass is chosen";
    return NotRatedReason(s);
}

std::string NotRatedBecause(const MainForm& form) {
    return NotRatedBecause(RatedProductOf(form));
}

bool ProductRated(const RatedProduct& product) {
    return NotRatedBecause(product).empty();
}

bool ProductRated(const MainForm& form) {
    return ProductRated(RatedProductOf(form));
}

std::string NotAvailableMessage(const MainForm& form) {
    const std::string why = NotRatedBecause(form);
    return why.empty() ? "Not available" : "Not available: the product is not rated because " + why;
}

std::string ProductBand(const RatedProduct& product) {
    const CalcState& s = product.calc.State();
    if (s.storedRating == kNotAvailable || !ProductRated(product))
        return {};
    return std::string(RatingBandText(s.storedRating, s.solarGain));
}

std::string ProductBand(const MainForm& form) {
    return ProductBand(RatedProductOf(form));
}

std::string ProductSelNumber(const MainForm& form) {
    const std::string band = ProductBand(form);
    if (band.empty())
        return {};
    return SchemeLabelNumber(form.dataset, SchemeSystemName(form.product.systems.Text()),
                             form.product.types.Text(), band);
}

std::string ProductSummary(const MainForm& form) {
    const std::string band = ProductBand(form);
    return form.product.types.Text() + ", " + Trim(FieldAt(form.product.systems.Text(), 0)) + ": " +
           (band.empty() ? "no rating" : "band " + band);
}

std::string ProductResultText(const MainForm& form) {
    const CalcState& s = form.calc.State();
    const std::string kind = s.doorsetRating ? "DSER" : "DAZ";
    if (const std::string why = NotRatedBecause(form); !why.empty())
        return kind + ": Not available\n" + why;
    const std::string band = ProductBand(form);
    if (band.empty() || !s.performanceDetermined)
        return kind + ": npd";
    const double u = UValueByMethod(s, s.method, ReadNumber(s.glassUgText, -1), s.records[0].psi);
    return kind + " " + RatingText(s.storedRating) + "  band " + band + "\n" +
           UValueWithMethod(UValueText(u), s);
}

bool ProductHasNoGlass(const MainForm& form) {
    const CalcState& s = form.calc.State();
    return s.panelChoiceShown && s.infill == Infill::FullPanel;
}

LabelInputs RatingLabelInputs(const MainForm& form) {
    LabelInputs inputs = form.calc.Label().value_or(LabelInputs{});
    if (ProductHasNoGlass(form)) {
        inputs.glassU.clear();
        inputs.glassG.clear();
        inputs.glassPsi.clear();
        inputs.gWindow = kFigureNotApplicable;
    }
    if (!ProductRated(form))
        inputs.rating = kNotAvailable;
    return inputs;
}

RatingLabelContext RatingLabelContextOf(MainForm& form) {
    const CalcState& s = form.calc.State();
    return RatingLabelContext{s.doorsetRating, s.solarGain, form.settings().Manufacturer(),
                              FingerprintCaption(ProductFingerprint(form))};
}

SchemeLabelTexts SchemeLabelTextsOf(MainForm& form) {
    const CalcState& s = form.calc.State();
    const ProductModel& m = form.product;
    SchemeLabelTexts texts{form.settings().Company(),
                           m.systems.Text(),
                           m.sections[0].Text(),
                           m.sections[1].Text(),
                           m.sections[2].Text(),
                           s.glassUgText,
                           s.glassGText,
                           FormatGeneral(s.records[0].psi),
                           FingerprintCaption(ProductFingerprint(form)),
                           s.doorsetRating};
    if (ProductHasNoGlass(form)) {
        texts.glassU.clear();
        texts.glassG.clear();
        texts.glassPsi.clear();
    }
    return texts;
}

std::vector<std::string> MemoLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? nl : nl - start));
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

ProductAbout ProductAboutOf(MainForm& form) {
    return {ProductSummary(form), form.settings().Manufacturer()};
}

SchemeLabelRequest SchemeLabelRequestOf(MainForm& form) {
    const CalcState& s = form.calc.State();
    return {s.storedRating, s.solarGain, SchemeLabelTextsOf(form)};
}

ReportRequest ReportRequestOf(MainForm& form, bool uValueReport) {
    const ProductModel& m = form.product;
    ReportRequest request(form.calc.State());
    request.uValueReport = uValueReport;
    request.colour = form.reportNotes().printInColour();
    request.systemCaption = m.systems.Text();
    request.sectionTexts = {m.sections[0].Text(), m.sections[1].Text(), m.sections[2].Text()};
    request.glassSupplier = form.glass().supplierText();
    request.glassSpecification = form.glass().specText();
    request.spacerCaption = m.spacers.Text();
    request.spacerEditShown = form.glass().spacerBoxShown();
    for (const auto group : {ReportNotes::Company, ReportNotes::Project, ReportNotes::Date}) {
        const ReportNotes::Note& note = form.reportNotes().note(group);
        request.notes[group] = {note.printed, note.heading, MemoLines(note.text)};
    }
    request.frameSupplier = form.settings().Company();
    request.manufacturer = form.settings().Manufacturer();
    request.schemeSystemCode = SchemeSystemName(m.systems.Text());
    request.schemeLabelNumber = ProductSelNumber(form);
    request.notRatedBecause = NotRatedBecause(form);
    request.complianceRows = ComplianceReportRows(ProductCompliance(ComplianceInputsOf(form)));
    request.programVersion = std::string(kProgramVersion);
    const auto& version = form.dataset.Lines(Section::Version);
    request.datasetBuild = version.size() > 2 ? std::string(version[2]) : std::string();
    request.fingerprint = FingerprintCaption(ProductFingerprint(form));
    return request;
}

PrintedLabel PrintedLabelOf(MainForm& form) {
    PrintedLabel label =
        PrintedLabelFrom(RatingLabelStateOf(RatingLabelInputs(form)), form.calc.State().solarGain,
                         form.settings().ManufacturerDetails());
    label.fingerprint = FingerprintCaption(ProductFingerprint(form));
    return label;
}

}  // namespace daz
