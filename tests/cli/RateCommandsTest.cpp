/*
 * Drives the command-line program through RunCommand, which returns an exit status with the
 * captured standard output and error, and checks the rate, grid and uf-matrix commands against the
 * sample dataset. Most checks match JSON or CSV text by substring instead of parsing it, so the
 * exact spelling of keys, quotes and trailing commas in the writer's output matters. Two tests
 * also start a MainForm with an in-memory settings store, a silent host and a fixed clock. They
 * drive its change handlers as a user would and require the command's rating, band and shown U
 * value to equal the form's calculation state. The last tests feed unratable glass and an edited
 * copy of the dataset to show how missing figures are reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/TempFolder.h"
#include "CliRunner.h"
#include "app/MainForm.h"
#include "app/ProductOutputs.h"
#include "app/SilentMainHost.h"
#include "calc/UValue.h"
#include "cli/Json.h"
#include "core/Fields.h"
#include "settings/MemorySettingsStore.h"

namespace daz {
namespace {

using testing::RunCommand;

// Path of the sample dataset, supplied at build time as a preprocessor definition; the
// vertical-slider test copies and edits a file from it rather than reading it in place.
const std::string kSample = DAZ_SAMPLE_DATA_DIR;

// Puts the type and system in fixed places and appends extras after them, e.g.
// RateArgs("Casement", "Ventra 70", {"--json"}) gives eight arguments ending in --json.
std::vector<std::string> RateArgs(const std::string& type, const std::string& system,
                                  std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"rate", "--data-dir", kSample, "--type",
                                  type,   "--system",   system};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Every output check goes through this; keys are searched with their opening quote and colon so
// that, for example, "band": is not found inside "dser_band":.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One product of each type in the sample, run in JSON and then in text. The vertical slider is
// rated by DAZ like the windows but still has a door object, which is why ratingName and door are
// separate columns.
TEST(RateCommand, EveryProductTypeOfTheSample) {
    struct Case {
        const char* type;
        const char* system;
        const char* ratingName;
        bool door;
    };
    const Case cases[] = {
        {"Casement", "Ventra 70", "DAZ", false},
        {"Tilt Turn", "Ventra 70", "DAZ", false},
        {"Top Swing", "Halcyon 60", "DAZ", false},
        {"Vertical Slider", "Ventra Slider", "DAZ", true},
        {"BiFold", "Foldline 70", "DSER", true},
        {"Patio", "Glidemaster 65", "DSER", true},
        {"Hinge Door Single", "Ventra Door", "DSER", true},
        {"Hinge Door Double", "Ventra Door", "DSER", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto run = RunCommand(RateArgs(c.type, c.system, {"--json"}));
        // ASSERT ends the whole test at the first failing product; SCOPED_TRACE above names which
        // one.
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string& j = run.out;
        EXPECT_TRUE(Has(j, std::string("\"type\":\"") + c.type + "\"")) << j;
        EXPECT_TRUE(Has(j, "\"performance_determined\":true")) << j;
        EXPECT_TRUE(Has(j, std::string("\"rating_name\":\"") + c.ratingName + "\""));
        EXPECT_EQ(Has(j, "\"door\":{"), c.door);
        // A rating of 999 followed by a comma is what an unratable product writes (see the glass
        // test below), so every sample product must avoid it.
        EXPECT_FALSE(Has(j, "\"rating\":999,")) << j;
        // Only the presence of each key is checked, not its value or its position in the object.
        for (const char* key :
             {"\"sections\":[", "\"lookup_keys\":[", "\"frame_records\":[",
              "\"window_area\":", "\"memo_u\":", "\"memo_f\":", "\"u_br443\":", "\"u_en14351\":",
              "\"u_docl\":", "\"u_shown\":", "\"band\":", "\"window_g\":", "\"air_leakage_term\":",
              "\"sel\":", "\"gasket_fraction\":", "\"panel_share\":"}) {
            EXPECT_TRUE(Has(j, key)) << key;
        }
        const auto text = RunCommand(RateArgs(c.type, c.system));
        EXPECT_EQ(text.status, 0);
        // Text mode prints the rating name followed by a colon, e.g. "DSER:" for a bifold.
        EXPECT_TRUE(Has(text.out, std::string(c.ratingName) + ":")) << text.out;
    }
}

// Each value the window's lists would not offer, and a missing --type, is a usage error: status 2
// and a message on standard error naming the rejected option.
TEST(RateCommand, ChoicesTheListsDoNotOfferAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {RateArgs("Sash Window", "Ventra 70"), "--type \"Sash Window\" is not offered"},
        {RateArgs("Casement", "Nope"), "--system \"Nope\" is not offered for Casement; offered:"},
        {RateArgs("Casement", "Ventra 70", {"--outer", "ZZ1"}), "--outer \"ZZ1\" is not offered"},
        {RateArgs("Casement", "Ventra 70", {"--method", "fast"}), "--method takes"},
        {RateArgs("Casement", "Ventra 70", {"--glass-row", "99999"}), "past the last glass line"},
        {RateArgs("Casement", "Ventra 70", {"--spacer", "Unobtainium"}), "is not a spacer bar"},
        {{"rate", "--data-dir", kSample, "--system", "Ventra 70"}, "--type is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto run = RunCommand(c.args);
        // EXPECT rather than ASSERT so every case is reported even after one fails.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Has(run.err, c.reason)) << run.err;
    }
}

// Ventra 76 Beta is refused without --show-all and accepted with it; Ventra 65 is run with
// --legacy and must rate.
TEST(RateCommand, MarkedSystemsNeedShowAll) {
    EXPECT_EQ(RunCommand(RateArgs("Casement", "Ventra 76 Beta")).status, 2);
    EXPECT_EQ(RunCommand(RateArgs("Casement", "Ventra 76 Beta", {"--show-all"})).status, 0);
    EXPECT_EQ(RunCommand(RateArgs("Casement", "Ventra 65", {"--legacy"})).status, 0);
}

// Whole outputs are compared only for inequality, so any changed figure satisfies the check.
TEST(RateCommand, OptionsChangeTheResult) {
    const auto plain = RunCommand(RateArgs("Casement", "Ventra 70", {"--json"}));
    const auto gaskets =
        RunCommand(RateArgs("Casement", "Ventra 70", {"--json", "--low-profile-gaskets"}));
    // The trailing comma pins the value to exactly 0 rather than any number beginning with 0.
    EXPECT_TRUE(Has(gaskets.out, "\"gasket_fraction\":0,"));
    EXPECT_NE(plain.out, gaskets.out);
    const auto br443 =
        RunCommand(RateArgs("Casement", "Ventra 70", {"--json", "--method", "br443"}));
    EXPECT_NE(plain.out, br443.out);  // only u_shown differs
}

// grid writes CSV: a fixed header and then one line per glass; --supplier keeps rows of one
// supplier, and --sort takes a column number, where 3 is accepted and 8 is refused with status 2.
TEST(GridCommand, CsvWithHeaderAndOneRowPerGlass) {
    const auto run = RunCommand({"grid", "--data-dir", kSample, "--type", "Casement", "--system",
                                 "Ventra 70", "--supplier", "Pilkingtons", "--sort", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(run.out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Thk,Specification,Supplier,Centre Pane,g Value,Psi,DAZ,U Value*,SEL");
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        // The commas on both sides keep the match to a whole Supplier field.
        EXPECT_TRUE(Has(line, ",Pilkingtons,")) << line;
    }
    EXPECT_GT(rows, 0);
    EXPECT_EQ(RunCommand({"grid", "--data-dir", kSample, "--type", "Casement", "--system",
                          "Ventra 70", "--sort", "8"})
                  .status,
              2);
    const auto door = RunCommand({"grid", "--data-dir", kSample, "--type", "Patio", "--system",
                                  "Glidemaster 65", "--supplier", "AGC"});
    // rfind(..., 0) == 0 is a starts-with test: a door's header has DSER in the seventh column
    // where a window's has DAZ.
    EXPECT_EQ(door.out.rfind("Thk,Specification,Supplier,Centre Pane,g Value,Psi,DSER,", 0), 0u);
}

TEST(UfMatrixCommand, ThreeBlocks) {
    const auto run = RunCommand({"uf-matrix", "--data-dir", kSample, "--system", "Ventra 70"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Output must begin with block [1]; blocks [3] and [2] must each follow a blank line, but
    // their order against each other is not checked.
    EXPECT_EQ(run.out.rfind("[1],OF+BD\n", 0), 0u);
    EXPECT_TRUE(Has(run.out, "\n\n[3],"));
    EXPECT_TRUE(Has(run.out, "\n\n[2],"));
    EXPECT_EQ(RunCommand({"uf-matrix", "--data-dir", kSample, "--system", "Nope"}).status, 2);
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// A user clicking through the window's lists and "rate" asking for the same product give the
// same rating, band and U value: the command line is a client of the window's form.
TEST(RateCommand, SameFiguresAsTheWindowFormForEveryTypeAndSystem) {
    MemorySettingsStore store;
    SilentMainHost host;
    // A fixed clock keeps any date-dependent result the same on every run.
    const FixedClock clock(DateTime{2026, 12, 12, 10, 30, 0});
    MainForm form(kSample, store, clock, host);
    // FormShow and LoadOnFirstTick are called in that order, as the window starts, and the dataset
    // must be loaded afterwards.
    form.FormShow();
    form.LoadOnFirstTick();
    ASSERT_TRUE(form.lifecycle().datasetLoaded());
    // rate is given no glass option here, so the test passes only if the command's default glass
    // rates the same as this first glass line the form selects.
    const std::string firstGlass(form.dataset().Lines(Section::GlassFull).at(0));
    for (int t = 0; t < static_cast<int>(form.product().types.items.size()); ++t) {
        form.TypeChange(t);
        // The system list is read again inside the type loop, after TypeChange, so each type's own
        // systems are visited.
        for (int s = 0; s < static_cast<int>(form.product().systems.items.size()); ++s) {
            form.SystemChange(s);
            form.SelectGlassLine(firstGlass);
            const std::string type = form.product().types.Text();
            // A system item holds several fields; field 0 is the name that --system takes.
            const std::string system = FieldAt(form.product().systems.Text(), 0);
            SCOPED_TRACE(type + " / " + system);
            const auto run = RunCommand(RateArgs(type, system, {"--json"}));
            ASSERT_EQ(run.status, 0) << run.err;
            const CalcState& state = form.calc().State();
            EXPECT_TRUE(Has(run.out, "\"band\":\"" + ProductBand(form) + "\"")) << run.out;
            EXPECT_TRUE(
                Has(run.out, "\"rating\":" + cli::JsonWriter::FormatNumber(state.storedRating)))
                << run.out;
            // The expected U value is rebuilt from the form's own method, its glass Ug text read
            // with -1 as fallback and the psi of the first frame record, then formatted by the
            // JSON writer's own routine so the two strings match exactly.
            EXPECT_TRUE(Has(run.out, "\"u_shown\":" +
                                         cli::JsonWriter::FormatNumber(UValueByMethod(
                                             state, state.method, ReadNumber(state.glassUgText, -1),
                                             state.records[0].psi))))
                << run.out;
        }
    }
}

// A user choosing in the window's order (frames first, then the spacer bar, the glass row and
// the door) and `rate` given the same choices agree on the rating, band and U value, doors and
// sliders included.
TEST(RateCommand, TheWindowsOrderAndRateAgreeOnATableOfChoices) {
    struct Case {
        const char* type;
        const char* system;
        // Outer, vent and transom section codes, given to the form by list position and to the
        // command as --outer, --vent and --transom.
        const char* sections[3];
        // Zero-based row in the full glass section, passed unchanged as --glass-row.
        int glassRow;
        const char* spacer;
        const char* infill;  // "" for none
        int panel;           // -1 for none
    };
    const Case cases[] = {
        {"Casement", "Ventra 70", {"VN101", "VN201", "VN301"}, 7, "Thermobar TS", "", -1},
        {"Vertical Slider",
         "Ventra Slider",
         {"VR402", "VR502", "VR601"},
         16,
         "Hybrid Steel",
         "",
         -1},
        {"BiFold", "Foldline 70", {"KB402", "KB502", "KB602"}, 16, "Foamline S", "", -1},
        {"Patio", "Glidemaster 65", {"GM402", "GM501", "GM602"}, 60, "Edgetherm Plus", "", -1},
        {"Hinge Door Single",
         "Ventra Door",
         {"VD402", "VD502", "VD602"},
         90,
         "Foamline S",
         "half",
         2},
        {"Hinge Door Double",
         "Ventra Door",
         {"VD402", "VD502", "VD612"},
         40,
         "Edgetherm Plus",
         "",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MemorySettingsStore store;
        SilentMainHost host;
        const FixedClock clock(DateTime{2026, 12, 12, 10, 30, 0});
        MainForm form(kSample, store, clock, host);
        form.FormShow();
        form.LoadOnFirstTick();
        ASSERT_TRUE(form.lifecycle().datasetLoaded());
        // Finds an item by its whole text or by its first field; when none matches the expectation
        // fails and the list size is returned.
        const auto index = [](const std::vector<std::string>& items, std::string_view text) {
            const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
                return item == text || FieldAt(item, 0) == text;
            });
            EXPECT_NE(it, items.end()) << text;
            return static_cast<int>(it - items.begin());
        };
        form.TypeChange(index(form.product().types.items, c.type));
        form.SystemChange(index(form.product().systems.items, c.system));
        for (int k = 0; k < 3; ++k)
            form.SectionChange(k, index(form.product().sections[k].items, c.sections[k]));
        form.SpacerChange(index(form.product().spacers.items, c.spacer));
        // One glass line drives both sides: the form clicks it by field 1 and then selects its row
        // in the grid's working lines.
        const std::string glass(form.dataset().Lines(Section::GlassFull).at(c.glassRow));
        form.GlassClick(FieldAt(glass, 1));
        // GlassRowClick is given the position in workingLines plus one, while --glass-row takes
        // the unshifted dataset row.
        form.GlassRowClick(index(form.glass().grid().workingLines, glass) + 1);
        std::vector<std::string> extra{"--json",
                                       "--outer",
                                       c.sections[0],
                                       "--vent",
                                       c.sections[1],
                                       "--transom",
                                       c.sections[2],
                                       "--spacer",
                                       c.spacer,
                                       "--glass-row",
                                       std::to_string(c.glassRow)};
        // An empty infill skips the choice on both sides; otherwise 'h' picks half glazed and any
        // other first letter the full panel.
        if (*c.infill) {
            form.InfillChange(*c.infill == 'h' ? Infill::HalfGlazed : Infill::FullPanel);
            extra.insert(extra.end(), {"--infill", c.infill});
        }
        // The form's panel is one above the command's, e.g. case panel 2 goes to PanelChange(3)
        // and to --panel 2.
        if (c.panel >= 0) {
            form.PanelChange(c.panel + 1);
            extra.insert(extra.end(), {"--panel", std::to_string(c.panel)});
        }
        const auto run = RunCommand(RateArgs(c.type, c.system, extra));
        ASSERT_EQ(run.status, 0) << run.err;
        const CalcState& state = form.calc().State();
        // Each chosen combination must give the form a real rating, so the comparisons below are
        // between figures rather than two unavailable results.
        EXPECT_NE(state.storedRating, kNotAvailable);
        EXPECT_TRUE(
            Has(run.out, "\"rating\":" + cli::JsonWriter::FormatNumber(state.storedRating) + ","))
            << run.out;
        EXPECT_TRUE(Has(run.out, "\"band\":\"" + ProductBand(form) + "\"")) << run.out;
        EXPECT_TRUE(Has(run.out,
                        "\"u_shown\":" + cli::JsonWriter::FormatNumber(UValueByMethod(
                                             state, state.method, ReadNumber(state.glassUgText, -1),
                                             state.records[0].psi))))
            << run.out;
    }
}

// The door panels `rate` takes are the ones the window's grid offers.
TEST(RateCommand, APanelTheWindowDoesNotOfferIsRefusedWithWhatIsOffered) {
    // A half-glazed single hinge door offers panels 0 to 2, so 7 is refused with the list; the
    // same 7 is accepted with a full panel, and a casement refuses any --panel.
    const auto half = RunCommand(
        RateArgs("Hinge Door Single", "Ventra Door", {"--infill", "half", "--panel", "7"}));
    EXPECT_EQ(half.status, 2);
    EXPECT_TRUE(Has(half.err,
                    "--panel 7 is not offered for Hinge Door Single Half Glazed; "
                    "offered: \"0\", \"1\", \"2\""))
        << half.err;
    EXPECT_EQ(RunCommand(RateArgs("Hinge Door Single", "Ventra Door",
                                  {"--infill", "panel", "--panel", "7"}))
                  .status,
              0);
    const auto window = RunCommand(RateArgs("Casement", "Ventra 70", {"--panel", "0"}));
    EXPECT_EQ(window.status, 2);
    EXPECT_TRUE(Has(window.err, "has no door panel to choose")) << window.err;
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// The text of a string field of a JSON object written on one line, "" when it is missing.
std::string StringField(const std::string& json, const std::string& key) {
    // A value that is null or not a string lacks the opening quote in the head, so it reads as ""
    // like a missing key.
    const std::string head = "\"" + key + "\":\"";
    const size_t at = json.find(head);
    if (at == std::string::npos)
        return {};
    const size_t from = at + head.size();
    // If no closing quote follows, find gives npos and substr takes the rest of the text.
    return json.substr(from, json.find('"', from) - from);
}

// `text` as a JSON string literal (quotes only: the reasons hold no other escaped character).
std::string JsonQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}

// A glass whose centre-pane U or g is missing, not a number or impossible, and no glass at all,
// give a product without a rating: no band, no U value, no figure, and the reason in words;
// a door's own DSER agrees. A valid glass is rated as before.
TEST(RateCommand, AGlassThatCannotBeRatedGivesNoFigures) {
    // Each glass is a dataset-style line of specification, supplier, centre-pane U and g; the
    // all-commas line has every field empty.
    const struct {
        const char* glass;
        const char* why;  // "" for a glass that rates
    } glasses[] = {
        {"4/16/4 Bad,Test,-1,0.6", "the centre-pane U value -1 is outside 0 to 10 W/m²K"},
        {"4/16/4 Abc,Test,abc,0.6", "the glass's centre-pane U value \"abc\" is not a number"},
        {",,,,", "no glass is chosen"},
        {"4/16/4 Big,Test,1.2,7", "the g value 7 is outside 0 to 1"},
        {"4/16/4 Huge,Test,12,0.6", "the centre-pane U value 12 is outside 0 to 10 W/m²K"},
        {"4/16/4 Thin,Test,0.05,0.6",
         "the centre-pane U value 0.05 is below 0.1 W/m²K, the lowest the calculation takes"},
        {"4/16/4 No g,Test,1.2,", "the glass has no g value"},
        {"4/16/4 Ok,Test,1.2,0.6", ""},
    };
    // A window and a door, so both the window's figures and the door's own DSER figures are
    // checked.
    const std::pair<const char*, const char*> products[] = {{"Casement", "Ventra 70"},
                                                            {"Hinge Door Double", "Ventra Door"}};
    for (const auto& [type, system] : products) {
        for (const auto& c : glasses) {
            SCOPED_TRACE(std::string(type) + ": " + c.glass);
            const bool rated = *c.why == '\0';
            const auto json = RunCommand(RateArgs(type, system, {"--glass", c.glass, "--json"}));
            // An unratable glass still exits 0: it is a result to report, not a usage error.
            ASSERT_EQ(json.status, 0) << json.err;
            const std::string& j = json.out;
            EXPECT_TRUE(Has(j, std::string("\"rated\":") + (rated ? "true" : "false")));
            const auto text = RunCommand(RateArgs(type, system, {"--glass", c.glass}));
            ASSERT_EQ(text.status, 0) << text.err;
            if (rated) {
                EXPECT_TRUE(Has(j, "\"not_rated_because\":null")) << j;
                EXPECT_FALSE(StringField(j, "band").empty()) << j;
                // A rated product that writes a door object must also give it a DSER band.
                EXPECT_FALSE(StringField(j, "dser_band").empty() && Has(j, "\"door\":")) << j;
                EXPECT_FALSE(Has(j, "\"rating\":999,"));
                EXPECT_TRUE(Has(text.out, "U value:     BR443 ")) << text.out;
                continue;
            }
            // The reason is compared as a JSON literal, so the quotes in the "abc" reason must be
            // escaped in the output.
            EXPECT_TRUE(Has(j, "\"not_rated_because\":" + JsonQuoted(c.why))) << j;
            // An unrated product still writes 999 as its rating while every derived figure is
            // null.
            EXPECT_TRUE(Has(j, "\"rating\":999,"));
            for (const char* key :
                 {"u_br443", "u_en14351", "u_docl", "u_shown", "band", "window_g", "sel"})
                EXPECT_TRUE(Has(j, std::string("\"") + key + "\":null")) << key;
            if (Has(j, "\"door\":")) {
                for (const char* key : {"ud", "dser", "dser_band"})
                    EXPECT_TRUE(Has(j, std::string("\"") + key + "\":null")) << key;
            }
            EXPECT_TRUE(Has(j, "\"verdict\":\"not-rated\""));
            EXPECT_TRUE(Has(text.out, "U value:     not available\n")) << text.out;
            EXPECT_TRUE(Has(text.out, std::string("not available: ") + c.why)) << text.out;
        }
    }
}

// A vertical slider whose sections have no door data has no frame: not rated, and its grid rows
// read "npd" rather than the ratings of a window without a frame.
TEST(RateCommand, AVerticalSliderWithoutDoorDataIsNotRatedAnywhere) {
    testing::TempFolder temp;
    // Read in binary so the file's line endings survive the copy unchanged.
    std::ifstream in(std::filesystem::path(kSample) / "DAZ.DAT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Searching with the leading newline matches the line only at its start; the erase runs from
    // just after that newline through the line's own newline, so the whole line and its ending go
    // and the previous line stays intact.
    const size_t at = bytes.find("\nVR401+VR501+VR601,");
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at + 1, bytes.find('\n', at + 1) - at);
    temp.Write("DAZ.DAT", bytes);
    const std::vector<std::string> product{"--data-dir", temp.path().string(),
                                           "--type",     "Vertical Slider",
                                           "--system",   "Ventra Slider"};
    std::vector<std::string> rate{"rate", "--json"};
    rate.insert(rate.end(), product.begin(), product.end());
    const auto run = RunCommand(rate);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out,
                    "\"rated\":false,\"not_rated_because\":\"there is no frame data for "
                    "these sections (npd)\""))
        << run.out;
    std::vector<std::string> grid{"grid"};
    grid.insert(grid.end(), product.begin(), product.end());
    const auto rows = RunCommand(grid);
    ASSERT_EQ(rows.status, 0) << rows.err;
    std::istringstream lines(rows.out);
    std::string line;
    std::getline(lines, line);  // the header
    int count = 0;
    // Every grid row must show npd in two adjacent columns, whatever glass it lists.
    for (; std::getline(lines, line); ++count)
        EXPECT_TRUE(Has(line, ",npd,npd,")) << line;
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace daz
