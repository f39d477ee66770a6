#include "app/PictureTexts.h"

#include "app/ProductOutputs.h"
#include "calc/UValue.h"
#include "output/FigureTexts.h"
#include "output/SchemeLabel.h"

namespace daz {

namespace {

std::string RatingKind(const ProductView& form) {
    return form.calc.State().doorsetRating ? "DSER" : "DAZ";
}

// Band, rating and U value with its method, as the label prints them; g and the air leakage
// term where they apply.
std::string LabelFigures(const ProductView& form) {
    const LabelInputs inputs = RatingLabelInputs(form);
    std::string text = "Band " + ProductBand(form) + ", " + RatingKind(form) + " " +
                       SignedRatingText(inputs.rating) + ", " +
                       UValueWithMethod(UValueText(inputs.uValue), form.calc.State());
    if (FigureApplies(inputs.gWindow))
        text += ", g " + WindowGText(inputs.gWindow);
    if (FigureApplies(inputs.airLeakage))
        text += ", air leakage " + AirLeakageTermText(inputs.airLeakage) + " W/m²K";
    return text;
}

}  // namespace

PictureText RatingLabelText(const ProductView& form) {
    PictureText text{RatingKind(form) + " rating label", ""};
    text.description = ProductRated(form) ? LabelFigures(form) : NotAvailableMessage(form);
    return text;
}

PictureText SchemeLabelText(const ProductView& form) {
    const CalcState& s = form.calc.State();
    PictureText text{"Scheme label", ""};
    if (!ProductRated(form))
        text.description = NotAvailableMessage(form);
    else if (SchemeLabelArrow(s.storedRating, s.solarGain) < 0)
        text.description = "Not available for band " + ProductBand(form);
    else
        text.description = LabelFigures(form) + ", label number " + ProductSelNumber(form);
    return text;
}

PictureText ReportPageText(const ProductView& form, const Screens& screens, bool uValueReport) {
    PictureText text{screens.ReportName(uValueReport), ""};
    if (!ProductRated(form)) {
        text.description = NotAvailableMessage(form);
        return text;
    }
    const std::string product = ProductSummary(form);
    if (uValueReport) {
        const LabelInputs inputs = RatingLabelInputs(form);
        text.description =
            product + "; " + UValueWithMethod(UValueText(inputs.uValue), form.calc.State());
    } else {
        text.description = product + "; " + LabelFigures(form);
    }
    return text;
}

PictureText ProductDiagramText(const ProductView& form) {
    const CalcState& s = form.calc.State();
    if (s.doorStyleCalc) {
        const char* infill = s.infill == Infill::Glazed       ? "glazed"
                             : s.infill == Infill::HalfGlazed ? "half glazed"
                                                              : "full panel";
        return {"Door diagram", std::string("The door, ") + infill};
    }
    const size_t members = form.calc.PaneQuads().size();
    return {"Pane diagram", form.product.types.Text() + ": the glass and " +
                                std::to_string(members) + " frame members around it"};
}

}  // namespace daz
