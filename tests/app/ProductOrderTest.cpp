// The same product gives the same figures whatever order it was chosen in: a form driven through
// the window's handlers in several orders ends with the figures a fresh form gets from
// ApplyProductChoice (the command line's path), for every type of the sample data, including
// the orders that once left a door "npd" or a slider rated on frames it has no data for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FakeMainHost.h"
#include "app/MainForm.h"
#include "app/ProductChoice.h"
#include "app/ProductOutputs.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// Everything a customer or the report reads of the product, as one text so a difference shows
// where it is.
std::string FiguresOf(const MainForm& form) {
    const CalcState& s = form.calc().State();
    const ProductModel& m = form.product();
    std::string out = m.types.Text() + " | " + FieldAt(m.systems.Text(), 0) + " |";
    for (const auto& list : m.sections)
        out += " " + list.Text();
    out += "\nglass " + s.glassUgText + "/" + s.glassGText + " psi " +
           FormatGeneral(s.records[0].psi) + " gasket " + s.gasketWidthText;
    if (s.panelChoiceShown) {
        out += " infill " + std::to_string(static_cast<int>(s.infill));
        if (s.infill != Infill::Glazed)
            out += " panel " + s.geometry.panelDescription;
    }
    const bool rated = s.storedRating != kNotAvailable;
    out += "\nrating " + (rated ? FormatGeneral(s.storedRating) : std::string("npd")) + " band " +
           ProductBand(form) + " sel " + ProductSelNumber(form);
    // The U values and fractions too where the product is not rated: none may be another
    // product's.
    const double ug = ReadNumber(s.glassUgText, -1);
    const double psi = s.records[0].psi;
    out += "\nU " + s.uBr443Text + " F " + s.frameFractionText + " " + s.edgeDensityText +
           " BR443 " + FormatGeneral(UValueBR443(s, ug, psi)) + " EN " +
           FormatGeneral(UValueEN14351(s, ug, psi)) + " DocL " +
           FormatGeneral(UValueDocL(s, ug, psi));
    if (rated) {
        if (s.doorStyleCalc)
            out +=
                "\ndoor " + m.doorResult.ud + " " + m.doorResult.dser + " " + m.doorResult.dserBand;
    }
    out += "\nframes";
    for (const FrameRecord& r : s.records)
        out += " [" + r.name + " " + FormatGeneral(r.uf) + " " + FormatGeneral(r.widthMm) + "]";
    return out;
}

ProductChoice ChoiceOf(std::string type, std::string system) {
    ProductChoice c;
    c.type = std::move(type);
    c.system = std::move(system);
    return c;
}

int IndexOf(const std::vector<std::string>& items, std::string_view text) {
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

int SystemIndex(const MainForm& form, std::string_view name) {
    const auto& items = form.product().systems.items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (FieldAt(items[i], 0) == name)
            return static_cast<int>(i);
    }
    return -1;
}

class ProductOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", dir.path() / "DAZ.DAT");
    }

    // A fresh form; without grid rows as the command line and the order list make theirs.
    std::unique_ptr<MainForm> Start(bool rowsShown = true) {
        stores.push_back(std::make_unique<MemorySettingsStore>());
        auto form = std::make_unique<MainForm>(dir.path(), *stores.back(), clock, host);
        if (!rowsShown)
            form->glass().HideRows();
        form->FormShow();
        form->LoadOnFirstTick();
        return form;
    }

    // A fresh form given the whole choice at once, as `daz-cli rate` builds it.
    std::string CommandLine(const ProductChoice& choice) {
        auto form = Start();
        const auto error = ApplyProductChoice(*form, choice);
        EXPECT_FALSE(error.has_value()) << (error ? error->given : "");
        return FiguresOf(*form);
    }

    // The glass as a user finds it: its supplier's tab, then its row.
    void PickGlass(MainForm& form, const std::string& line) {
        form.SupplierChange(IndexOf(form.glass().grid().supplierChoice.items, FieldAt(line, 1)));
        const int n = IndexOf(form.glass().grid().workingLines, line);
        ASSERT_GE(n, 0) << line;
        form.GlassRowClick(n + 1);
    }

    void PickProduct(MainForm& form, const ProductChoice& c) {
        form.TypeChange(IndexOf(form.product().types.items, c.type));
        form.SystemChange(SystemIndex(form, c.system));
        for (int k = 0; k < 4; ++k) {
            if (c.sections[k])
                form.SectionChange(k, IndexOf(form.product().sections[k].items, *c.sections[k]));
        }
    }

    void PickSpacer(MainForm& form, const ProductChoice& c) {
        std::vector<std::string> names;
        for (const auto& line : form.product().spacers.items)
            names.push_back(FieldAt(line, 0));
        form.SpacerChange(IndexOf(names, *c.spacer));
    }

    void PickDoor(MainForm& form, const ProductChoice& c) {
        if (c.infill)
            form.InfillChange(*c.infill);
        if (c.panel)
            form.PanelChange(*c.panel + 1);
    }

    // The orders a user takes in the window; each on a form of its own.
    std::vector<std::pair<std::string, std::string>> WindowOrders(const ProductChoice& c) {
        std::vector<std::pair<std::string, std::string>> figures;
        {
            // Frames first, then the spacer, the glass and the door.
            auto form = Start();
            PickProduct(*form, c);
            if (c.lowProfileGaskets)
                form->OptionsChange(true, form->product().withFoam);
            PickSpacer(*form, c);
            PickGlass(*form, *c.glassLine);
            PickDoor(*form, c);
            figures.emplace_back("frames, spacer, glass, door", FiguresOf(*form));
        }
        {
            // No glass at all while the frames are chosen (an empty supplier tab), as a first
            // start whose remembered glass is not in the data leaves it; the glass comes last.
            auto form = Start();
            form->SupplierChange(0);  // "User Glass": none here
            PickDoor(*form, c);
            PickProduct(*form, c);
            PickSpacer(*form, c);
            if (c.lowProfileGaskets)
                form->OptionsChange(true, form->product().withFoam);
            PickGlass(*form, *c.glassLine);
            figures.emplace_back("empty glass, door, frames, spacer, glass", FiguresOf(*form));
        }
        {
            // Another product rated first (a slider, then a door), the glass and spacer chosen
            // before the product, the door after the glass.
            auto form = Start();
            PickProduct(*form, ChoiceOf("Vertical Slider", "Ventra Slider"));
            PickProduct(*form, ChoiceOf("Hinge Door Single", "Aluline Door"));
            form->InfillChange(Infill::HalfGlazed);
            PickGlass(*form, *c.glassLine);
            PickSpacer(*form, c);
            PickProduct(*form, c);
            if (c.lowProfileGaskets)
                form->OptionsChange(true, form->product().withFoam);
            form->InfillChange(Infill::FullPanel);
            form->PanelChange(3);
            PickDoor(*form, c);
            figures.emplace_back("other products, glass, spacer, frames, door", FiguresOf(*form));
        }
        return figures;
    }

    testing::TempFolder dir;
    std::vector<std::unique_ptr<MemorySettingsStore>> stores;
    FakeHost host;
    FixedClock clock{DateTime{2026, 12, 12, 9, 0, 0}};
};

std::string GlassLine(const MainForm& form, size_t n) {
    return std::string(form.dataset().Lines(Section::GlassFull).NonBlank()[n]);
}

