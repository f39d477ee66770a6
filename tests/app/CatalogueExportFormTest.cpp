// The "Export Catalogue..." dialog's logic: the filter its lists make, the file it writes, a
// cancel that leaves nothing, and opening the file only when asked.
#include "app/CatalogueExportForm.h"

#include <gtest/gtest.h>

#include "SampleFormTest.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

class CatalogueExportFormTest : public SampleFormTest {
  protected:
    void SetUp() override {
        CopySample();
        StartForm();
    }

    // Selects `text` in `list`.
    static void Choose(ListChoice& list, const std::string& text) {
        ASSERT_TRUE(list.SelectText(text)) << text;
    }
};

TEST_F(CatalogueExportFormTest, TheListsMakeTheFilter) {
    CatalogueExportForm f(*form, form->outputs().rulePacks(), form->settings(), form->clock());
    EXPECT_EQ(f.types.Text(), "All types");
    EXPECT_EQ(f.suppliers.Text(), "All suppliers");
    const CatalogueFilter all = f.Filter();
    EXPECT_FALSE(all.type || all.system || all.supplier || all.spacer);

    f.TypeChange(
        static_cast<int>(std::find(f.types.items.begin(), f.types.items.end(), "Top Swing") -
                         f.types.items.begin()));
    EXPECT_EQ(f.systems.items, (std::vector<std::string>{"All systems", "Halcyon 60"}));
    Choose(f.systems, "Halcyon 60");
    Choose(f.suppliers, "AGC Glass");
    Choose(f.spacers, "Thermobar TS");
    f.method = UMethod::BR443;
    const CatalogueFilter one = f.Filter();
    EXPECT_EQ(one.type, "Top Swing");
    EXPECT_EQ(one.system, "Halcyon 60");
    EXPECT_EQ(one.supplier, "AGC Glass");
    EXPECT_EQ(one.spacer, "Thermobar TS");
    EXPECT_EQ(one.method, UMethod::BR443);
}

TEST_F(CatalogueExportFormTest, WritesTheFileAndOpensItOnlyWhenAsked) {
    std::vector<fs::path> opened;
    for (const bool open : {false, true}) {
        CatalogueExportForm f(*form, form->outputs().rulePacks(), form->settings(), form->clock());
        f.openFile = [&](const fs::path& file) {
            opened.push_back(file);
            return true;
        };
        Choose(f.systems, "Halcyon 60");
        Choose(f.spacers, "Thermobar TS");
        f.openWhenDone = open;
        uint64_t lastDone = 0;
        const auto outcome = f.Export(dir.path() / "range.jsonl", [&](uint64_t done, uint64_t) {
            lastDone = done;
            return true;
        });
        EXPECT_TRUE(outcome.written) << outcome.message;
        EXPECT_EQ(outcome.opened, open);
        EXPECT_EQ(outcome.rows, lastDone);
        EXPECT_NE(outcome.message.find(std::to_string(outcome.rows) + " products written"),
                  std::string::npos);
        const std::string text = dir.Read("range.jsonl");
        EXPECT_EQ(static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n')), outcome.rows);
        EXPECT_EQ(text.rfind("{\"type\":\"Casement\",\"system\":\"Halcyon 60\"", 0), 0u);
    }
    EXPECT_EQ(opened, std::vector<fs::path>{dir.path() / "range.jsonl"});
}

TEST_F(CatalogueExportFormTest, ACancelLeavesNoFileAndOpensNothing) {
    CatalogueExportForm f(*form, form->outputs().rulePacks(), form->settings(), form->clock());
    bool opened = false;
    f.openFile = [&](const fs::path&) { return opened = true; };
    f.openWhenDone = true;
    const auto outcome = f.Export(dir.path() / "all.csv", [](uint64_t, uint64_t) { return false; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(fs::exists(dir.path() / "all.csv"));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("all.csv"), std::string::npos);
}

}  // namespace
}  // namespace daz
