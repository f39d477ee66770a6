// The product types the program rates, and what each type decides: reference size, the size of
// the oversize (Doc L) U value, which calculation path and rating name apply.
#pragma once

#include <string_view>

namespace daz {

// In the order the type pictures are indexed.
enum class ProductType {
    Casement = 0,
    TiltTurn = 1,
    TopSwing = 2,
    VerticalSlider = 3,
    BiFold = 4,
    Patio = 5,
    HingeDoorSingle = 6,
    HingeDoorDouble = 7,
    Other = 8,  // a type name the program does not know
};

// The type of a name as the type list shows it (a leading marker is removed first).
ProductType ProductTypeFromName(std::string_view name);
std::string_view ProductTypeName(ProductType type);  // "" for Other

// "Casement", "Tilt Turn", "Top Swing": two casement panes, window data, EN 14351-1 available.
bool IsCasementFamily(ProductType type);
// Sections come from the door data (Vertical Slider and the doorsets).
bool IsDoorStyle(ProductType type);
// Rated and labelled as a doorset (DSER): BiFold, Patio, both hinge doors.
bool IsDoorsetRating(ProductType type);

struct SizeMm {
    double width = 0;
    double height = 0;
};

// Reference size of the type: 1230 x 1480 for windows, larger for doors.
SizeMm ReferenceSize(ProductType type);
// Size of the Approved Document L oversize U value (Other: 1230 x 1480, but no area formulas).
SizeMm DocLSize(ProductType type);

// The captions of the three section lists, e.g. "Outer Frame:", "Vent Frame:", "Transom Mullion:".
struct SectionCaptions {
    std::string_view first, second, third;
};
SectionCaptions SectionListCaptions(ProductType type);

}  // namespace daz