TEST_F(ProductOrderTest, EveryTypeGivesTheSameFiguresInEveryOrder) {
    auto probe = Start();
    // A glass of each kind: a supplier's own psi, a triple, a plain one; spacers other than the
    // lowest psi the start picks.
    const std::string glass[] = {GlassLine(*probe, 16), GlassLine(*probe, 3),
                                 GlassLine(*probe, 120)};
    struct Case {
        const char* type;
        const char* system;
        const char* sections[4];  // "" keeps what the window selects
        size_t glass;
        const char* spacer;
        bool lowProfile = false;
        std::optional<Infill> infill = std::nullopt;
        std::optional<int> panel = std::nullopt;
    };
    const Case cases[] = {
        {"Casement", "Ventra 70", {"VN102", "VN202", "VN302", ""}, 0, "Thermobar TS"},
        {"Casement", "Ventra 70", {"VN101F", "VN201F", "VN301F", ""}, 1, "Aluminium Spacer", true},
        {"Tilt Turn", "Ventra 70", {"VT103", "VT203", "VT302", "VTB44"}, 2, "Hybrid Steel"},
        {"Top Swing", "Halcyon 60", {"", "HT202", "HT302", "HTB28"}, 0, "Edgetherm Classic"},
        {"Vertical Slider", "Ventra Slider", {"VR402", "VR502", "VR602", ""}, 0, "Polyflex Grey"},
        {"BiFold", "Foldline 70", {"KB402", "KB502", "KB602", "KBB28"}, 0, "Foamline Standard"},
        {"Patio", "Aluslide 90", {"AP402", "AP501", "AP603", ""}, 2, "Hybrid Steel", true},
        {"Hinge Door Single",
         "Ventra Door",
         {"VD402", "VD502", "VD602", ""},
         1,
         "Thermobar Standard",
         false,
         Infill::HalfGlazed,
         2},
        {"Hinge Door Single",
         "Aluline Door",
         {"AD401", "AD502", "AD602", ""},
         2,
         "Thermobar Standard",
         false,
         Infill::FullPanel,
         9},
        {"Hinge Door Single",
         "Ventra Door",
         {"VD401", "VD501", "VD603", ""},
         0,
         "Thermobar Standard",
         false,
         Infill::Glazed},
        {"Hinge Door Double", "Ventra Door", {"VD402", "VD502", "VD612", ""}, 0, "Edgetherm Plus"},
    };
    for (const Case& c : cases) {
        ProductChoice choice = ChoiceOf(c.type, c.system);
        for (size_t k = 0; k < 4; ++k) {
            if (*c.sections[k])
                choice.sections[k] = c.sections[k];
        }
        choice.glassLine = glass[c.glass];
        choice.spacer = c.spacer;
        choice.lowProfileGaskets = c.lowProfile;
        choice.infill = c.infill;
        choice.panel = c.panel;
        const std::string expected = CommandLine(choice);
        SCOPED_TRACE(expected);
        EXPECT_EQ(expected.find("rating npd"), std::string::npos);  // every case is rated
        for (const auto& [order, figures] : WindowOrders(choice))
            EXPECT_EQ(figures, expected) << order;
    }
}

// A type given without a system (the window's --type alone) shows what a click on the type
// shows; everywhere else an empty system is a choice that is not offered, said in the words the
// command line uses.
TEST_F(ProductOrderTest, ATypeWithoutASystemIsTheTypeAsAClickShowsIt) {
    for (const char* type : {"Patio", "Hinge Door Single", "Casement"}) {
        SCOPED_TRACE(type);
        auto clicked = Start();
        clicked->TypeChange(IndexOf(clicked->product().types.items, type));

        auto given = Start();
        ProductChoice choice = ChoiceOf(type, "");
        choice.systemFromType = true;
        const auto error = ApplyProductChoice(*given, choice);
        ASSERT_FALSE(error.has_value()) << DescribeChoiceError(*error, *given);
        EXPECT_EQ(FiguresOf(*given), FiguresOf(*clicked));

        auto refused = Start();
        const auto notOffered = ApplyProductChoice(*refused, ChoiceOf(type, ""));
        ASSERT_TRUE(notOffered.has_value());
        EXPECT_EQ(notOffered->what, ChoiceError::What::System);
        const std::string message = DescribeChoiceError(*notOffered, *refused);
        EXPECT_TRUE(message.starts_with("--system \"\" is not offered for " + std::string(type) +
                                        "; offered: \""))
            << message;
    }
}

// The orders users reported: a double door and a bifold whose frames were picked while no glass
// was chosen, the glass picked last ("npd" until a frame was picked again).
TEST_F(ProductOrderTest, DoorFramesPickedBeforeTheGlassAreRatedOnceTheGlassIsPicked) {
    auto probe = Start();
    ProductChoice doubleDoor = ChoiceOf("Hinge Door Double", "Ventra Door");
    doubleDoor.sections[0] = "VD402";
    doubleDoor.sections[2] = "VD612";
    doubleDoor.spacer = "Edgetherm Plus";
    doubleDoor.glassLine = GlassLine(*probe, 40);
    ProductChoice bifold = ChoiceOf("BiFold", "Foldline 70");
    bifold.sections[0] = "KB402";
    bifold.sections[1] = "KB501";
    bifold.sections[2] = "KB602";
    bifold.sections[3] = "KBB28";
    bifold.spacer = "Foamline S";
    bifold.glassLine = GlassLine(*probe, 16);
    for (const ProductChoice& choice : {doubleDoor, bifold}) {
        auto form = Start();
        form->SupplierChange(0);  // "User Glass", empty here: no glass
        PickProduct(*form, choice);
        PickSpacer(*form, choice);
        EXPECT_EQ(form->calc().State().storedRating, kNotAvailable) << choice.type;
        PickGlass(*form, *choice.glassLine);
        EXPECT_NE(form->calc().State().storedRating, kNotAvailable) << choice.type;
        EXPECT_EQ(FiguresOf(*form), CommandLine(choice));
    }
}

