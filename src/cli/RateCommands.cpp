// "daz-cli rate", "grid" and "uf-matrix": the calculation of one product, the glass grid against
// it, and the frame data matrices of a system.
#include <iostream>

#include "app/ProductFingerprint.h"
#include "app/ProductOutputs.h"
#include "calc/Rating.h"
#include "calc/SchemeLabel.h"
#include "calc/UValue.h"
#include "calc/UfMatrix.h"
#include "cli/Cli.h"
#include "cli/ComplianceOutput.h"
#include "cli/Csv.h"
#include "cli/DataFolder.h"
#include "cli/Json.h"
#include "cli/ProductOptions.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "selection/GlassGrid.h"

namespace daz::cli {

namespace {

struct RateFigures {
    double ug = 0;
    double psi = 0;
    double uBr443 = 0, uEn14351 = 0, uDocL = 0, uShown = 0;
    double frameAreaMm2 = 0;
    std::string band;
    std::string sel;
};

// Figures gathers the shared figures from the form's calculation state. Every U value uses the
// same Ug and psi. The frame area adds up each frame record's area: records of 1200 and 800 mm2
// give 2000 mm2.
RateFigures Figures(Product& p) {
    const CalcState& s = p.form->calc().State();
    RateFigures f;
    const std::string cp = Trim(s.glassUgText);
    // A glass Ug text that is blank after trimming gives 0 without calling ReadNumber. Any other
    // text goes to ReadNumber with -1 as its second argument.
    f.ug = cp.empty() ? 0 : ReadNumber(cp, -1);
    // The edge psi comes from the first frame record, so the state must hold at least one record.
    f.psi = s.records[0].psi;
    f.uBr443 = UValueBR443(s, f.ug, f.psi);
    f.uEn14351 = UValueEN14351(s, f.ug, f.psi);
    f.uDocL = UValueDocL(s, f.ug, f.psi);
    // uShown follows the method chosen in the state, while the other three values each name their
    // method.
    f.uShown = UValueByMethod(s, s.method, f.ug, f.psi);
    for (const auto& r : s.records)
        f.frameAreaMm2 += r.areaMm2;
    f.band = ProductBand(*p.form);
    f.sel = ProductSelNumber(*p.form);
    return f;
}

// A product counts as rated when NotRatedBecause returns an empty text. Unrated products still get
// their frame records, areas, fractions and memo texts. Their rating-derived figures and texts
// become null through the figure and text helpers.
void WriteJson(Product& p, const ComplianceChoice& choice, std::ostream& os) {
    const CalcState& s = p.form->calc().State();
    const WindowGeometry& g = s.geometry;
    const ProductModel& m = p.form->product();
    const RateFigures f = Figures(p);
    const std::string notRatedBecause = NotRatedBecause(*p.form);
    const bool rated = notRatedBecause.empty();
    JsonWriter j(os);
    // A figure of the product's rating, null while it is not rated.
    const auto figure = [&](const char* key, double value) {
        j.Key(key);
        if (rated)
            j.Number(value);
        else
            j.Null();
    };
    // This is the text counterpart of figure: the string is written only when rated, otherwise
    // null.
    const auto text = [&](const char* key, const std::string& value) {
        j.Key(key);
        if (rated)
            j.String(value);
        else
            j.Null();
    };
    j.BeginObject();
    // "rated" and "not_rated_because" always disagree: exactly one of rated and the reason is
    // non-null.
    j.Key("rated").Bool(rated);
    j.Key("not_rated_because");
    if (rated)
        j.Null();
    else
        j.String(notRatedBecause);
    j.Key("type").String(m.types.Text());
    j.Key("system").String(m.systems.Text());
    j.Key("sections").BeginArray();
    for (const auto& list : m.sections)
        j.String(list.Text());
    j.EndArray();
    j.Key("lookup_keys").BeginArray();
    for (const auto& key : m.lookup.keys)
        j.String(key);
    j.EndArray();
    j.Key("performance_determined").Bool(s.performanceDetermined);
    j.Key("frame_records").BeginArray();
    for (const auto& r : s.records) {
        j.BeginObject();
        j.Key("name").String(r.name).Key("uf").Number(r.uf).Key("psi").Number(r.psi);
        j.Key("width").Number(r.widthMm).Key("area").Number(r.areaMm2);
        j.Key("length").Number(r.lengthMm);
        j.EndObject();
    }
    j.EndArray();
    j.Key("window_area").Number(s.windowAreaMm2);
    j.Key("frame_area").Number(f.frameAreaMm2);
    j.Key("glass_area").Number(s.glassAreaMm2);
    j.Key("frame_fraction").Number(g.frameFraction);
    j.Key("glass_fraction").Number(g.glassFraction);
    j.Key("edge_density").Number(g.edgeDensity);
    j.Key("mean_uf").Number(g.meanUf);
    j.Key("frame_fraction_en").Number(g.frameFractionEN);
    j.Key("edge_density_en").Number(g.edgeDensityEN);
    j.Key("panel_area_fraction").Number(g.panelAreaFraction);
    j.Key("panel_edge_density").Number(g.panelEdgeDensity);
    j.Key("panel_share").Number(g.panelShare);
    j.Key("panel_edge_share").Number(g.panelEdgeShare);
    // The memo fields are the state's own preformatted texts, written as they stand rather than
    // recomputed from the numbers.
    j.Key("memo_u").String(s.uBr443Text);
    j.Key("memo_f").String(s.frameFractionText);
    j.Key("psi").Number(f.psi);
    figure("u_br443", f.uBr443);
    figure("u_en14351", f.uEn14351);
    figure("u_docl", f.uDocL);
    figure("u_shown", f.uShown);
    j.Key("gasket_fraction").Number(p.form->calc().GasketFractionValue());
    // Unlike the figures, an unrated rating is written as the number kNotAvailable, not as null.
    j.Key("rating").Number(rated ? s.storedRating : kNotAvailable);
    text("band", f.band);
    // The rating name follows the state's doorsetRating flag: DSER for a doorset, DAZ otherwise.
    j.Key("rating_name").String(s.doorsetRating ? "DSER" : "DAZ");
    figure("window_g", p.form->calc().WindowG());
    j.Key("air_leakage_term");
    // The air leakage term does not depend on the rating. A parsable text is multiplied by 0.0165
    // and 2.54, so 3 gives 0.12573. A text that does not parse gives null.
    if (const auto al = ParseNumber(s.airLeakageText))
        j.Number(*al * 0.0165 * 2.54);
    else
        j.Null();
    text("sel", f.sel);
    // The door object is written only for a door-style calculation. Frame, glass, edge and lock
    // box are always strings, while ud, dser and dser_band follow the rated rule.
    if (s.doorStyleCalc) {
        const DoorsetResult& d = m.doorResult;
        j.Key("door").BeginObject();
        j.Key("frame").String(d.frame).Key("glass").String(d.glass).Key("edge").String(d.edge);
        // The door's own U and DSER only where the product is rated: one answer per product.
        text("ud", d.ud);
        text("dser", d.dser);
        text("dser_band", d.dserBand);
        j.Key("lock_box").String(d.lockBox);
        j.EndObject();
    }
    // The compliance verdict is built from the same choice that Rate used for the rule-pack
    // warnings.
    WriteComplianceJson(j, ProductCompliance(ComplianceInputsOf(*p.form, choice)), choice.nation);
    j.Key("fingerprint").String(ProductFingerprint(*p.form));
    j.EndObject().Finish();
}

// WriteSummary shows only field 0 of the system and spacer texts. It reads sections 0 to 3 by
// index, so the product model must hold at least four section lists.
void WriteSummary(Product& p, std::ostream& os) {
    const CalcState& s = p.form->calc().State();
    const ProductModel& m = p.form->product();
    const RateFigures f = Figures(p);
    os << "Type:        " << m.types.Text() << "\n";
    os << "System:      " << FieldAt(m.systems.Text(), 0) << "\n";
    os << "Sections:    " << m.sections[0].Text() << " / " << m.sections[1].Text() << " / "
       << m.sections[2].Text() << " / " << m.sections[3].Text() << "\n";
    os << "Glass:       " << p.glassLine << "\n";
    // Psi is shown to three decimals, for example 0.041. The U values below use two decimals.
    os << "Spacer:      " << FieldAt(m.spacers.Text(), 0) << "; edge psi in force "
       << FormatFloat(f.psi, "0.000") << " W/mK\n";
    os << "Frame:       fraction " << s.frameFractionText << ", mean Uf " << s.meanUfText
       << ", edge " << s.edgeDensityText << " m/m2\n";
    const std::string notRatedBecause = NotRatedBecause(*p.form);
    if (notRatedBecause.empty()) {
        os << "U value:     BR443 " << FormatFloat(f.uBr443, "0.00") << ", EN 14351-1 "
           << FormatFloat(f.uEn14351, "0.00") << ", Doc L " << FormatFloat(f.uDocL, "0.00") << "\n";
    } else {
        os << "U value:     not available\n";
    }
    // Both labels are padded to the same width so the value column lines up with the lines above.
    const std::string name = s.doorsetRating ? "DSER:        " : "DAZ:         ";
    if (!notRatedBecause.empty()) {
        os << name << "not available: " << notRatedBecause << "\n";
    } else {
        os << name << FormatFloat(s.storedRating, "0.00") << " kWh/m2/year, band " << f.band
           << (f.sel.empty() ? "" : ", SEL " + f.sel) << "\n";
    }
}

// When BuildProduct gives nothing, Rate exits with kExitFindings and writes nothing to ctx.out.
// Rule-pack warnings go to ctx.err before any output, so they never mix into the JSON on ctx.out.
int Rate(const Args& args, CliContext& ctx) {
    auto product = BuildProduct(args, ctx);
    if (!product)
        return kExitFindings;
    const ComplianceChoice choice = ComplianceChoiceFrom(args, product->form->clock());
    WarnRulePackErrors(ComplianceInputsOf(*product->form, choice).rules, ctx.err);
    if (args.Flag("--json"))
        WriteJson(*product, choice, ctx.out);
    else
        WriteSummary(*product, ctx.out);
    return kExitOk;
}

// --sort is checked before any data is loaded, so a bad value fails as usage alone. It accepts 0
// to 7 and 9: "8" throws, and "9" sets tag 9. Without --sort the tag is 0.
int Grid(const Args& args, CliContext& ctx) {
    int tag = 0;
    if (const auto sort = args.Value("--sort")) {
        const auto n = ParseWholeNumber(*sort);
        if (!n || *n < 0 || *n > 9 || *n == 8)
            throw UsageError{"--sort takes 0 to 7 or 9, not \"" + *sort + "\""};
        tag = *n;
    }
    auto product = BuildProduct(args, ctx);
    if (!product)
        return kExitFindings;
    Product& p = *product;
    // The glass lines are the dataset's GlassFull section with blank lines removed. The supplier
    // list is built from these lines, and the supplier filter receives the same lines.
    const LineStore datasetGlass = p.form->dataset().Lines(Section::GlassFull).NonBlank();
    const auto suppliers = SupplierList(datasetGlass);
    // The default "All Glass" must appear in the supplier list like any other choice, or the
    // command fails as usage.
    const std::string choice = args.Value("--supplier").value_or("All Glass");
    int index = -1;
    // The loop does not stop at a match, so if a name repeats, the last matching index wins.
    for (size_t i = 0; i < suppliers.size(); ++i) {
        if (suppliers[i] == choice)
            index = static_cast<int>(i);
    }
    if (index < 0) {
        std::string offered;
        for (const auto& s : suppliers)
            offered += (offered.empty() ? "\"" : ", \"") + s + "\"";
        throw UsageError{"--supplier \"" + choice + "\" is not offered; offered: " + offered};
    }
    // GlassRowsShown runs before the grid context takes the calculation state, so the context sees
    // the state as it is after that call.
    p.form->GlassRowsShown();
    GlassGridContext grid{
        p.form->calc().State(), p.form->dataset(), p.form->product().spacers.Text(),
        SchemeSystemName(p.form->product().systems.Text()), p.form->product().types.Text()};
    // Rows are filtered by supplier first and then sorted by the --sort tag. The cells are
    // computed from the sorted lines and the row inputs read from those same lines, so rows and
    // inputs stay in step.
    const LineList working = SortGlassLines(
        FilterBySupplier(datasetGlass, p.form->glass().userGlass(), choice, index, choice), tag,
        grid);
    CsvWriter csv(ctx.out);
    const auto header = GlassGridHeader(p.form->calc().State());
    csv.Row(std::vector<std::string>(header.begin(), header.end()));
    for (const auto& cells : GlassGridCells(grid, working, ReadGlassRowInputs(working)))
        csv.Row(std::vector<std::string>(cells.begin(), cells.end()));
    return kExitOk;
}

// --system is checked before the dataset is loaded. A dataset that cannot be loaded exits with
// kExitFindings; an unknown system name is a usage error.
int UfMatrixCommand(const Args& args, CliContext& ctx) {
    const auto system = args.Value("--system");
    if (!system)
        throw UsageError{"--system is required"};
    const auto folder = DataFolder(args, ctx);
    auto loaded = LoadForCommand(folder, ctx);
    if (!loaded.dataset)
        return kExitFindings;
    const Dataset& d = *loaded.dataset;
    const SystemBlock* block = nullptr;
    for (const auto& b : d.Get<SystemTable>().blocks) {
        // A block matches by its full name or by its name with StripMarker applied. The !block
        // test keeps the first match even when later blocks match too.
        if (!block && (b.name == *system || StripMarker(b.name) == *system))
            block = &b;  // the first block of that name, as the matrices take it
    }
    if (!block)
        throw UsageError{"--system \"" + *system + "\" is not a system of the dataset"};
    // The bead the program selects by itself: the first entry of the bead list.
    const std::vector<std::string> beads = block->List(3);
    // An empty bead list passes an empty bead name to BuildUfMatrices rather than failing.
    const std::string bead = beads.empty() ? std::string() : beads.front();
    const UfMatrices mx = BuildUfMatrices(d, block->name, bead);
    CsvWriter csv(ctx.out);
    // Three CSV blocks are written in the order [1], [3], [2], with a blank line written directly
    // to ctx.out between them. fixedLight and openingLight are indexed by the outer-code index, so
    // each needs at least as many entries as outerCodes.
    csv.Row({"[1]", "OF+BD"});
    for (size_t o = 0; o < mx.outerCodes.size(); ++o)
        csv.Row({mx.outerCodes[o], mx.fixedLight[o]});
    ctx.out << "\n";
    // Block [3]'s header row is reused for block [2] with only its first cell changed, so the
    // mullion rows sit under the vent codes as column headings.
    std::vector<std::string> head{"[3]"};
    head.insert(head.end(), mx.ventCodes.begin(), mx.ventCodes.end());
    csv.Row(head);
    for (size_t o = 0; o < mx.outerCodes.size(); ++o) {
        std::vector<std::string> row{mx.outerCodes[o]};
        row.insert(row.end(), mx.openingLight[o].begin(), mx.openingLight[o].end());
        csv.Row(row);
    }
    ctx.out << "\n";
    head[0] = "[2]";
    csv.Row(head);
    for (size_t t = 0; t < mx.transomCodes.size(); ++t) {
        std::vector<std::string> row{mx.transomCodes[t]};
        row.insert(row.end(), mx.mullion[t].begin(), mx.mullion[t].end());
        csv.Row(row);
    }
    return kExitOk;
}

}  // namespace

// RateCommands lists one entry per command: names, synopsis, one-line description, accepted
// options, handler and extra help text. uf-matrix takes no product options, only --system and
// --data-dir.
std::vector<Command> RateCommands() {
    return {
        {{"rate"},
         std::string(kProductSynopsis) + " " + kComplianceSynopsis + " [--json]",
         "U values, rating and band of one product chosen as in the main window, and its "
         "building-regulation verdict",
         ProductSpec({"--json"}, {"--nation", "--date"}),
         Rate,
         std::string(kProductDefaults) + kComplianceDefaults},
        {{"grid"},
         std::string(kProductSynopsis) + " [--supplier NAME] [--sort N]",
         "the glass grid for that product as CSV: every glass rated against its frame",
         ProductSpec({}, {"--supplier", "--sort"}),
         Grid,
         kProductDefaults},
        {{"uf-matrix"},
         "--system NAME [--data-dir DIR]",
         "the system's three Uf matrices as CSV blocks, \"?\" where there is no data",
         {{}, {"--system", "--data-dir"}, {}},
         UfMatrixCommand,
         {}},
    };
}

}  // namespace daz::cli
