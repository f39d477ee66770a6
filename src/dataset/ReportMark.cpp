/*
 * Reads and rewrites the marks in a glass test report reference: the stem before the first "[", an
 * expiry bracket (kReportExpiryWord followed by an eight-digit year, month, day date) and a status
 * bracket. Brackets scans the field once, and both ReadReportMark and WithReportExpiry work on its
 * list. The due functions compare DaysFromCivil day numbers of the expiry and today. The text
 * functions turn that result into messages for a report, a table row and a list of reports falling
 * due.
 */
#include "dataset/ReportMark.h"

#include <vector>

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

namespace {

// The positions let WithReportExpiry cut a bracket out of the field.
struct Bracket {
    size_t open = 0;  // index of "["
    size_t end = 0;   // one past "]" (or the end of the field when it is not closed)
    std::string_view inside;
};

std::vector<Bracket> Brackets(std::string_view field) {
    std::vector<Bracket> out;
    size_t at = field.find('[');
    // The search resumes after each bracket, so a "[" inside one is part of its text, and an
    // unclosed one runs to the end: "AB[x][y" gives "x" (open 2, end 5) and "y" (open 5, end 7).
    while (at != std::string_view::npos) {
        const size_t close = field.find(']', at + 1);
        Bracket b;
        b.open = at;
        b.end = close == std::string_view::npos ? field.size() : close + 1;
        b.inside =
            field.substr(at + 1, (close == std::string_view::npos ? field.size() : close) - at - 1);
        out.push_back(b);
        at = field.find('[', b.end);
    }
    return out;
}

// The date text of an expiry bracket, or nothing for a bracket of another kind.
std::optional<std::string_view> ExpiryText(std::string_view inside) {
    // The word is matched case-insensitively on the trimmed text and need not be followed by a
    // space; the trimmed rest is the date text, which may be empty.
    const std::string_view t = TrimView(inside);
    if (t.size() < kReportExpiryWord.size() ||
        ToUpperAscii(t.substr(0, kReportExpiryWord.size())) != ToUpperAscii(kReportExpiryWord))
        return std::nullopt;
    return TrimView(t.substr(kReportExpiryWord.size()));
}

std::optional<DateTime> ReadCompactDate(std::string_view text) {
    // Only exactly eight digits are read; a date written with separators gives no expiry day.
    if (text.size() != 8)
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    const auto number = [&](size_t from, size_t count) {
        int n = 0;
        for (size_t i = from; i < from + count; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    DateTime d;
    d.year = number(0, 4);
    d.month = number(4, 2);
    d.day = number(6, 2);
    // Read back through the checked reader, which knows month lengths and leap years.
    return ParseDateDmySlash(FormatDateDmySlash(d));
}

}  // namespace

ReportMark ReadReportMark(std::string_view field) {
    ReportMark mark;
    mark.stem = field.substr(0, field.find('['));
    bool statusSeen = false;
    for (const Bracket& b : Brackets(field)) {
        if (const auto date = ExpiryText(b.inside)) {
            // Only the first expiry bracket counts. hasExpiry and expiryText are set even when its
            // date cannot be read; expiry then stays empty, and the due functions treat the mark
            // as having no expiry.
            if (!mark.hasExpiry) {
                mark.hasExpiry = true;
                mark.expiryText = *date;
                mark.expiry = ReadCompactDate(*date);
            }
        } else if (!statusSeen) {
            statusSeen = true;
            mark.status = b.inside;
        }
    }
    return mark;
}

std::string WithReportExpiry(std::string_view field, const std::optional<DateTime>& day) {
    std::string out;
    size_t kept = 0;
    // Every expiry bracket is cut out and the rest is kept in order; an unclosed one takes the
    // rest of the field with it. Passing nullopt only removes the expiry.
    for (const Bracket& b : Brackets(field)) {
        if (!ExpiryText(b.inside))
            continue;
        out += field.substr(kept, b.open - kept);
        kept = b.end;
    }
    out += field.substr(kept);
    if (day) {
        out += '[';
        out += kReportExpiryWord;
        out += ' ';
        out += FormatDateCompact(*day);
        out += ']';
    }
    return out;
}

long DaysToExpiry(const ReportMark& mark, const DateTime& today) {
    // Zero without a readable date; negative once the expiry has passed.
    if (!mark.expiry)
        return 0;
    return DaysFromCivil(mark.expiry->year, mark.expiry->month, mark.expiry->day) -
           DaysFromCivil(today.year, today.month, today.day);
}

ReportDue ReportDueOn(const ReportMark& mark, const DateTime& today, int dueDays) {
    if (!mark.expiry)
        return ReportDue::None;
    const long days = DaysToExpiry(mark, today);
    // The expiry day itself counts as expired. With dueDays 30, 30 days left is Due and 31 is
    // Current.
    if (days <= 0)
        return ReportDue::Expired;
    return days <= dueDays ? ReportDue::Due : ReportDue::Current;
}

std::string ReportDueText(const ReportMark& mark, const DateTime& today, int dueDays) {
    if (!mark.expiry)
        return {};
    const std::string date = FormatDateDmySlash(*mark.expiry);
    const long days = DaysToExpiry(mark, today);
    switch (ReportDueOn(mark, today, dueDays)) {
        case ReportDue::Expired:
            return "Test report expired on " + date;
        case ReportDue::Due:
            return "Test report expires on " + date +
                   (days == 1 ? ", tomorrow" : ", in " + std::to_string(days) + " days");
        case ReportDue::Current:
        case ReportDue::None:
            break;
    }
    return "Test report expires on " + date;
}

std::string ReportRowText(std::string_view field, const DateTime& today) {
    const ReportMark mark = ReadReportMark(field);
    if (!mark.expiry)
        return {};
    const bool expired = ReportDueOn(mark, today) == ReportDue::Expired;
    return std::string(TrimView(mark.stem)) + (expired ? ", expired " : ", expires ") +
           FormatDateDmySlash(*mark.expiry);
}

std::optional<ReportDueLine> ReportDueOfLine(std::string_view glassLine, const DateTime& today,
                                             int withinDays) {
    const std::string reference = FieldAt(glassLine, 5);
    const ReportMark mark = ReadReportMark(reference);
    const ReportDue due = ReportDueOn(mark, today, withinDays);
    // Due and Expired both need a readable expiry, so the dereference below always has a value.
    if (due != ReportDue::Expired && due != ReportDue::Due)
        return std::nullopt;
    ReportDueLine out;
    out.specification = Trim(FieldAt(glassLine, 0));
    out.supplier = Trim(FieldAt(glassLine, 1));
    out.reference = reference;
    out.expiry = *mark.expiry;
    out.days = DaysToExpiry(mark, today);
    out.due = due;
    return out;
}

std::string ReportDueLineText(const ReportDueLine& due) {
    const std::string date = FormatDateDmySlash(due.expiry);
    // Expired means days is zero or less, so -3 reads "3 days ago".
    if (due.due == ReportDue::Expired) {
        return "expired on " + date +
               (due.days == 0    ? " (today)"
                : due.days == -1 ? " (yesterday)"
                                 : " (" + std::to_string(-due.days) + " days ago)");
    }
    return "expires on " + date +
           (due.days == 1 ? " (tomorrow)" : " (in " + std::to_string(due.days) + " days)");
}

}  // namespace daz
