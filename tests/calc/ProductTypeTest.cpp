/*
 * Checks how product types are looked up by name, which family and rating rules each type falls
 * under, its reference and Doc L sizes, and the captions of its section lists.
 */
#include <gtest/gtest.h>

#include "calc/ProductType.h"

namespace daz {
namespace {

TEST(ProductType, NamesAndPaths) {
    // A leading asterisk on the name still finds the type; a name with no known type gives Other.
    EXPECT_EQ(ProductTypeFromName("*Tilt Turn"), ProductType::TiltTurn);
    EXPECT_EQ(ProductTypeFromName("Hinge Door Double"), ProductType::HingeDoorDouble);
    EXPECT_EQ(ProductTypeFromName("Sliding Sash"), ProductType::Other);
    EXPECT_TRUE(IsCasementFamily(ProductType::TopSwing));
    EXPECT_FALSE(IsCasementFamily(ProductType::VerticalSlider));
    // Door style and doorset rating are separate tests: a vertical slider is one without the
    // other.
    EXPECT_TRUE(IsDoorStyle(ProductType::VerticalSlider));
    EXPECT_FALSE(IsDoorsetRating(ProductType::VerticalSlider));
    EXPECT_TRUE(IsDoorsetRating(ProductType::Patio));
    EXPECT_FALSE(IsDoorStyle(ProductType::Other));
}

TEST(ProductType, Sizes) {
    struct Case {
        ProductType type;
        double refW, refH, docLW, docLH;
    };
    // Doc L sizes are the reference sizes scaled up, for example 1230 x 1.25 = 1537.5 and 2180 x
    // 1.25 = 2725, while a 1480 height stays 1480; Other keeps its reference size.
    const Case cases[] = {
        {ProductType::Casement, 1230, 1480, 1537.5, 1480},
        {ProductType::VerticalSlider, 1230, 1480, 1537.5, 1480},
        {ProductType::Patio, 2000, 2180, 2500, 2725},
        {ProductType::BiFold, 2500, 2180, 2500, 2725},
        {ProductType::HingeDoorSingle, 1230, 2180, 1537.5, 2725},
        {ProductType::HingeDoorDouble, 2000, 2180, 2500, 2725},
        {ProductType::Other, 1230, 1480, 1230, 1480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(ReferenceSize(c.type).width, c.refW);
        EXPECT_EQ(ReferenceSize(c.type).height, c.refH);
        EXPECT_EQ(DocLSize(c.type).width, c.docLW);
        EXPECT_EQ(DocLSize(c.type).height, c.docLH);
    }
    EXPECT_EQ(SectionListCaptions(ProductType::VerticalSlider).first, "Cill:");
    EXPECT_EQ(SectionListCaptions(ProductType::Patio).second, "Interlock:");
}

}  // namespace
}  // namespace daz
