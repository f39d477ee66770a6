// What a dataset update would change, asked before it replaces DAZ.DAT: the downloaded dataset
// compared with the current one for the user's systems (all when none are named), and the words
// the window's question and `daz-cli update --impact` show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/DatasetDiff.h"

namespace daz {

// The systems of the ImpactSystems setting: names separated by ";" or line breaks, trimmed.
std::vector<std::string> ImpactSystemsFrom(std::string_view text);

// Compares the products of `currentBytes` and `downloadedBytes` (both a whole dataset file's
// bytes) under `options`.
DatasetDiffList ImpactOfUpdate(std::string_view currentBytes, std::string_view downloadedBytes,
                               const DiffOptions& options);

// The question: the summary, then what Show, Accept and Keep the current data do.
std::string ImpactQuestion(const DiffSummary& summary);
// The list Show shows: the summary, the first `most` changed products and what one side only
// offers, with "... and N more" for the rest.
std::string ImpactDetails(const DatasetDiffList& list, size_t most);

// The dataset status line when the current data are kept.
inline constexpr std::string_view kImpactKept = "Update not installed: the current data were kept";

}  // namespace daz