// A slider whose frames have no door data is "npd" however it was reached: choosing the glass
// after the frames once rated it on frames of Uf 0.
TEST_F(ProductOrderTest, ASliderWithoutFrameDataStaysNpdWhenTheGlassComesAfter) {
    std::string data = dir.Read("DAZ.DAT");
    const std::string line = "VR402+VR502+VR602,";
    const size_t at = data.find(line);
    ASSERT_NE(at, std::string::npos);
    data.erase(at, data.find("\r\n", at) + 2 - at);
    dir.Write("DAZ.DAT", data);

    auto probe = Start();
    ProductChoice slider = ChoiceOf("Vertical Slider", "Ventra Slider");
    slider.sections[0] = "VR402";
    slider.sections[1] = "VR502";
    slider.sections[2] = "VR602";
    slider.spacer = "Polyflex Grey";
    slider.glassLine = GlassLine(*probe, 5);
    const std::string expected = CommandLine(slider);
    EXPECT_NE(expected.find("rating npd"), std::string::npos) << expected;

    auto form = Start();
    PickProduct(*form, slider);
    PickGlass(*form, *slider.glassLine);
    EXPECT_EQ(FiguresOf(*form), expected);
    PickSpacer(*form, slider);
    form->OptionsChange(false, false);
    PickGlass(*form, GlassLine(*probe, 6));
    PickGlass(*form, *slider.glassLine);
    EXPECT_EQ(FiguresOf(*form), expected);
    for (const auto& [order, figures] : WindowOrders(slider))
        EXPECT_EQ(figures, expected) << order;
}

