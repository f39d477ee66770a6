// Outside input of every shape must load to sections (or "no file") without crashing, hanging
// or using memory out of proportion to the file.
#include <gtest/gtest.h>

#include <random>

#include "dataset/DatasetCheck.h"
#include "dataset/DatasetFile.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

using testing::TempFolder;

Dataset LoadBytes(const TempFolder& dir, const std::string& bytes) {
    dir.Write("DAZ.DAT", bytes);
    auto whole = ReadDatasetLines(dir.path() / "DAZ.DAT");
    EXPECT_TRUE(whole);
    Dataset d(SplitSections(std::move(*whole)));
    // Every view and the check must cope with whatever came out.
    d.Get<GlassTable>();
    d.Get<SystemTable>();
    d.Get<WindowDataTable>();
    d.Get<DoorDataTable>();
    d.Get<SpacerTable>();
    d.Get<PanelTable>();
    d.Get<SelTable>();
    CheckDataset(d);
    SaveFileText(d, PlanSave(d, DateTime{}));
    return d;
}

TEST(BadInput, RandomBytes) {
    TempFolder dir;
    std::mt19937 rng(12345);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(4096, '\0');
        for (auto& c : bytes)
            c = static_cast<char>(rng() & 0xFF);
        if (round % 2)
            bytes = "<MemoGlassFull>\n" + bytes;  // random content inside a section
        LoadBytes(dir, bytes);
    }
}

TEST(BadInput, NoTagsMeansEmptySections) {
    TempFolder dir;
    const Dataset d = LoadBytes(dir, "just some text\r\nand more\r\n");
    for (Section s : kAllSections)
        EXPECT_TRUE(d.Lines(s).empty());
}

TEST(BadInput, MegabyteLinesAndMixedEndingsAndHighBytes) {
    TempFolder dir;
    const std::string longLine(1 << 20, ',');
    const Dataset d = LoadBytes(dir, "<MemoSystem>\r" + longLine + "\n" + longLine +
                                         "\r\n\x80\xFF,1.2,,Casement\n\n\n\n</MemoSystem>");
    EXPECT_EQ(d.Lines(Section::System).size(), 6u);
    EXPECT_EQ(d.Get<SystemTable>().blocks.size(), 1u);
}

TEST(BadInput, FiftyMegabyteFileLoads) {
    TempFolder dir;
    std::string bytes = "<Memo1>\r\n";
    const std::string line = "AB12+VF1+BEAD,1.345,0.0685\r\n";
    while (bytes.size() < 50u * 1024 * 1024)
        bytes += line;
    bytes += "</Memo1>\r\n";
    dir.Write("DAZ.DAT", bytes);
    const auto whole = ReadDatasetLines(dir.path() / "DAZ.DAT");
    ASSERT_TRUE(whole);
    const Dataset d(SplitSections(std::move(*whole)));
    EXPECT_EQ(d.Lines(Section::WindowData).size(), (bytes.size() - 19) / line.size());
}

}  // namespace
}  // namespace daz
