// When the start-up runs the update check, whether this run may replace the program, and when
// the loaded dataset counts as superseded.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/DateFormat.h"
#include "core/Lines.h"

namespace daz::online {

// The program's release number (yyyymmdd), compared against the index's program package.
inline constexpr long kReleaseNumber = 20240202;

// True for an executable started under a numbered name, "DAZ(3).exe": its stem ends in ")" with
// a "(" before it. Such a copy never downloads a program update.
bool IsNumberedCopy(const std::filesystem::path& executable);

// Whole days from the "yyyymmdd" date of the last check to `today`; 1000 when the setting is
// empty or not such a date, so that the check runs.
long DaysSinceLastCheck(std::string_view lastCheck, const DateTime& today);

struct CheckInputs {
    bool autoUpdate = true;  // the AutoUpdate setting is "1"
    long daysSinceLastCheck = 1000;
    bool checkNowPressed = false;
    bool noDatasetText = false;
    bool superseded = false;
    bool developerBuild = false;  // running the developer's own build
};

// Whether the start-up runs the update check. The developer's build checks only on request.
bool ShouldRunCheck(const CheckInputs& in);

// The superseded rule over version block line 5 ("dd/mm/yyyy", each part trimmed, 0 when
// unreadable) and line 6 (the address of the newer release): superseded only for a day 1..31, a
// month 1..12, a year above 0 and a non-empty address, once `now` is past the start of that day.
// A day the month does not have (31/02) counts from the start of the following month.
bool IsSuperseded(std::string_view dateLine, std::string_view addressLine, const DateTime& now);

// The same read from the version block (lines after the "<MemoVersion>" tag, from 0), as the
// load reads it early, before the split: line 5 the date, line 6 the address.
bool IsSuperseded(const LineList& versionBlock, const DateTime& now);

// The dataset's build, version block line 2 as an integer; 0 when missing or unreadable.
long BuildOf(const LineList& versionBlock);

}  // namespace daz::online
