#include <gtest/gtest.h>

#include "TotalsTestFixture.h"
#include "calc/BandTargets.h"
#include "calc/Compliance.h"

namespace daz {
namespace {

// The worked casement as the window's calculation, rated.
Calculation CasementCalculation(double frameUf = 0) {
    Calculation calc;
    calc.State() = test::CasementExample();
    if (frameUf > 0) {
        for (FrameRecord& r : calc.State().records)
            r.uf = frameUf;
    }
    calc.Recalculate();
    return calc;
}

bool Reaches(const std::string& band, const std::string& target) {
    return BandRank(band) >= 0 && BandRank(band) <= BandRank(target);
}

// Each found answer reaches the target band when the product is rated again with it, and one
// step further it does not.
void ExpectTargetsHold(const Calculation& calc, const BandTargets& t) {
    ASSERT_FALSE(t.targetBand.empty());
    if (t.ug.status == InputTarget::Status::Found) {
        EXPECT_TRUE(Reaches(BandWithUg(calc, t.ug.value), t.targetBand)) << t.ug.value;
        EXPECT_FALSE(Reaches(BandWithUg(calc, t.ug.value + kUgRange.step), t.targetBand));
    }
    if (t.psi.status == InputTarget::Status::Found) {
        EXPECT_TRUE(Reaches(BandWithPsi(calc, t.psi.value), t.targetBand)) << t.psi.value;
        EXPECT_FALSE(Reaches(BandWithPsi(calc, t.psi.value + kPsiRange.step), t.targetBand));
    }
    if (t.g.status == InputTarget::Status::Found) {
        EXPECT_TRUE(Reaches(BandWithG(calc, t.g.value), t.targetBand)) << t.g.value;
        EXPECT_FALSE(Reaches(BandWithG(calc, t.g.value - kGRange.step), t.targetBand));
    }
}

TEST(BandTargets, WindowAnswersReachTheNextBandAndOneStepFurtherDoNot) {
    const Calculation calc = CasementCalculation();
    const BandTargets t = SolveBandTargets(calc, 1.4);
    // The worked casement rates about -30.0: band D, so the target is C (-20 .. -11).
    EXPECT_EQ(t.band, "D");
    EXPECT_EQ(t.targetBand, "C");
    EXPECT_EQ(t.ug.status, InputTarget::Status::Found);
    EXPECT_EQ(t.psi.status, InputTarget::Status::Found);
    EXPECT_EQ(t.g.status, InputTarget::Status::Found);
    EXPECT_LT(t.ug.value, 1.1);
    EXPECT_GT(t.g.value, 0.5);
    ExpectTargetsHold(calc, t);

    ASSERT_EQ(t.ugForLimit.status, InputTarget::Status::Found);
    EXPECT_LE(DeclaredUWithUg(calc, t.ugForLimit.value), 1.4);
    EXPECT_GT(DeclaredUWithUg(calc, t.ugForLimit.value + kUgRange.step), 1.4);
}

TEST(BandTargets, NotReachableWithinThePhysicalRange) {
    // Frames of Uf 6: even Ug 0.1 or a psi of 0 leaves the window in G; g of 1 lifts it to F.
    const Calculation calc = CasementCalculation(6);
    const BandTargets t = SolveBandTargets(calc, 1.4);
    EXPECT_EQ(t.band, "G");
    EXPECT_EQ(t.targetBand, "F");
    EXPECT_EQ(t.ug.status, InputTarget::Status::NotReachable);
    EXPECT_EQ(t.psi.status, InputTarget::Status::NotReachable);
    EXPECT_EQ(t.g.status, InputTarget::Status::Found);
    EXPECT_EQ(t.ugForLimit.status, InputTarget::Status::NotReachable);
    ExpectTargetsHold(calc, t);
}

TEST(BandTargets, DoorOnTheDoorScaleHasNoGTarget) {
    Calculation calc = CasementCalculation();
    const FrameRecords records = calc.State().records;
    calc.SetProductType(ProductType::HingeDoorSingle);
    calc.State().records = records;
    calc.State().infill = Infill::Glazed;
    calc.Recalculate();
    const BandTargets t = SolveBandTargets(calc, std::nullopt);
    ASSERT_FALSE(t.band.empty());
    ASSERT_FALSE(t.targetBand.empty());
    EXPECT_EQ(t.g.status, InputTarget::Status::NotApplicable);
    EXPECT_EQ(t.ug.status, InputTarget::Status::Found);
    EXPECT_EQ(t.ugForLimit.status, InputTarget::Status::NotApplicable);
    ExpectTargetsHold(calc, t);
}

TEST(BandTargets, NoRatingAndBestBandHaveNothingToSolve) {
    Calculation calc = CasementCalculation();
    calc.State().performanceDetermined = false;
    calc.Recalculate();
    BandTargets t = SolveBandTargets(calc, 1.4);
    EXPECT_EQ(t.band, "");
    EXPECT_EQ(t.ug.status, InputTarget::Status::NotApplicable);
    EXPECT_EQ(BandTargetsCaption(t).substr(0, 9), "No rating");

    calc = CasementCalculation(0.5);  // frames of Uf 0.5 with g raised to 0.9: A++
    calc.State().glassGText = "0.9";
    calc.Recalculate();
    t = SolveBandTargets(calc, 1.4);
    EXPECT_EQ(t.band, "A++");
    EXPECT_EQ(t.targetBand, "");
    EXPECT_EQ(t.g.reason, "already in the best band");
}

}  // namespace
}  // namespace daz
