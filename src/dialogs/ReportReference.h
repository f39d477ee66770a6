// The test report reference of a glass record (its field 5): a stem naming the PDF in the glass
// folder, "yyyymmdd-nnnn" from the day the report was attached, optionally followed by a status
// "[+yyyymmdd]" (validated) or "[-yyyymmdd]" (invalid) from the day of that decision.
// Example: "20240202-0001[+20240305]". An expiry "[expires yyyymmdd]" may follow (see
// dataset/ReportMark.h); it is not a status.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateFormat.h"

namespace daz {

// The reference up to its first "[".
std::string_view ReportStem(std::string_view reference);

// The glass folder + stem + ".pdf"; nothing for an empty stem or one that is not a plain file
// name ("../x", "C:\\x", "/x"), so that a reference from a glass file never reaches a file
// outside the glass folder.
std::optional<std::filesystem::path> ReportFile(const std::filesystem::path& glassFolder,
                                                std::string_view reference);

// The stem for report `number` (1..9999) attached on `day`: "20240202-0001".
std::string ReportStemFor(const DateTime& day, int number);

// "Report Added dd/mm/yyyy" from the stem's date; empty for an empty reference. The date is
// read by position, so a reference too short for it gives shorter pieces, never an error.
std::string ReportAddedText(std::string_view reference);

// "Report Valid dd/mm/yyyy" when the status mark is "+", "Report Invalid dd/mm/yyyy" for any
// other mark; empty without a "[" (or with the expiry alone).
std::string ReportStatusText(std::string_view reference);

// The stem with a new status of `day`: "[+yyyymmdd]" when `valid`, else "[-yyyymmdd]"; an
// expiry the reference had is kept after it.
std::string WithReportStatus(std::string_view reference, bool valid, const DateTime& day);

}  // namespace daz
