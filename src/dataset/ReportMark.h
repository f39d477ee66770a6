// The test report mark of a glass line (field 5): the report's file stem, an optional status
// "[+yyyymmdd]" (validated) or "[-yyyymmdd]" (invalid), and an optional expiry
// "[expires yyyymmdd]", the day from which the report no longer stands behind the glass.
// A mark without an expiry reads exactly as before: the stem up to the first "[", the status
// from the first bracket.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/DateFormat.h"

namespace daz {

inline constexpr std::string_view kReportExpiryWord = "expires";
// A report this many days or fewer from its expiry is shown as due.
inline constexpr int kReportDueDays = 30;

struct ReportMark {
    std::string_view stem;           // up to the first "["
    std::string_view status;         // the status bracket's text without the brackets, "" when none
    bool hasExpiry = false;          // an "[expires ...]" bracket is present
    std::optional<DateTime> expiry;  // its date, nullopt when it does not read as yyyymmdd
    std::string_view expiryText;     // the bracket's date text as written
};

// Reads a mark; every bracket other than the expiry is status (the first one wins), as older
// lines were read.
ReportMark ReadReportMark(std::string_view field);

// The mark with its expiry set to `day` (any expiry before is replaced), or removed when
// `day` is nullopt; the stem and status are kept as written.
std::string WithReportExpiry(std::string_view field, const std::optional<DateTime>& day);

// How a report stands on a day: no expiry (or one that cannot be read), current, due within
// kReportDueDays days (or `dueDays` where a caller asks for another reach), or expired (on or
// after the expiry day).
enum class ReportDue { None, Current, Due, Expired };
ReportDue ReportDueOn(const ReportMark& mark, const DateTime& today, int dueDays = kReportDueDays);
// Days from `today` to the expiry (negative once past); 0 without a readable expiry.
long DaysToExpiry(const ReportMark& mark, const DateTime& today);

// "Report expired dd/mm/yyyy", "Report expires dd/mm/yyyy (in N days)", "Report valid until
// dd/mm/yyyy"; empty without a readable expiry.
std::string ReportDueText(const ReportMark& mark, const DateTime& today,
                          int dueDays = kReportDueDays);

// The report row of a document: "20240202-0001, expires 05/03/2027" ("expired" once the day
// has come); "" for a mark without a readable expiry, so documents of older lines are as before.
std::string ReportRowText(std::string_view field, const DateTime& today);

// A glass line whose test report is expired or due within `withinDays` days, as listed by the
// dataset check and the reports command.
struct ReportDueLine {
    std::string specification;  // glass line fields 0, 1 and 5
    std::string supplier;
    std::string reference;
    DateTime expiry;
    long days = 0;  // to the expiry, negative once past
    ReportDue due = ReportDue::None;
};
// Nothing for a line without a readable expiry or one further off than `withinDays`.
std::optional<ReportDueLine> ReportDueOfLine(std::string_view glassLine, const DateTime& today,
                                             int withinDays = kReportDueDays);
// "expired on dd/mm/yyyy (N days ago)", "expires on dd/mm/yyyy (in N days)".
std::string ReportDueLineText(const ReportDueLine& due);

}  // namespace daz
