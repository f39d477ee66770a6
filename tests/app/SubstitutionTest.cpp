#include "app/Substitution.h"

#include <gtest/gtest.h>

#include "SampleFormTest.h"
#include "app/ProductChoice.h"
#include "app/ProductOutputs.h"
#include "core/FormatFloat.h"
#include "output/FigureTexts.h"

namespace daz {
namespace {

SubstitutionSide Side(const char* supplier, double rating, const char* band, double psi) {
    SubstitutionSide s;
    s.glassLine = std::string("4/16/4 Unit,") + supplier + ",1.1,0.6";
    s.supplier = supplier;
    s.rated = true;
    s.rating = rating;
    s.ratingText = RatingText(rating);
    s.band = band;
    s.psi = psi;
    s.psiText = FormatFloat(psi, "0.000");
    return s;
}

TEST(Substitution, GlassAgainstEachLicence) {
    struct Case {
        const char* what;
        Licence licence;
        double fromRating;
        const char* fromBand;
        double toRating;
        const char* toBand;
        bool allowed;
        const char* reason;
    };
    const Case cases[] = {
        {"same band, lower rating", Licence::Simplified, 4.0, "B", -3.0, "B", true,
         "the band stays B"},
        {"better band", Licence::Simplified, -3.0, "B", 1.0, "A", true,
         "the band rises from B to A"},
        {"A+ above A", Licence::Simplified, 5.0, "A", 12.0, "A+", true,
         "the band rises from A to A+"},
        {"worse band", Licence::Simplified, 0.0, "A", -10.5, "B", false,
         "the band falls from A to B"},
        {"index equal", Licence::Detailed, 4.2, "A", 4.2, "A", true, "the rating stays 4.2"},
        {"index rises", Licence::Detailed, 4.2, "A", 4.3, "A", true,
         "the rating rises from 4.2 to 4.3"},
        {"index falls within the band", Licence::Detailed, 4.2, "A", 4.1, "A", false,
         "the rating falls from 4.2 to 4.1"},
    };
    for (const Case& c : cases) {
        const auto a = JudgeSubstitution(SubstitutionKind::Glass, c.licence,
                                         Side("K", c.fromRating, c.fromBand, 0.05),
                                         Side("K", c.toRating, c.toBand, 0.05));
        EXPECT_EQ(a.allowed, c.allowed) << c.what;
        EXPECT_EQ(a.reason, c.reason) << c.what;
        EXPECT_TRUE(a.supplierNotice.empty()) << c.what;
        EXPECT_NE(a.source.find("substitution rules"), std::string::npos);
    }
}

TEST(Substitution, SpacerPsiMustNotRise) {
    struct Case {
        double fromPsi, toPsi;
        bool allowed;
    };
    // Compared to three decimals, as shown: 0.0504 is 0.050.
    for (const Case c : {Case{0.050, 0.049, true}, Case{0.050, 0.050, true},
                         Case{0.050, 0.0504, true}, Case{0.050, 0.051, false}}) {
        SubstitutionSide from = Side("K", 2.0, "A", c.fromPsi);
        SubstitutionSide to = Side("K", 2.0, "A", c.toPsi);
        from.psiText = FormatFloat(c.fromPsi, "0.000");
        to.psiText = FormatFloat(c.toPsi, "0.000");
        for (Licence licence : {Licence::Simplified, Licence::Detailed}) {
            const auto a = JudgeSubstitution(SubstitutionKind::Spacer, licence, from, to);
            EXPECT_EQ(a.allowed, c.allowed) << c.toPsi;
            EXPECT_NE(a.rule.find("psi"), std::string::npos);
        }
    }
}

TEST(Substitution, SupplierChangeIsToBeReportedWhateverTheVerdict) {
    const auto same = JudgeSubstitution(SubstitutionKind::Glass, Licence::Simplified,
                                        Side("Kestrel Glass", 1, "A", 0.05),
                                        Side(" KESTREL GLASS ", 1, "A", 0.05));
    EXPECT_TRUE(same.supplierNotice.empty());
    const auto allowed =
        JudgeSubstitution(SubstitutionKind::Glass, Licence::Simplified,
                          Side("Kestrel Glass", 1, "A", 0.05), Side("Brightwell", 2, "A", 0.05));
    EXPECT_TRUE(allowed.allowed);
    EXPECT_NE(allowed.supplierNotice.find("within 10 days"), std::string::npos);
    EXPECT_NE(SubstitutionText(allowed).find("within 10 days"), std::string::npos);
    const auto refused =
        JudgeSubstitution(SubstitutionKind::Glass, Licence::Detailed,
                          Side("Kestrel Glass", 1, "A", 0.05), Side("Brightwell", 0, "A", 0.05));
    EXPECT_FALSE(refused.allowed);
    EXPECT_FALSE(refused.supplierNotice.empty());
}

TEST(Substitution, AGlassWithoutARatingIsNotAllowed) {
    SubstitutionSide none = Side("K", 0, "", 0.05);
    none.rated = false;
    none.notRatedBecause = "the glass has no g value";
    const auto a = JudgeSubstitution(SubstitutionKind::Glass, Licence::Simplified,
                                     Side("K", 1, "A", 0.05), none);
    EXPECT_FALSE(a.allowed);
    EXPECT_NE(a.reason.find("the glass has no g value"), std::string::npos);
}

class SubstitutionOnTheSample : public SampleFormTest {};

// Both sides are rated as the product itself is: the current glass against itself gives the
// product's own rating and band.
TEST_F(SubstitutionOnTheSample, SidesAreRatedAsTheProductIs) {
    CopySample();
    MainForm& f = StartForm();
    const auto& glass = f.dataset().Lines(Section::GlassFull);
    ASSERT_GE(glass.size(), 3u);
    for (size_t i : {size_t{0}, size_t{1}, size_t{2}}) {
        ProductChoice choice;
        choice.type = "Casement";
        choice.system = "Ventra 70";
        choice.glassLine = std::string(glass[i]);
        ASSERT_FALSE(ApplyProductChoice(f, choice).has_value());
        const auto a = CheckGlassSubstitution(f, glass[i], glass[i], Licence::Detailed);
        ASSERT_TRUE(a.from.rated) << glass[i];
        EXPECT_TRUE(a.allowed);
        EXPECT_EQ(a.from.ratingText, RatingText(f.calc().State().storedRating)) << glass[i];
        EXPECT_EQ(a.from.band, ProductBand(f)) << glass[i];
    }
}

}  // namespace
}  // namespace daz
