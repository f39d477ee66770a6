// What the labels, the report and the printed label receive of the product, the settings and the
// report notes: the one place that turns the window's state into drawing requests, for the
// window and daz-cli alike. Each function takes the parts it reads (a main form converts to the
// view of its product).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "app/ProductView.h"
#include "calc/Compliance.h"
#include "output/PrintLayouts.h"
#include "output/RatingLabel.h"
#include "output/Report.h"
#include "output/SchemeLabel.h"

namespace daz {

// The product as far as its rating goes: its calculation and the glass chosen (a product with no
// glass at all is not rated because none is chosen).
struct RatedProduct {
    const Calculation& calc;
    std::string_view glassSpec;
    std::string_view glassSupplier;
};
RatedProduct RatedProductOf(const ProductView& product);

// Why the current product has no rating, in plain words ("no glass is chosen", "the glass has
// no g value", ...); "" when it is rated. Every screen, document and command asks here.
std::string NotRatedBecause(const RatedProduct& product);
std::string NotRatedBecause(const ProductView& product);
bool ProductRated(const RatedProduct& product);
bool ProductRated(const ProductView& product);
// What a document that needs a rating says instead of being made: "Not available: the product
// is not rated because ...".
std::string NotAvailableMessage(const ProductView& product);

// The rating band of the stored rating ("" when there is no rating).
std::string ProductBand(const RatedProduct& product);
std::string ProductBand(const ProductView& product);
// The scheme label number of the current system and band ("" when none).
std::string ProductSelNumber(const ProductView& product);

// The product and its band in a few words, as a file describes what it shows: "Casement,
// Ventra 70: band B", or "...: no rating".
std::string ProductSummary(const ProductView& product);

// The result the main screen shows under the product: "DAZ 6.5  band A" and "U 1.3 W/m²K" (the
// U value of the chosen method) on two lines, or "DAZ: npd" without a rating. Its figures are
// written as the labels and the report write them.
std::string ProductResultText(const ProductView& product);

// Whether the product is a door without glass (a full-panel door): its documents show no glazing
// and no g.
bool ProductHasNoGlass(const ProductView& product);

// The rating label's inputs and context (manufacturer from the settings). A door without glass
// gets no glass texts and no g.
LabelInputs RatingLabelInputs(const ProductView& product);
RatingLabelContext RatingLabelContextOf(const ProductView& product, const Settings& settings);

// The scheme label's texts: a doorset's names the doorset; a door without glass has no glass
// texts.
SchemeLabelTexts SchemeLabelTextsOf(const ProductView& product, const Settings& settings);

// What a product's files say about it beside the drawing: the product and its band (as
// ProductSummary writes them), and the manufacturer from the settings as the author.
struct ProductAbout {
    std::string summary;
    std::string manufacturer;
};
ProductAbout ProductAboutOf(const ProductView& product, const Settings& settings);

// The scheme label of the current product: its texts and what chooses its arrow.
SchemeLabelRequest SchemeLabelRequestOf(const ProductView& product, const Settings& settings);

// The report of the current product: the energy rating report or, with `uValueReport`, the U
// value certificate, with the report side panel's notes and the product's building-regulation
// verdict.
ReportRequest ReportRequestOf(const ProductView& product, const Settings& settings,
                              const ReportNotes& notes, const ComplianceVerdict& verdict,
                              bool uValueReport);

// The label as the stationery print takes it: the rating label's own inputs (details line from
// the settings).
PrintedLabel PrintedLabelOf(const ProductView& product, const Settings& settings);

// A memo's text as its lines ("\n" ends a line; a final empty line is not one).
std::vector<std::string> MemoLines(const std::string& text);

}  // namespace daz
