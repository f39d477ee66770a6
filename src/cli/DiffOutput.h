// The comparison of two datasets on standard output, for `diff` and `update --impact`.
#pragma once

#include <ostream>

#include "app/DatasetDiff.h"
#include "cli/Json.h"

namespace daz::cli {

// The summary, then (with `products`) each changed product, then what one side only offers.
void WriteDiffText(std::ostream& out, const DatasetDiffList& list, bool products);
// {"summary": {...}, "changed": [...] (with `products`), "one_side": [...]}, ending the document.
void WriteDiffJson(std::ostream& out, const DatasetDiffList& list, bool products);
// The "summary" object's members, into an open object.
void WriteDiffSummaryJson(JsonWriter& json, const DiffSummary& summary);

}  // namespace daz::cli
