// Copying a test report PDF into the glass folder under the day's first free name. The copy is
// written to a temporary name in the glass folder and renamed into place, so a failed copy
// leaves no partial report behind.
#pragma once

#include <filesystem>
#include <string>

#include "core/DateFormat.h"

namespace daz {

// Report numbers run from 0001 to this one on each day.
inline constexpr int kLastReportNumber = 9998;

struct AttachedReport {
    std::string stem;   // "yyyymmdd-nnnn" of the copy; empty when nothing was copied
    std::string error;  // why nothing was copied
};

// Creates the glass folder when it is missing, picks the first "yyyymmdd-nnnn.pdf" of `today`
// that does not exist yet and copies `pdf` to it.
AttachedReport AttachReport(const std::filesystem::path& pdf,
                            const std::filesystem::path& glassFolder, const DateTime& today);

}  // namespace daz
