#include <gtest/gtest.h>

#include "dataset/DatasetCheck.h"

namespace daz {
namespace {

std::vector<std::string> Messages(const Dataset& d, const SectionOrigins* origins = nullptr) {
    std::vector<std::string> out;
    for (const auto& f : CheckDataset(d, origins))
        out.push_back(FormatFinding(f));
    return out;
}

const char* const kVersion =
    "<MemoVersion>\nfree\nlabel\n0041\n01/01/2026\n10\n31/12/2099\nhttps://example.invalid/\n"
    "</MemoVersion>\n";

TEST(DatasetCheck, CleanDatasetHasNoFindings) {
    const Dataset d(SplitSections(SplitLines(
        std::string("<MemoGlassFull>\n4/16/4 A,Sup,1.2,0.7,\n</MemoGlassFull>\n"
                    "<MemoSystem>\nSys,1.5,,Casement\nOF1,OF1F\nVF1\nTM1\nBD1\n</MemoSystem>\n"
                    "<Memo1>\nOF1+BD1,1.3,0.07\nFOAM+OF1+VF1+BD1,1.2,0.1\nBD1+TM1+VF1+BD1,1.4,0.1\n"
                    ">>>> Thermal Data 01/01/2026 10:00 Build (0041)\n" +
                    std::string(67, '_') +
                    "\n</Memo1>\n<MemoSpacer>\nS,X,0.04,0.035\n</MemoSpacer>\n") +
        kVersion)));
    EXPECT_EQ(Messages(d), std::vector<std::string>{});
}

TEST(DatasetCheck, ReportsWhatWouldSilentlyMisbehave) {
    SectionOrigins origins;
    const Dataset d(SplitSections(
        SplitLines(std::string("<MemoGlassFull>\n"
                               "4/16/4 A,Sup,1.2\n"      // too few fields
                               "4/16/4 B,Sup,.9,0.7,\n"  // leading point
                               "</MemoGlassFull>\n"
                               "<MemoSEL>\nSYS,1,2,3\nsys ,4,5,6\n</MemoSEL>\n"
                               "<MemoSystem>\n"
                               "Sys,1.5,,Casement\nOF1, OF2\nVF1\nTM1\nBD1\n"
                               "Door,x,,Patio\nD1\nI1\nS1\nB1\n"
                               "Cut,1,,Casement\n"
                               "</MemoSystem>\n"
                               "<Memo1>\nOF1+BD1,1.3,0.07\nOF1+BD1,1,5e-2\nOF1+VF1+BD1,1.2,0.1\n"
                               "BD1+TM1+VF1+BD1,1.4,0.1\n</Memo1>\n"
                               "<Memo2>\nD1+I1+S1,1.4,65,abc,70\n</Memo2>\n"
                               "<MemoSpacer>\nS,X,0.04,1e-3\n</MemoSpacer>\n"
                               "<MemoPanel>\n44,P,Sup,0.9,\n</MemoPanel>\n") +
                   kVersion),
        &origins));
    const std::vector<std::string> expected{
        "DAZ.DAT:2: Glass Data line 1: glass line has 3 fields; specification, supplier, Ug and g "
        "are needed",
        "DAZ.DAT:3: Glass Data line 2: Ug \".9\" is not a number",
        "DAZ.DAT:6: SEL line 1: SEL key \"SYS\" is repeated at line 2, which wins",
        "DAZ.DAT:11: Systems line 2: section \" OF2\" of system \"Sys\" is in no Window Data key",
        "DAZ.DAT:15: Systems line 6: air leakage \"x\" is not a number",
        "DAZ.DAT:20: Systems line 11: system block cut short (1 of 5 lines); it is not read",
        "DAZ.DAT:23: Window Data line 1: key \"OF1+BD1\" is repeated at line 2, which wins",
        "DAZ.DAT:24: Window Data line 2: sight width \"5e-2\" is not a number",
        "DAZ.DAT:29: Door Data line 1: Uf of section 2 \"abc\" is not a number",
        "DAZ.DAT:32: Spacer Bar line 1: triple psi \"1e-3\" is not a number",
        "DAZ.DAT:35: Panel line 1: panel psi \"\" is not a number",
    };
    EXPECT_EQ(Messages(d, &origins), expected);
}

TEST(DatasetCheck, VersionBlockNeedsSevenNonBlankLines) {
    Dataset d;
    d.SetLines(Section::Version, {"free", "", "build"});
    EXPECT_EQ(Messages(d), (std::vector<std::string>{
                               "Version line 2: blank line: a save drops it and moves the lines "
                               "below up",
                               "Version line 3: version block has 3 lines; 7 are expected"}));
}

}  // namespace
}  // namespace daz