// The command line offers the door panels the window's grid offers: every panel for a full
// panel door, the first three for a half glazed one, none where the grid is not shown.
TEST_F(ProductOrderTest, DoorPanelsAreTheOnesTheWindowOffers) {
    ProductChoice door = ChoiceOf("Hinge Door Single", "Ventra Door");
    const auto refused = [&](std::optional<Infill> infill, int panel) {
        ProductChoice c = door;
        c.infill = infill;
        c.panel = panel;
        auto form = Start();
        return ApplyProductChoice(*form, c);
    };
    const auto half = refused(Infill::HalfGlazed, 7);
    ASSERT_TRUE(half.has_value());
    EXPECT_EQ(half->what, ChoiceError::What::Panel);
    EXPECT_EQ(half->offered, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_FALSE(refused(Infill::HalfGlazed, 2).has_value());
    EXPECT_FALSE(refused(Infill::FullPanel, 7).has_value());
    EXPECT_FALSE(refused(std::nullopt, 14).has_value());  // a first start is "Full Panel"
    EXPECT_TRUE(refused(std::nullopt, 15).has_value());   // past the last panel
    const auto glazed = refused(Infill::Glazed, 0);
    ASSERT_TRUE(glazed.has_value());
    EXPECT_TRUE(glazed->offered.empty());
    door.type = "Casement";
    door.system = "Ventra 70";
    EXPECT_TRUE(refused(std::nullopt, 0).has_value());

    // The window's grid: the same count for the same door.
    EXPECT_EQ(OfferedPanelCount(true, Infill::HalfGlazed, 15), 3u);
    EXPECT_EQ(OfferedPanelCount(true, Infill::HalfGlazed, 2), 2u);
    EXPECT_EQ(OfferedPanelCount(true, Infill::FullPanel, 15), 15u);
    EXPECT_EQ(OfferedPanelCount(false, Infill::FullPanel, 15), 0u);
}

// The grid marks the glass that is rated, wherever the choice came from (the screenshot's and
// the command line's glass line), not the row the start left selected.
TEST_F(ProductOrderTest, TheGlassChosenIsTheGridsSelectedRow) {
    auto probe = Start();
    for (const size_t n : {size_t{0}, size_t{16}, size_t{200}}) {
        ProductChoice c = ChoiceOf("Casement", "Ventra 70");
        c.glassLine = GlassLine(*probe, n);
        auto form = Start();
        ASSERT_FALSE(ApplyProductChoice(*form, c).has_value());
        EXPECT_EQ(form->glass().grid().CurrentLine(), *c.glassLine);
        EXPECT_EQ(form->glass().specText(), FieldAt(*c.glassLine, 0));
    }
}

// A form without grid rows leaves a supplier's list unsorted until its order is read, yet starts
// on the glass the window starts on (the row below the remembered glass in the sorted list),
// keeps current the glass a supplier change leaves current, and rates the same product: also
// where the sort hands a line back as another text (a "#" ending its key).
TEST_F(ProductOrderTest, AFormWithoutGridRowsChoosesTheWindowsGlass) {
    const std::string hashLine = "4/16/4 Float/Marked,AGC,1.1,#,";
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "a marked line first in its supplier's list" : "the sample");
        if (marked) {
            std::ifstream in(dir.path() / "DAZ.DAT", std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            const std::string tag = "<MemoGlassFull>\r\n";
            bytes.insert(bytes.find(tag) + tag.size(), hashLine + "\r\n");
            in.close();
            std::ofstream(dir.path() / "DAZ.DAT", std::ios::binary) << bytes;
        }
        auto window = Start();
        auto hidden = Start(false);
        ASSERT_FALSE(window->glass().grid().CurrentLine().empty());
        EXPECT_EQ(hidden->glass().grid().CurrentLine(), window->glass().grid().CurrentLine());
        EXPECT_EQ(FiguresOf(*hidden), FiguresOf(*window));

        const int agc = IndexOf(window->glass().grid().supplierChoice.items, "AGC");
        ASSERT_GE(agc, 0);
        for (MainForm* form : {window.get(), hidden.get()})
            form->SupplierChange(agc);
        EXPECT_EQ(hidden->glass().grid().CurrentLine(), window->glass().grid().CurrentLine());
        EXPECT_EQ(FiguresOf(*hidden), FiguresOf(*window));

        ProductChoice c = ChoiceOf("Casement", "Ventra 70");
        c.glassLine = GlassLine(*window, 30);
        for (MainForm* form : {window.get(), hidden.get()})
            ASSERT_FALSE(ApplyProductChoice(*form, c).has_value());
        EXPECT_EQ(FiguresOf(*hidden), FiguresOf(*window));
    }
}

// Loading the data again (the About box's update check) keeps the product and its figures, a
// slider's and a door's included.
TEST_F(ProductOrderTest, AReloadKeepsTheFigures) {
    for (const char* type : {"Vertical Slider", "Hinge Door Double", "Casement"}) {
        SCOPED_TRACE(type);
        auto form = Start();
        form->HintOk(61);  // else every load turns to the single door the notice announces
        const auto& types = form->product().types.items;
        form->TypeChange(IndexOf(types, type));
        form->GlassRowClick(5);
        const std::string before = FiguresOf(*form);
        ASSERT_TRUE(form->OpenDataset(true));
        EXPECT_EQ(FiguresOf(*form), before);
        EXPECT_EQ(form->calc().State().verticalSliderMode,
                  form->calc().State().type == ProductType::VerticalSlider);
    }
}

// A door turned from "Full Panel" to "Half Glazed" is not left with a panel the half glazed grid
// does not offer: it takes the first, as the command line does.
TEST_F(ProductOrderTest, AHalfGlazedDoorNeverKeepsAPanelItsGridDoesNotOffer) {
    ProductChoice door = ChoiceOf("Hinge Door Single", "Ventra Door");
    door.infill = Infill::HalfGlazed;
    auto form = Start();
    form->InfillChange(Infill::FullPanel);
    form->PanelChange(10);
    form->InfillChange(Infill::HalfGlazed);
    EXPECT_EQ(form->glass().panels().row, 1);
    EXPECT_EQ(FiguresOf(*form), CommandLine(door));
    form->PanelChange(3);
    form->InfillChange(Infill::FullPanel);
    form->InfillChange(Infill::HalfGlazed);
    EXPECT_EQ(form->glass().panels().row, 3);  // one it offers stays
}

}  // namespace
}  // namespace daz
