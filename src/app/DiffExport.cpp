#include "app/DiffExport.h"

#include <array>
#include <sstream>

#include "core/AtomicFileWriter.h"
#include "core/CsvWriter.h"
#include "core/JsonWriter.h"

namespace daz {

namespace {

constexpr std::array<std::string_view, 24> kColumns{
    "change",    "what",          "type",         "system",         "outer",         "vent",
    "transom",   "bead",          "glass",        "supplier",       "spacer",        "products",
    "band_move", "rating_before", "rating_after", "band_before",    "band_after",    "u_before",
    "u_after",   "sel_before",    "sel_after",    "verdict_before", "verdict_after", "inputs"};

std::string RowText(CatalogueFormat format, const std::array<std::string, 24>& cells) {
    std::ostringstream out;
    if (format == CatalogueFormat::Csv) {
        CsvWriter(out).Row(std::vector<std::string>(cells.begin(), cells.end()));
        return out.str();
    }
    JsonWriter json(out);
    json.BeginObject();
    for (size_t i = 0; i < cells.size(); ++i) {
        json.Key(kColumns[i]);
        if (kColumns[i] == "products")
            json.Integer(std::stoll(cells[i]));
        else
            json.String(cells[i]);
    }
    json.EndObject();
    json.Finish();
    return out.str();
}

std::string Count(uint64_t n) {
    std::string digits = std::to_string(n);
    for (size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

std::string Products(uint64_t n) {
    return Count(n) + (n == 1 ? " product" : " products");
}

std::string Shown(const std::string& text) {
    return text.empty() ? "-" : text;
}

}  // namespace

std::string DiffHeader(CatalogueFormat format) {
    if (format != CatalogueFormat::Csv)
        return {};
    std::ostringstream out;
    CsvWriter(out).Row(std::vector<std::string>(kColumns.begin(), kColumns.end()));
    return out.str();
}

std::string DiffRow(CatalogueFormat format, const ChangedProduct& p) {
    return RowText(format, {"changed",
                            "product",
                            p.type,
                            p.system,
                            p.sections[0],
                            p.sections[1],
                            p.sections[2],
                            p.sections[3],
                            p.glass,
                            p.supplier,
                            p.spacer,
                            "1",
                            std::string(BandMoveWord(p.band)),
                            p.before.rating,
                            p.after.rating,
                            p.before.band,
                            p.after.band,
                            p.before.u,
                            p.after.u,
                            p.before.sel,
                            p.after.sel,
                            p.before.verdict,
                            p.after.verdict,
                            DiffInputText(p.inputs)});
}

std::string DiffRow(CatalogueFormat format, const OneSideProducts& e) {
    std::array<std::string, 24> cells{};
    cells[0] = std::string(OneSideWord(e.side));
    cells[1] = std::string(OneSideWhatWord(e.what));
    cells[2] = e.type;
    cells[3] = e.system;
    for (size_t k = 0; k < 4; ++k)
        cells[4 + k] = e.sections[k];
    cells[8] = e.glass;
    cells[9] = e.supplier;
    cells[10] = e.spacer;
    cells[11] = std::to_string(e.products);
    return RowText(format, cells);
}

std::string DiffSummaryText(const DiffSummary& s) {
    std::string out = Products(s.bandChanged) + (s.bandChanged == 1 ? " changes" : " change") +
                      " band: " + Count(s.better) + " better, " + Count(s.worse) + " worse\n";
    out += Products(s.changed) + " of " + Count(s.compared) + " compared " +
           (s.changed == 1 ? "changes" : "change") + " a figure shown\n";
    out += Products(s.lostSel) + (s.lostSel == 1 ? " loses its" : " lose their") +
           " scheme label number\n";
    out += Products(s.lostPass) + (s.lostPass == 1 ? " loses its" : " lose their") +
           " building regulations pass\n";
    if (s.removed || s.added)
        out += Products(s.removed) + " no longer offered, " + Products(s.added) + " new\n";
    if (!s.finished)
        out += "(the comparison was stopped before the end)\n";
    return out;
}

std::string ChangedProductText(const ChangedProduct& p) {
    std::string out = p.type + ", " + p.system + ", ";
    for (size_t k = 0; k < 4; ++k)
        out += (k ? "/" : "") + p.sections[k];
    out += ", " + p.glass + " (" + p.supplier + "), " + p.spacer + ": rating " +
           Shown(p.before.rating) + " -> " + Shown(p.after.rating) + ", band " +
           Shown(p.before.band) + " -> " + Shown(p.after.band);
    if (p.band != BandMove::Same)
        out += " (" + std::string(BandMoveWord(p.band)) + ")";
    out += ", U " + Shown(p.before.u) + " -> " + Shown(p.after.u) + ", SEL " + Shown(p.before.sel) +
           " -> " + Shown(p.after.sel) + ", regulations " + p.before.verdict + " -> " +
           p.after.verdict;
    if (p.inputs)
        out += " [" + DiffInputText(p.inputs) + "]";
    return out;
}

std::string OneSideText(const OneSideProducts& e) {
    std::string what;
    switch (e.what) {
        case OneSideProducts::What::System:
            what = "system " + e.type + ", " + e.system;
            break;
        case OneSideProducts::What::Sections:
            what = "sections " + e.type + ", " + e.system + ", " + e.sections[0] + "/" +
                   e.sections[1] + "/" + e.sections[2] + "/" + e.sections[3];
            break;
        case OneSideProducts::What::Glass:
            what = "glass " + e.glass + " (" + e.supplier + ")";
            break;
        case OneSideProducts::What::Spacer:
            what = "spacer bar " + e.spacer;
            break;
    }
    return std::string(OneSideWord(e.side)) + ": " + what + " (" + Products(e.products) + ")";
}

DiffFileResult WriteDiffFile(const std::filesystem::path& file, CatalogueFormat format,
                             const Dataset& before, const Dataset& after,
                             const DiffOptions& options) {
    DiffFileResult result;
    auto writer = AtomicFileWriter::Open(file, &result.error);
    if (!writer)
        return result;
    bool failed = !writer->Append(DiffHeader(format), &result.error);
    if (failed)
        return result;
    result.diff = CompareDatasets(before, after, options, [&](const ChangedProduct& p) {
        failed = !writer->Append(DiffRow(format, p), &result.error);
        return !failed;
    });
    if (failed || !result.diff.summary.finished)
        return result;
    for (const OneSideProducts& e : result.diff.oneSide)
        if (!writer->Append(DiffRow(format, e), &result.error))
            return result;
    result.written = writer->Commit(&result.error);
    return result;
}

}  // namespace daz
