#include "calc/ProductType.h"

#include <array>

#include "core/Fields.h"

namespace daz {

namespace {
constexpr std::array<std::string_view, 8> kNames{
    "Casement", "Tilt Turn", "Top Swing",         "Vertical Slider",
    "BiFold",   "Patio",     "Hinge Door Single", "Hinge Door Double"};
}  // namespace

ProductType ProductTypeFromName(std::string_view name) {
    const std::string stripped = StripMarker(name);
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == stripped)
            return static_cast<ProductType>(i);
    }
    return ProductType::Other;
}

std::string_view ProductTypeName(ProductType type) {
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

bool IsCasementFamily(ProductType type) {
    return type == ProductType::Casement || type == ProductType::TiltTurn ||
           type == ProductType::TopSwing;
}

bool IsDoorStyle(ProductType type) {
    return type >= ProductType::VerticalSlider && type <= ProductType::HingeDoorDouble;
}

bool IsDoorsetRating(ProductType type) {
    return type >= ProductType::BiFold && type <= ProductType::HingeDoorDouble;
}

SizeMm ReferenceSize(ProductType type) {
    switch (type) {
        case ProductType::Patio:
        case ProductType::HingeDoorDouble:
            return {2000, 2180};
        case ProductType::BiFold:
            return {2500, 2180};
        case ProductType::HingeDoorSingle:
            return {1230, 2180};
        default:
            return {1230, 1480};
    }
}

SizeMm DocLSize(ProductType type) {
    switch (type) {
        case ProductType::Casement:
        case ProductType::TiltTurn:
        case ProductType::TopSwing:
        case ProductType::VerticalSlider:
            return {1537.5, 1480};
        case ProductType::Patio:
        case ProductType::BiFold:
        case ProductType::HingeDoorDouble:
            return {2500, 2725};
        case ProductType::HingeDoorSingle:
            return {1537.5, 2725};
        default:
            return {1230, 1480};
    }
}

SectionCaptions SectionListCaptions(ProductType type) {
    switch (type) {
        case ProductType::VerticalSlider:
            return {"Cill:", "Head:", "Jamb:"};
        case ProductType::BiFold:
        case ProductType::HingeDoorSingle:
        case ProductType::HingeDoorDouble:
            return {"Outer Frame:", "Threshold:", "Sash:"};
        case ProductType::Patio:
            return {"Outer Frame:", "Interlock:", "Sash:"};
        default:
            return {"Outer Frame:", "Vent Frame:", "Transom Mullion:"};
    }
}

}  // namespace daz
