// "daz-cli reports": the glass whose test report has expired or expires soon, from the dataset
// and the user glass, on the clock's day.
#include "cli/Cli.h"
#include "cli/DataFolder.h"
#include "cli/Json.h"
#include "core/Fields.h"
#include "dataset/ReportMark.h"
#include "dataset/UserFiles.h"

namespace daz::cli {

namespace {

// Listed holds one expired or soon-expiring report and the place it was found, so text and JSON
// output can share it.
struct Listed {
    std::string source;  // "DAZ.DAT" or the user glass file
    int line = 0;        // from 1: the file line for the dataset, the list line for user glass
    ReportDueLine due;
};

// --within defaults to kReportDueDays and accepts 0 or more. A negative or non-numeric value is a
// usage error. Dataset glass is collected first and user glass after, and the output keeps that
// order.
int Reports(const Args& args, CliContext& ctx) {
    int within = kReportDueDays;
    if (const auto text = args.Value("--within")) {
        const auto n = ParseWholeNumber(*text);
        if (!n || *n < 0)
            throw UsageError{"--within takes a whole number of days from 0, not \"" + *text + "\""};
        within = *n;
    }
    const auto folder = DataFolder(args, ctx);
    auto loaded = LoadForCommand(folder, ctx);
    if (!loaded.dataset)
        return kExitFindings;
    const DateTime today = ctx.clock.Now();
    std::vector<Listed> listed;
    const auto& glass = loaded.dataset->Lines(Section::GlassFull);
    for (size_t i = 0; i < glass.size(); ++i) {
        if (auto due = ReportDueOfLine(glass[i], today, within)) {
            const auto fileIndex = loaded.origins.FileIndex(Section::GlassFull, i);
            listed.push_back({DatasetFileText(folder),
                              static_cast<int>(fileIndex ? *fileIndex : i) + 1, std::move(*due)});
        }
    }
    // User glass is loaded against the dataset's glass lines and numbered by its position in the
    // list, from 1.
    const LineList user = LoadUserGlass(folder, glass);
    for (size_t i = 0; i < user.size(); ++i) {
        if (auto due = ReportDueOfLine(user[i], today, within))
            listed.push_back(
                {std::string(kUserGlassFileName), static_cast<int>(i) + 1, std::move(*due)});
    }

    if (args.Flag("--json")) {
        JsonWriter j(ctx.out);
        j.BeginObject();
        // Today's date and the --within window are repeated in the JSON so a reader can tell what
        // the listing was judged against.
        j.Key("today").String(FormatDateDmySlash(today));
        j.Key("within_days").Integer(within);
        j.Key("reports").BeginArray();
        for (const auto& l : listed) {
            j.BeginObject();
            j.Key("file").String(l.source).Key("line").Integer(l.line);
            j.Key("specification").String(l.due.specification);
            j.Key("supplier").String(l.due.supplier);
            j.Key("reference").String(l.due.reference);
            j.Key("expires").String(FormatDateDmySlash(l.due.expiry));
            j.Key("days").Integer(l.due.days);
            j.Key("expired").Bool(l.due.due == ReportDue::Expired);
            j.EndObject();
        }
        j.EndArray().EndObject().Finish();
    } else {
        for (const auto& l : listed) {
            ctx.out << l.source << ":" << l.line << ": " << l.due.specification << " ("
                    << l.due.supplier << "): test report " << l.due.reference << " "
                    << ReportDueLineText(l.due) << "\n";
        }
        // The summary line is always printed, even for zero reports. Day and report are made
        // singular only for exactly 1.
        ctx.out << listed.size() << (listed.size() == 1 ? " report" : " reports")
                << " expired or expiring within " << within << (within == 1 ? " day" : " days")
                << " of " << FormatDateDmySlash(today) << "\n";
    }
    // Listing anything makes the exit status kExitFindings, the same status as unreadable data, so
    // a script can treat any due report as a finding.
    return listed.empty() ? kExitOk : kExitFindings;
}

}  // namespace

std::vector<Command> ReportsCommands() {
    return {
        {{"reports"},
         "[--data-dir DIR] [--within DAYS] [--json]",
         "the glass whose test report has expired or expires within DAYS days (default 30)",
         {{"--json"}, {"--data-dir", "--within"}, {}},
         Reports,
         "A glass line's test report carries its expiry as \"[expires yyyymmdd]\" after its "
         "reference; from that day on the report has expired.\n"
         "Lists the dataset's glass and the user glass. Exit status: 0 none listed, 1 some "
         "listed or the data cannot be read, 2 usage.\n"},
    };
}

}  // namespace daz::cli
