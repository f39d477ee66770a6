#include <gtest/gtest.h>

#include "calc/MakeUp.h"

namespace daz {
namespace {

TEST(ParseMakeUp, ComponentsDescriptionAndDefaults) {
    struct Case {
        const char* specification;
        std::array<const char*, 5> components;
        const char* description;
        bool triple;
    };
    const Case cases[] = {
        {"4/20/4 Optiwhite/Optitherm S4+",
         {"4", "20", "4", "", ""},
         "Optiwhite/Optitherm S4+",
         false},
        {"4/12/4/12/4 Triple Argon", {"4", "12", "4", "12", "4"}, "Triple Argon", true},
        {"6.4/14/4 Laminated", {"6.4", "14", "4", "", ""}, "Laminated", false},
        // as the glass dialog writes it: "X" for a cavity not given, two spaces
        {"4/X/4  Low-E", {"4", "X", "4", "", ""}, "Low-E", false},
        {"4/12/4/X/4  T", {"4", "12", "4", "X", "4"}, "T", true},
        {"4/12/4/12/X  T", {"4", "12", "4", "12", "X"}, "T", false},  // X is not a number
        // "-" and a space separate too, whichever comes first
        {"4-16-4 Float", {"4", "16", "4", "", ""}, "Float", false},
        {"4/16/4 Low-E", {"4", "16", "4", "", ""}, "Low-E", false},
        // no make-up: the defaults
        {"Float glass", {"4", "X", "4", "", ""}, "Float glass", false},
        {"", {"4", "X", "4", "", ""}, "", false},
        // a last number with nothing after it has no separator and ends the make-up
        {"4/16/6", {"4", "16", "4", "", ""}, "6", false},
        // an unknown word stops at once; lower-case x is not "X"
        {"4/x/4 Float", {"4", "X", "4", "", ""}, "x/4 Float", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specification);
        const MakeUp m = ParseMakeUp(c.specification);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(m.components[k], c.components[k]) << "component " << k + 1;
        EXPECT_EQ(m.description, c.description);
        EXPECT_EQ(m.triple, c.triple);
    }
}

TEST(ParseMakeUp, PanesAndNormalisedName) {
    const MakeUp triple = ParseMakeUp("6/12/4/12/4.5 Triple");
    EXPECT_EQ(FirstPaneMm(triple), 6);
    EXPECT_EQ(LastPaneMm(triple), 4.5);  // the third pane
    EXPECT_EQ(NormalisedName(triple), "6/12/4/12/4.5  Triple");

    const MakeUp unknownFirst = ParseMakeUp("X/16/6 Float");
    EXPECT_EQ(FirstPaneMm(unknownFirst), std::nullopt);
    EXPECT_EQ(LastPaneMm(unknownFirst), 6);
    EXPECT_EQ(NormalisedName(unknownFirst), "X/16/6  Float");

    EXPECT_EQ(NormalisedName(ParseMakeUp("4-20-4 Planitherm")), "4/20/4  Planitherm");
    EXPECT_EQ(NormalisedName(ParseMakeUp("Float")), "4/X/4  Float");
}

TEST(GlassThickness, SumOfTheMakeUpBeforeTheFirstSpace) {
    struct Case {
        const char* specification;
        std::optional<double> thicknessMm;
    };
    const Case cases[] = {
        {"4/20/4 Optiwhite/Optitherm S4+", 28},
        {"6.4/16/4 Laminated", 26.4},
        {"4/12/4/12/4 Triple", 36},
        {"4/20/4", 28},
        {"4/X/4  Low-E", std::nullopt},
        {"4/20/ Float", std::nullopt},  // an empty part
        {"Float 4/20/4", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specification);
        const auto thicknessMm = GlassThicknessMm(c.specification);
        ASSERT_EQ(thicknessMm.has_value(), c.thicknessMm.has_value());
        if (c.thicknessMm) {
            EXPECT_NEAR(*thicknessMm, *c.thicknessMm, 1e-12);
        }
    }
}

}  // namespace
}  // namespace daz
