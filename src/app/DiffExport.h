// The comparison of two datasets written out: the changed products and those of one side only as
// CSV or JSON lines (one row each, the file written whole or not at all), the summary in words,
// and a product's change on one line for people.
#pragma once

#include <filesystem>
#include <string>

#include "app/CatalogueExport.h"
#include "app/DatasetDiff.h"

namespace daz {

// The CSV header line; nothing for JSON lines.
std::string DiffHeader(CatalogueFormat format);
// One row: a changed product ("changed") or an entry of one side only ("removed", "added").
std::string DiffRow(CatalogueFormat format, const ChangedProduct& product);
std::string DiffRow(CatalogueFormat format, const OneSideProducts& entry);

// "12 products change band: 3 better, 9 worse" and the rest, one fact a line.
std::string DiffSummaryText(const DiffSummary& summary);
// "Casement, Ventra 70, VN101/VN201/VN301/VNB28, <glass> (Supplier), <spacer>: rating -9.5 ->
// -10.1, band B -> C (worse), U 1.4 -> 1.4, SEL 60714 -> 60715, regulations pass -> pass
// [glass line]"
std::string ChangedProductText(const ChangedProduct& product);
// "removed: system Casement, Ventra 70 (4,200 products)"
std::string OneSideText(const OneSideProducts& entry);

// Whether the update worsens any product's band (a lost rating counts).
inline bool WorsensAnyBand(const DiffSummary& summary) {
    return summary.worse > 0;
}

struct DiffFileResult {
    DatasetDiff diff;
    bool written = false;
    std::string error;
};

// Compares and writes the file (the changed products in order, then those of one side only)
// through a temporary file that replaces `file` only once complete.
DiffFileResult WriteDiffFile(const std::filesystem::path& file, CatalogueFormat format,
                             const Dataset& before, const Dataset& after,
                             const DiffOptions& options);

}  // namespace daz
