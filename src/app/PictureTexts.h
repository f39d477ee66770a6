// What the window's pictures show, in words, for a screen reader: the rating label, the scheme
// label, the report page and the product diagram each get a name and a description carrying
// their figures, written as the pictures write them.
#pragma once

#include <string>

#include "app/ProductView.h"
#include "app/Screens.h"

namespace daz {

struct PictureText {
    std::string name;
    std::string description;
};

// "DAZ rating label": "Band B, DAZ -12.5, U 1.4 W/m²K (BR443), g 0.45, air leakage 0.00
// W/m²K", or "Not available: the product is not rated because ...".
PictureText RatingLabelText(const ProductView& product);
// The scheme label: its band and rating and the label number, or why there is none.
PictureText SchemeLabelText(const ProductView& product);
// The report page shown: the energy rating report's or the U value certificate's headline
// figures.
PictureText ReportPageText(const ProductView& product, const Screens& screens, bool uValueReport);
// The pane diagram of a window (its number of panes), or the door diagram with its infill.
PictureText ProductDiagramText(const ProductView& product);

}  // namespace daz
