// The options of the commands that rate the catalogue (`batch`, `diff`): the filter and threads.
#pragma once

#include "app/CatalogueExport.h"
#include "cli/Args.h"
#include "selection/Catalogue.h"

namespace daz::cli {

// Each thread has its own rater and stack; far more threads than cores only cost memory.
inline constexpr int kMostJobs = 256;

// --type, --system, --supplier, --spacer, --method and the visibility switches of the command
// (those it does not take read as not given). Throws UsageError on a bad --method.
CatalogueFilter FilterFrom(const Args& args);
// --jobs, 1 to kMostJobs; every core when not given. Throws UsageError otherwise.
int JobsFrom(const Args& args);
// The format --out's extension names (.csv or .jsonl); CSV without --out. Throws UsageError for
// any other name.
CatalogueFormat OutFormatFrom(const Args& args);

}  // namespace daz::cli
