#include <gtest/gtest.h>

#include "calc/WriteBack.h"

namespace daz {
namespace {

using Lines = std::vector<std::string>;

WindowEdits Boxes() {
    WindowEdits e;
    e.width0 = "60.1";
    e.width1 = "112";
    e.width2 = "70";
    e.width3 = "50";
    e.uf0 = "1.21";
    e.uf1 = "1.36";
    e.uf2 = "1.55";
    return e;
}

struct WriteBackCase {
    const char* name;
    const char* bead;
    void (*edit)(WindowEdits&);
    Lines expected;
};

void PrintTo(const WriteBackCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteBack : public testing::TestWithParam<WriteBackCase> {};

TEST_P(WriteBack, LinesForTheEditedBoxes) {
    const WriteBackCase& c = GetParam();
    WindowEdits e = Boxes();
    c.edit(e);
    std::string refusal = "stale";
    EXPECT_EQ(WindowWriteBackLines("VN101", "VN201", "VN301", c.bead, e, &refusal), c.expected);
    EXPECT_EQ(refusal, "");
}

// An unreadable box that a line needs refuses every line, edited or not, and names the box with
// its text; a box no line needs is not read.
TEST(WriteBackRefusal, UnreadableBoxesRefuseTheWholeWrite) {
    WindowEdits e = Boxes();
    e.uf0Edited = true;
    e.width3Edited = true;
    e.width2 = "abc";
    e.width3 = "";
    e.width1 = "junk";  // the vent frame line is not written, so its box is not read
    std::string refusal;
    EXPECT_TRUE(WindowWriteBackLines("VN101", "VN201", "VN301", "VNB28", e, &refusal).empty());
    EXPECT_EQ(refusal,
              "Nothing was written to the window data: the mullion width box holds \"abc\"; the "
              "mullion vent share width box holds \"\", which is not a number.");

    e = Boxes();
    e.uf1Edited = true;
    e.uf1 = "1,36";
    EXPECT_TRUE(WindowWriteBackLines("VN101", "VN201", "VN301", "VNB28", e, &refusal).empty());
    EXPECT_NE(refusal.find("the vent frame Uf box holds \"1,36\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WriteBack,
    testing::Values(
        WriteBackCase{"NothingEdited", "VNB28", [](WindowEdits&) {}, {}},
        // Typing 102 into the record 0 width with an empty bead box: key C1+BEAD, 0.102 m.
        WriteBackCase{"OuterFrameWidthWithEmptyBead",
                      "",
                      [](WindowEdits& e) {
                          e.width0 = "102";
                          e.width0Edited = true;
                      },
                      {"VN101+BEAD,1.21,0.102"}},
        WriteBackCase{"BeadCutBeforeSlash",
                      "VNB28/VNB36",
                      [](WindowEdits& e) { e.uf0Edited = true; },
                      {"VN101+VNB28,1.21,0.0601"}},
        WriteBackCase{"VentFrame",
                      "VNB28",
                      [](WindowEdits& e) { e.uf1Edited = true; },
                      {"VN101+VN201+VNB28,1.36,0.112"}},
        // Fixed-side mullion: (50 + 70) / 1000; two-vent mullion: 2 * 50 / 1000 with Uf "-0".
        WriteBackCase{
            "MullionFromTheVentShare",
            "VNB28",
            [](WindowEdits& e) { e.width3Edited = true; },
            {"VNB28+VN301+VN201+VNB28,1.55,0.12", "VNB28+VN201+VN301+VN201+VNB28,-0,0.1"}},
        WriteBackCase{
            "AllEditedInOrder",
            "VNB28",
            [](WindowEdits& e) { e.uf0Edited = e.width1Edited = e.width2Edited = true; },
            {"VN101+VNB28,1.21,0.0601", "VN101+VN201+VNB28,1.36,0.112",
             "VNB28+VN301+VN201+VNB28,1.55,0.12", "VNB28+VN201+VN301+VN201+VNB28,-0,0.1"}}),
    [](const testing::TestParamInfo<WriteBackCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace daz
