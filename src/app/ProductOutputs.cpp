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
#include "dataset/ReportMark.h"
#include "output/FigureTexts.h"

namespace daz {

RatedProduct RatedProductOf(const ProductView& product) {
    return {product.calc, product.glass.specText(), product.glass.supplierText()};
}

std::string NotRatedBecause(const RatedProduct& product) {
    const CalcState& s = product.calc.State();
    if (TrimView(product.glassSpec).empty() && TrimView(product.glassSupplier).empty() &&
        TrimView(s.glassUgText).empty() && TrimView(s.glassGText).empty())
        return "no glass is chosen";
    return NotRatedReason(s);
}

std::string NotRatedBecause(const ProductView& product) {
    return NotRatedBecause(RatedProductOf(product));
}

bool ProductRated(const RatedProduct& product) {
    return NotRatedBecause(product).empty();
}

bool ProductRated(const ProductView& product) {
    return ProductRated(RatedProductOf(product));
}

std::string NotAvailableMessage(const ProductView& view) {
    const std::string why = NotRatedBecause(view);
    return why.empty() ? "Not available" : "Not available: the product is not rated because " + why;
}

std::string ProductBand(const RatedProduct& product) {
    const CalcState& s = product.calc.State();
    if (s.storedRating == kNotAvailable || !ProductRated(product))
        return {};
    return std::string(RatingBandText(s.storedRating, s.solarGain));
}

std::string ProductBand(const ProductView& product) {
    return ProductBand(RatedProductOf(product));
}

std::string ProductSelNumber(const ProductView& view) {
    const std::string band = ProductBand(view);
    if (band.empty())
        return {};
    return SchemeLabelNumber(view.dataset, SchemeSystemName(view.product.systems.Text()),
                             view.product.types.Text(), band);
}

std::string ProductSummary(const ProductView& view) {
    const std::string band = ProductBand(view);
    return view.product.types.Text() + ", " + Trim(FieldAt(view.product.systems.Text(), 0)) + ": " +
           (band.empty() ? "no rating" : "band " + band);
}

std::string ProductResultText(const ProductView& view) {
    const CalcState& s = view.calc.State();
    const std::string kind = s.doorsetRating ? "DSER" : "DAZ";
    if (const std::string why = NotRatedBecause(view); !why.empty())
        return kind + ": Not available\n" + why;
    const std::string band = ProductBand(view);
    if (band.empty() || !s.performanceDetermined)
        return kind + ": npd";
    const double u = UValueByMethod(s, s.method, ReadNumber(s.glassUgText, -1), s.records[0].psi);
    return kind + " " + RatingText(s.storedRating) + "  band " + band + "\n" +
           UValueWithMethod(UValueText(u), s);
}

bool ProductHasNoGlass(const ProductView& view) {
    const CalcState& s = view.calc.State();
    return s.panelChoiceShown && s.infill == Infill::FullPanel;
}

LabelInputs RatingLabelInputs(const ProductView& view) {
    LabelInputs inputs = view.calc.Label().value_or(LabelInputs{});
    if (ProductHasNoGlass(view)) {
        inputs.glassU.clear();
        inputs.glassG.clear();
        inputs.glassPsi.clear();
        inputs.gWindow = kFigureNotApplicable;
    }
    if (!ProductRated(view))
        inputs.rating = kNotAvailable;
    return inputs;
}

RatingLabelContext RatingLabelContextOf(const ProductView& view, const Settings& settings) {
    const CalcState& s = view.calc.State();
    return RatingLabelContext{s.doorsetRating, s.solarGain, settings.Manufacturer(),
                              FingerprintCaption(ProductFingerprint(view))};
}

SchemeLabelTexts SchemeLabelTextsOf(const ProductView& view, const Settings& settings) {
    const CalcState& s = view.calc.State();
    const ProductModel& m = view.product;
    SchemeLabelTexts texts{settings.Company(),
                           m.systems.Text(),
                           m.sections[0].Text(),
                           m.sections[1].Text(),
                           m.sections[2].Text(),
                           s.glassUgText,
                           s.glassGText,
                           FormatGeneral(s.records[0].psi),
                           FingerprintCaption(ProductFingerprint(view)),
                           s.doorsetRating};
    if (ProductHasNoGlass(view)) {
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

ProductAbout ProductAboutOf(const ProductView& view, const Settings& settings) {
    return {ProductSummary(view), settings.Manufacturer()};
}

SchemeLabelRequest SchemeLabelRequestOf(const ProductView& view, const Settings& settings) {
    const CalcState& s = view.calc.State();
    return {s.storedRating, s.solarGain, SchemeLabelTextsOf(view, settings)};
}

ReportRequest ReportRequestOf(const ProductView& view, const Settings& settings,
                              const ReportNotes& notes, const ComplianceVerdict& verdict,
                              bool uValueReport) {
    const ProductModel& m = view.product;
    ReportRequest request(view.calc.State());
    request.uValueReport = uValueReport;
    request.colour = notes.printInColour();
    request.systemCaption = m.systems.Text();
    request.sectionTexts = {m.sections[0].Text(), m.sections[1].Text(), m.sections[2].Text()};
    request.glassSupplier = view.glass.supplierText();
    request.glassSpecification = view.glass.specText();
    request.glassReport = ReportRowText(view.glass.reportText(), view.today);
    request.spacerCaption = m.spacers.Text();
    request.spacerEditShown = view.glass.spacerBoxShown();
    for (const auto group : {ReportNotes::Company, ReportNotes::Project, ReportNotes::Date}) {
        const ReportNotes::Note& note = notes.note(group);
        request.notes[group] = {note.printed, note.heading, MemoLines(note.text)};
    }
    request.frameSupplier = settings.Company();
    request.manufacturer = settings.Manufacturer();
    request.schemeSystemCode = SchemeSystemName(m.systems.Text());
    request.schemeLabelNumber = ProductSelNumber(view);
    request.notRatedBecause = NotRatedBecause(view);
    request.complianceRows = ComplianceReportRows(verdict);
    request.programVersion = std::string(kProgramVersion);
    const auto& version = view.dataset.Lines(Section::Version);
    request.datasetBuild = version.size() > 2 ? std::string(version[2]) : std::string();
    request.fingerprint = FingerprintCaption(ProductFingerprint(view));
    return request;
}

PrintedLabel PrintedLabelOf(const ProductView& view, const Settings& settings) {
    PrintedLabel label =
        PrintedLabelFrom(RatingLabelStateOf(RatingLabelInputs(view)), view.calc.State().solarGain,
                         settings.ManufacturerDetails());
    label.fingerprint = FingerprintCaption(ProductFingerprint(view));
    return label;
}

}  // namespace daz
