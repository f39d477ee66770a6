#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/TempFolder.h"
#include "CliRunner.h"
#include "app/CatalogueExport.h"
#include "app/CatalogueVerdict.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "calc/UValue.h"
#include "cli/ProductOptions.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "dataset/DatasetFile.h"

namespace daz {
namespace {

using testing::RunCommand;
using testing::TempFolder;

const std::string kSample = DAZ_SAMPLE_DATA_DIR;

// A row as the batch gave it, kept with its own copies of the texts.
struct KeptRow {
    std::string type, system, glassLine, spacer;
    std::array<std::string, 4> sections;
    std::string sel;
    CatalogueRow row;  // its texts are the rater's: read the copies above
};

KeptRow Keep(const CatalogueRow& row) {
    KeptRow k{std::string(row.type),
              std::string(row.system),
              std::string(row.glassLine),
              std::string(row.spacer),
              {},
              std::string(row.sel),
              row};
    for (size_t i = 0; i < 4; ++i)
        k.sections[i] = std::string(row.sections[i]);
    return k;
}

// The same product chosen one at a time as `daz-cli rate` chooses it.
std::unique_ptr<cli::Product> RateOneAtATime(const KeptRow& k,
                                             const std::vector<std::string>& options) {
    std::vector<std::string> words{"--data-dir", kSample,   "--type",    k.type,     "--system",
                                   k.system,     "--glass", k.glassLine, "--spacer", k.spacer};
    words.insert(words.end(), options.begin(), options.end());
    const char* lists[] = {"--outer", "--vent", "--transom", "--bead"};
    for (size_t i = 0; i < 4; ++i) {
        if (!k.sections[i].empty()) {
            words.push_back(lists[i]);
            words.push_back(k.sections[i]);
        }
    }
    const cli::Args args(words, cli::ProductSpec({}, {}));
    std::ostringstream out, err;
    // The product's form keeps the clock: it outlives this call.
    static const FixedClock clock(DateTime{2026, 12, 12, 10, 30, 0});
    cli::CliContext ctx{out, err, "/nonexistent/daz-cli", clock};
    return cli::BuildProduct(args, ctx);
}

// Rows spread over the whole sample catalogue: every so many, and the first row and the first
// rated row of each system, so that every type and the rows without data are among them.
std::vector<KeptRow> SampleRows(const CataloguePlan& plan, uint64_t samples) {
    std::vector<KeptRow> kept;
    CatalogueRater rater(plan);
    uint64_t index = 0;
    std::string lastSystem;
    bool ratedSeen = false;
    const uint64_t stride = plan.RowCount() / samples + 1;
    for (uint64_t item = 0; item < plan.ItemCount(); ++item) {
        rater.RateItem(item, [&](const CatalogueRow& row) {
            const std::string system = std::string(row.type) + "|" + std::string(row.system);
            const bool firstOfSystem = system != lastSystem;
            if (firstOfSystem) {
                lastSystem = system;
                ratedSeen = false;
            }
            const bool firstRated = row.rated && !ratedSeen;
            ratedSeen = ratedSeen || row.rated;
            if (index++ % stride == 0 || firstOfSystem || firstRated)
                kept.push_back(Keep(row));
        });
    }
    return kept;
}

// Rows of the sample catalogue under `filter` against the same products rated one at a time
// with the same options.
void ExpectRowsAsRatedOneAtATime(const CatalogueFilter& filter,
                                 const std::vector<std::string>& options, uint64_t samples) {
    const auto loaded = LoadDataset(kSample);
    ASSERT_TRUE(loaded.dataset);
    const CataloguePlan plan(*loaded.dataset, filter);
    const auto rows = SampleRows(plan, samples);
    ASSERT_GT(rows.size(), samples / 2);
    // The verdict columns judge as the window judges its product: England on the test's day.
    const RulePackSet rules = LoadRulePacks(std::filesystem::path(kSample) / "rules");
    const ComplianceChoice choice{Nation::England, ToDateNumber(2026, 12, 12)};
    const RulePack* rule = PackInForce(rules.packs, choice.nation, choice.date);
    ASSERT_NE(rule, nullptr);
    int rated = 0, notDetermined = 0;
    for (const KeptRow& k : rows) {
        SCOPED_TRACE(k.type + " / " + k.system + " / " + k.sections[0] + " " + k.sections[1] + " " +
                     k.sections[2] + " " + k.sections[3] + " / " + k.glassLine + " / " + k.spacer);
        const auto product = RateOneAtATime(k, options);
        ASSERT_TRUE(product);
        MainForm& form = *product->form;
        const CalcState& s = form.calc().State();
        const std::string cp = Trim(s.glassUgText);
        const double ug = cp.empty() ? 0 : ReadNumber(cp, -1);
        const double psi = s.records[0].psi;
        EXPECT_EQ(k.row.determined, s.performanceDetermined);
        EXPECT_EQ(k.row.psi, psi);
        EXPECT_EQ(k.row.method, s.method);
        if (k.row.determined) {
            EXPECT_EQ(k.row.uBr443, UValueBR443(s, ug, psi));
            EXPECT_EQ(k.row.uEn14351, UValueEN14351(s, ug, psi));
            EXPECT_EQ(k.row.uDocL, UValueDocL(s, ug, psi));
            EXPECT_EQ(k.row.uShown, UValueByMethod(s, s.method, ug, psi));
        }
        EXPECT_EQ(k.row.rating, s.storedRating);
        EXPECT_EQ(std::string(k.row.band), ProductBand(form));
        EXPECT_EQ(k.sel, ProductSelNumber(form));
        const auto verdict = CatalogueVerdictCells(k.row, rule);
        EXPECT_EQ(verdict[0], rule->id);
        EXPECT_EQ(verdict[1],
                  VerdictKey(ProductCompliance(ComplianceInputsOf(form, choice)).verdict));
        rated += k.row.rated ? 1 : 0;
        notDetermined += k.row.determined ? 0 : 1;
    }
    EXPECT_GT(rated, static_cast<int>(rows.size() / 4));
    EXPECT_GT(notDetermined, 0);
}

TEST(Catalogue, EveryRowIsTheProductRatedOneAtATime) {
    ExpectRowsAsRatedOneAtATime(CatalogueFilter{}, {}, 120);
}

// The options every product takes: EN 14351-1 (which the window refuses for types outside the
// casement family) and low profile gaskets.
TEST(Catalogue, OptionsRateAsTheyDoOneAtATime) {
    CatalogueFilter filter;
    filter.method = UMethod::EN14351;
    filter.lowProfileGaskets = true;
    ExpectRowsAsRatedOneAtATime(filter, {"--method", "en14351", "--low-profile-gaskets"}, 40);
}

std::string Catalogue(const CataloguePlan& plan, CatalogueFormat format, int jobs) {
    std::string text;
    RunCatalogue(plan, format, jobs, [&](std::string_view part) {
        text += part;
        return true;
    });
    return text;
}

TEST(Catalogue, OneJobAndManyGiveTheSameFile) {
    const auto loaded = LoadDataset(kSample);
    ASSERT_TRUE(loaded.dataset);
    CatalogueFilter filter;
    filter.system = "Ventra 70";
    filter.spacer = "Thermobar TS";
    const CataloguePlan plan(*loaded.dataset, filter);
    ASSERT_GT(plan.ItemCount(), 8u);  // more items than threads, so they interleave
    for (const auto format : {CatalogueFormat::Csv, CatalogueFormat::JsonLines}) {
        const std::string one = Catalogue(plan, format, 1);
        EXPECT_EQ(one, Catalogue(plan, format, 3));
        EXPECT_EQ(one, Catalogue(plan, format, 8));
        EXPECT_EQ(static_cast<uint64_t>(std::count(one.begin(), one.end(), '\n')),
                  plan.RowCount() + (format == CatalogueFormat::Csv ? 1 : 0));
    }
}

// A writer reuses the texts of the frame, glass, spacer bar and figures it has made: every
// line must still be the one a writer that never saw another row makes, across frames, spacer
// bars, doors without a Ug and rows without a rating.
TEST(CatalogueRowWriter, LinesFromKeptTextsAreTheLinesOfAFreshWriter) {
    const auto loaded = LoadDataset(kSample);
    ASSERT_TRUE(loaded.dataset);
    CatalogueFilter filter;
    filter.showAll = true;
    const CataloguePlan plan(*loaded.dataset, filter);
    CatalogueRater rater(plan);
    for (const auto format : {CatalogueFormat::Csv, CatalogueFormat::JsonLines}) {
        CatalogueRowWriter shared(format);
        uint64_t rows = 0;
        for (uint64_t item = 0; item < plan.ItemCount(); item += 3) {
            rater.RateItem(item, [&](const CatalogueRow& row) {
                std::string kept, fresh;
                shared.Append(row, kept);
                if (rows++ % 7 == 0) {
                    CatalogueRowWriter(format).Append(row, fresh);
                    ASSERT_EQ(kept, fresh);
                }
            });
        }
        EXPECT_GT(rows, 1000u);
    }
}

// An item's lines are made straight into the caller's text: they must be the lines Append makes
// row by row (which the test above holds to a fresh writer's), after what the text held.
TEST(CatalogueRowWriter, AnItemIsItsRowsOneByOne) {
    const auto loaded = LoadDataset(kSample);
    ASSERT_TRUE(loaded.dataset);
    CatalogueFilter filter;
    filter.showAll = true;
    const CataloguePlan plan(*loaded.dataset, filter);
    CatalogueRater itemRater(plan), rowRater(plan);
    for (const auto format : {CatalogueFormat::Csv, CatalogueFormat::JsonLines}) {
        CatalogueRowWriter writer(format), rowWriter(format);
        for (uint64_t item = 0; item < plan.ItemCount(); item += 11) {
            std::string made = "before\n", expected = "before\n";
            writer.AppendItem(itemRater, item, made);
            rowRater.RateItem(item,
                              [&](const CatalogueRow& row) { rowWriter.Append(row, expected); });
            ASSERT_EQ(made, expected) << "item " << item;
        }
    }
}

// Texts the dataset may hold that CSV and JSON must carry whole: commas, quotes, a backslash,
// a control character, text outside ASCII.
TEST(CatalogueRowWriter, QuotesAndEscapesTexts) {
    const std::string glass = "4/16/4 \"Clear\"\\Argon,Nord\x01\u00c9dge, 1.1 , 0.67 ,";
    CatalogueRow row;
    row.type = "Casement";
    row.system = "Ventra, 70";
    row.sections = {"VN101", "", "VN301", "VNB28"};
    row.glassLine = glass;
    row.spacer = "Bar \"S\"";
    row.determined = true;
    row.hasU = true;
    row.rated = true;
    row.psi = 0.041;
    row.uBr443 = 1.25;
    row.uEn14351 = 1.5;
    row.uDocL = 1.375;
    row.uShown = 1.375;
    row.rating = -10.5;
    row.band = "B";
    row.sel = "123";
    RulePack rule;  // the window limits of a rule in force: 1.375 is declared as 1.4
    rule.id = "test-rule";
    rule.limits[static_cast<size_t>(ProductKind::Window)].uMax = 1.4;
    rule.limits[static_cast<size_t>(ProductKind::Window)].bandMin = "A";
    std::string csv;
    CatalogueRowWriter(CatalogueFormat::Csv, &rule).Append(row, csv);
    EXPECT_EQ(
        csv,
        "Casement,\"Ventra, 70\",VN101,,VN301,VNB28,\"4/16/4 \"\"Clear\"\"\\Argon\","
        "Nord\x01\u00c9dge,1.1,0.67,\"Bar \"\"S\"\"\",0.041,1.25,1.5,1.375,docl,1.375,-10.5,B,"
        "123,test-rule,pass,U <= 1.4 W/m2K,\n");
    std::string json;
    row.rated = false;
    CatalogueRowWriter(CatalogueFormat::JsonLines).Append(row, json);
    EXPECT_EQ(json,
              "{\"type\":\"Casement\",\"system\":\"Ventra, 70\",\"sections\":[\"VN101\",\"\","
              "\"VN301\",\"VNB28\"],\"glass\":\"4/16/4 \\\"Clear\\\"\\\\Argon\","
              "\"supplier\":\"Nord\\u0001\u00c9dge\",\"ug\":\"1.1\",\"g\":\"0.67\","
              "\"spacer\":\"Bar \\\"S\\\"\",\"determined\":true,\"psi\":0.041,\"u_br443\":1.25,"
              "\"u_en14351\":1.5,\"u_docl\":1.375,\"method\":\"docl\",\"u_shown\":1.375,"
              "\"rating\":null,\"band\":null,\"sel\":\"123\",\"compliance_rule\":\"\","
              "\"compliance_verdict\":\"no-rule\",\"compliance_limit\":\"\","
              "\"compliance_reason\":\"\"}\n");
}

// A rating, band and sel longer than the room a writer keeps them in are kept whole elsewhere:
// the line is the same when it is made and when it is read back, beside a row kept as usual.
TEST(CatalogueRowWriter, KeepsLongFiguresWhole) {
    const std::string sel = "label 123, of a scheme whose numbers are longer than most";
    CatalogueRow row;
    row.type = "Casement";
    row.system = "Ventra 70";
    row.sections = {"VN101", "VN201", "VN301", "VNB28"};
    row.glassLine = "4/16/4,Crystal Units,1.1,0.67";
    row.spacer = "Thermobar TS";
    row.determined = row.hasU = row.rated = true;
    row.psi = 0.052;
    row.uBr443 = row.uEn14351 = row.uDocL = row.uShown = 1.25;
    row.rating = -10.5;
    row.band = "B";
    row.sel = sel;
    CatalogueRow other = row;
    other.figuresIndex = 1;
    other.sel = "123";
    const std::string csvStart =
        "Casement,Ventra 70,VN101,VN201,VN301,VNB28,4/16/4,Crystal Units,"
        "1.1,0.67,Thermobar TS,0.052,1.25,1.25,1.25,docl,1.25,-10.5,B,";
    const std::string jsonSel = ",\"sel\":\"";
    for (const auto format : {CatalogueFormat::Csv, CatalogueFormat::JsonLines}) {
        CatalogueRowWriter writer(format);
        std::string first, between, again;
        writer.Append(row, first);
        writer.Append(other, between);
        writer.Append(row, again);
        EXPECT_EQ(again, first);
        if (format == CatalogueFormat::Csv) {
            EXPECT_EQ(first, csvStart + "\"" + sel + "\",,no-rule,,\n");
            EXPECT_EQ(between, csvStart + "123,,no-rule,,\n");
        } else {
            EXPECT_NE(first.find(jsonSel + sel + "\",\"compliance_rule\""), std::string::npos)
                << first;
            EXPECT_NE(between.find(jsonSel + "123\",\"compliance_rule\""), std::string::npos)
                << between;
        }
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(BatchCommand, WritesTheFilteredRowsInOrder) {
    const auto run =
        RunCommand({"batch", "--data-dir", kSample, "--type", "Casement", "--system", "Halcyon 60",
                    "--supplier", "Crystal Units", "--spacer", "Thermobar TS", "--jobs", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = Lines(run.out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "type,system,outer,vent,transom,bead,glass,supplier,ug,g,spacer,psi,u_br443,"
              "u_en14351,u_docl,method,u_shown,rating,band,sel,compliance_rule,"
              "compliance_verdict,compliance_limit,compliance_reason");
    // The first product: the first section of each list with the first Crystal Units glass.
    EXPECT_EQ(lines[1].rfind("Casement,Halcyon 60,HL101,HL201,HL301,HLB20,4/16/4 Float/CU Warmcoat "
                             "Argon,Crystal Units,1.1,0.67,Thermobar TS,0.052,",
                             0),
              0u)
        << lines[1];
}

TEST(BatchCommand, FiltersThatMatchNothingWriteTheHeaderAlone) {
    TempFolder temp;
    for (const auto& filter : std::vector<std::vector<std::string>>{{"--type", "Conservatory"},
                                                                    {"--system", "No Such System"},
                                                                    {"--supplier", "Nobody"},
                                                                    {"--spacer", "No Such Bar"}}) {
        std::vector<std::string> args{"batch", "--data-dir", kSample, "--out",
                                      (temp.path() / "empty.jsonl").string()};
        args.insert(args.end(), filter.begin(), filter.end());
        auto run = RunCommand(args);
        EXPECT_EQ(run.status, 0) << filter[1];
        EXPECT_NE(run.err.find("only the header is written"), std::string::npos) << run.err;
        EXPECT_EQ(temp.Read("empty.jsonl"), "");

        args[4] = (temp.path() / "empty.csv").string();
        run = RunCommand(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(Lines(temp.Read("empty.csv")).size(), 1u);
    }
}

TEST(BatchCommand, AnUnwritableFileIsRefusedAndNothingIsLeft) {
    TempFolder temp;
    const auto missing = temp.path() / "no such folder" / "catalogue.csv";
    auto run = RunCommand(
        {"batch", "--data-dir", kSample, "--system", "Halcyon 60", "--out", missing.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    run = RunCommand({"batch", "--data-dir", kSample, "--out", (temp.path() / "x.txt").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(".csv or .jsonl"), std::string::npos);
}

// Thousands of threads would each take a rater and a stack for no gain: --jobs has a ceiling, and
// asking past it writes nothing.
TEST(BatchCommand, JobsPastTheCeilingAreRefusedAndNothingIsWritten) {
    TempFolder temp;
    const auto out = temp.path() / "catalogue.csv";
    for (const char* jobs : {"0", "257", "10000"}) {
        const auto run = RunCommand({"batch", "--data-dir", kSample, "--system", "Halcyon 60",
                                     "--jobs", jobs, "--out", out.string()});
        EXPECT_EQ(run.status, 2) << jobs;
        EXPECT_NE(run.err.find("--jobs takes a whole number from 1 to 256, not \"" +
                               std::string(jobs) + "\""),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
    }
    const auto run = RunCommand({"batch", "--data-dir", kSample, "--system", "Halcyon 60", "--jobs",
                                 "256", "--out", out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(Lines(temp.Read("catalogue.csv")).size(), 1u);
}

TEST(BatchCommand, ACancelledExportLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder temp;
    temp.Write("catalogue.csv", "old\n");
    const auto loaded = LoadDataset(kSample);
    ASSERT_TRUE(loaded.dataset);
    const CataloguePlan plan(*loaded.dataset, CatalogueFilter{});
    const auto result =
        WriteCatalogueFile(temp.path() / "catalogue.csv", plan, CatalogueFormat::Csv, 2,
                           [](uint64_t done, uint64_t) { return done < 20000; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(temp.Read("catalogue.csv"), "old\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(BatchCommand, ADatasetWithoutFrameDataRatesNothing) {
    TempFolder temp;
    std::ifstream in(std::filesystem::path(kSample) / "DAZ.DAT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const std::string tag : {"Memo1", "Memo2"}) {
        const size_t from = bytes.find("<" + tag + ">\r\n") + tag.size() + 4;
        bytes.erase(from, bytes.find("</" + tag + ">") - from);
    }
    temp.Write("DAZ.DAT", bytes);
    const auto run = RunCommand({"batch", "--data-dir", temp.path().string(), "--spacer",
                                 "Thermobar TS", "--supplier", "AGC Glass"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_GT(lines.size(), 100u);
    for (size_t i = 1; i < lines.size(); ++i) {
        // No U values, rating or band: the vertical slider's built-in sections have no door data
        // here either.
        EXPECT_NE(lines[i].find(",npd,npd,npd,docl,npd,npd,npd,"), std::string::npos) << lines[i];
    }
}

// The catalogue rates a glass by the same rule as the window and "rate": a glass whose Ug or g
// cannot be rated gives rows with no U value, rating or band, and "rate" says it is not rated.
TEST(BatchCommand, AGlassThatCannotBeRatedIsNpdAsRateSays) {
    TempFolder temp;
    std::ifstream in(std::filesystem::path(kSample) / "DAZ.DAT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::pair<const char*, bool> glasses[] = {
        {"4/16/4 Bad,Bad Glass,-1,0.6", false}, {"4/16/4 Abc,Bad Glass,abc,0.6", false},
        {"4/16/4 Big,Bad Glass,1.2,7", false},  {"4/16/4 Huge,Bad Glass,12,0.6", false},
        {"4/16/4 No g,Bad Glass,1.2,", false},  {"4/16/4 Ok,Bad Glass,1.2,0.6", true}};
    std::string added;
    for (const auto& [line, rated] : glasses)
        added += std::string(line) + "\r\n";
    bytes.insert(bytes.find("<MemoGlassFull>\r\n") + 17, added);
    temp.Write("DAZ.DAT", bytes);
    const auto run = RunCommand({"batch", "--data-dir", temp.path().string(), "--type", "Casement",
                                 "--system", "Ventra 70", "--supplier", "Bad Glass", "--spacer",
                                 "Thermobar TS", "--out", (temp.path() / "rows.jsonl").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Every section combination of the system with each glass: the frames with data are rated
    // with the valid glass only.
    const auto rows = Lines(temp.Read("rows.jsonl"));
    ASSERT_EQ(rows.size() % std::size(glasses), 0u);
    size_t ratedRows = 0;
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        const auto glass = std::find_if(std::begin(glasses), std::end(glasses), [&](const auto& g) {
            return row.find("\"glass\":\"" + FieldAt(g.first, 0) + "\"") != std::string::npos;
        });
        ASSERT_NE(glass, std::end(glasses));
        const bool determined = row.find("\"determined\":true") != std::string::npos;
        for (const char* key : {"u_br443", "u_en14351", "u_docl", "u_shown", "rating", "band"}) {
            const bool npd = row.find(std::string("\"") + key + "\":null") != std::string::npos;
            EXPECT_EQ(npd, !(glass->second && determined)) << key;
        }
        ratedRows += glass->second && determined;
    }
    EXPECT_GT(ratedRows, 0u);
    for (const auto& [line, rated] : glasses) {
        const auto rate = RunCommand({"rate", "--data-dir", temp.path().string(), "--type",
                                      "Casement", "--system", "Ventra 70", "--spacer",
                                      "Thermobar TS", "--glass", line, "--json"});
        EXPECT_NE(rate.out.find(rated ? "\"rated\":true" : "\"rated\":false"), std::string::npos)
            << line;
    }
}

}  // namespace
}  // namespace daz
