// "daz-cli order": an order list (schedule) rated item by item at actual size, with the job's
// area-weighted U and g and its verdict, written as JSON, CSV or a PDF job report, and the
// energy assessor's HEM and SAP inputs.
#include <sstream>

#include "app/OrderExport.h"
#include "app/OrderRating.h"
#include "app/ProductCompliance.h"
#include "cli/Cli.h"
#include "cli/DataFolder.h"
#include "cli/GuiApp.h"
#include "cli/OutputFiles.h"
#include "core/AtomicFile.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "core/Utf8Path.h"
#include "qt/OrderFiles.h"

namespace daz::cli {

namespace {

// A schedule is a list a person keeps: far below this.
constexpr std::uintmax_t kMostScheduleBytes = 64u << 20;

std::optional<DateNumber> DateOption(const Args& args, const char* option) {
    const auto text = args.Value(option);
    if (!text)
        return std::nullopt;
    const auto d = ParseIsoDate(*text);
    if (!d)
        throw UsageError{std::string(option) + " takes a date YYYY-MM-DD, not \"" + *text + "\""};
    return d;
}

// The job's options: which rule judges it. Kept apart so the rule choice can change alone.
OrderJobOptions OrderJobFrom(const Args& args, const Clock& clock) {
    OrderJobOptions job;
    job.today = TodayOf(clock);
    if (const auto nation = args.Value("--nation")) {
        const auto n = NationFromKey(*nation);
        if (!n)
            throw UsageError{"--nation takes " + NationKeyList() + ", not \"" + *nation + "\""};
        job.nation = *n;
    }
    job.application = DateOption(args, "--application-date");
    job.commencement = DateOption(args, "--commencement-date");
    job.higherRisk = args.Flag("--higher-risk");
    if (const auto work = args.Value("--work")) {
        const auto w = OrderWorkFromWord(*work);
        if (!w)
            throw UsageError{"--work takes new or existing, not \"" + *work + "\""};
        job.work = *w;
    }
    return job;
}

std::string Ending(const std::string& path, std::initializer_list<const char*> endings,
                   const char* option) {
    std::string accepted;
    for (const char* e : endings) {
        if (EndsWithIgnoringCase(path, e) && path.size() > std::string_view(e).size())
            return e;
        accepted += (accepted.empty() ? "" : ", ") + std::string(e);
    }
    throw UsageError{std::string(option) + " \"" + path + "\" must name a " + accepted + " file"};
}

std::string Written(const std::function<void(std::ostream&)>& write) {
    std::ostringstream out;
    write(out);
    return out.str();
}

void WriteSummary(const OrderResult& r, std::ostream& os) {
    for (const OrderItem& i : r.items) {
        os << "line " << i.line << "  " << (i.reference.empty() ? "-" : i.reference) << "  "
           << i.quantity << " x " << FormatGeneral(i.widthMm) << " x " << FormatGeneral(i.heightMm)
           << " mm  " << i.type << ", " << i.system << "  U "
           << (i.uValue ? FormatFloat(*i.uValue, "0.00") : "not known") << "  g "
           << (i.gValue ? FormatFloat(*i.gValue, "0.00") : "not known") << "  frame "
           << FormatFloat(i.frameFraction, "0.000") << "  reference " << i.ratingName << " "
           << i.referenceBand << "  " << VerdictText(i.verdict) << "\n";
    }
    for (const OrderError& e : r.errors)
        os << "line " << e.line << ": " << e.message << "\n";
    os << "Job: " << r.job.quantity << " pieces, " << FormatFloat(r.job.areaM2, "0.00") << " m2, U "
       << (r.job.uAreaWeighted ? FormatFloat(*r.job.uAreaWeighted, "0.00") : "not known")
       << " (area-weighted), g "
       << (r.job.gAreaWeighted ? FormatFloat(*r.job.gAreaWeighted, "0.00") : "not known") << "\n";
    os << "Rule: " << r.ruleName << " (" << OrderWorkWord(r.work)
       << " work): " << VerdictText(r.job.verdict) << "\n";
}

int Order(const Args& args, CliContext& ctx) {
    const auto in = args.Value("--in");
    if (!in)
        throw UsageError{"--in SCHEDULE.csv|.json is required"};
    const bool json = Ending(*in, {".csv", ".json"}, "--in") == ".json";
    const auto out = args.Value("--out");
    const std::string outKind = out ? Ending(*out, {".csv", ".json", ".pdf"}, "--out") : "";
    const auto hem = args.Value("--hem");
    if (hem)
        Ending(*hem, {".json"}, "--hem");
    const auto sap = args.Value("--sap");
    if (sap)
        Ending(*sap, {".csv"}, "--sap");
    const OrderJobOptions job = OrderJobFrom(args, ctx.clock);

    std::string error;
    const auto bytes = ReadFileBytes(Utf8ToPath(*in), &error, nullptr, kMostScheduleBytes);
    if (!bytes) {
        ctx.err << "daz-cli: " << error << "\n";
        return kExitFindings;
    }
    OrderSchedule schedule = json ? ReadScheduleJson(*bytes) : ReadScheduleCsv(*bytes);
    if (!schedule.error.empty()) {
        ctx.err << "daz-cli: " << *in << ": " << schedule.error << "\n";
        return kExitFindings;
    }

    const DataFolders folders = CommandFolders(args, ctx);
    const RulePackSet rules = CommandRulePacks(folders, ctx);
    OrderRater rater(folders, ctx.clock);
    const OrderResult result = rater.Rate(schedule, job, rules);

    for (const OrderError& e : result.errors)
        ctx.err << *in << ":" << e.line << ": " << e.message << "\n";
    if (args.Flag("--json"))
        WriteOrderJson(result, ctx.out);
    else
        WriteSummary(result, ctx.out);

    bool written = true;
    if (out) {
        if (outKind == ".pdf") {
            EnsureGuiApplication();
            const QByteArray pdf = OrderReportPdf(OrderReportOf(result, job));
            written = WriteBytes(std::string(pdf.constData(), static_cast<size_t>(pdf.size())),
                                 *out, ctx) &&
                      written;
        } else if (outKind == ".json")
            written = WriteBytes(Written([&](std::ostream& o) { WriteOrderJson(result, o); }), *out,
                                 ctx) &&
                      written;
        else
            written = WriteBytes(Written([&](std::ostream& o) { WriteOrderCsv(result, o); }), *out,
                                 ctx) &&
                      written;
    }
    if (hem) {
        written =
            WriteBytes(Written([&](std::ostream& o) { WriteHemJson(result, o); }), *hem, ctx) &&
            written;
    }
    if (sap) {
        written =
            WriteBytes(Written([&](std::ostream& o) { WriteSapCsv(result, o); }), *sap, ctx) &&
            written;
    }
    return result.errors.empty() && written ? kExitOk : kExitFindings;
}

}  // namespace

std::vector<Command> OrderCommands() {
    OptionSpec spec;
    spec.flags = {"--higher-risk", "--json"};
    spec.valued = {
        "--in",  "--out", "--hem", "--sap", "--nation", "--application-date", "--commencement-date",
        "--work"};
    return {
        {{"order"},
         "--in SCHEDULE.csv|.json [--out RESULT.csv|.json|.pdf] [--hem FILE.json] "
         "[--sap FILE.csv] [--nation england|wales|scotland|ireland] [--application-date "
         "YYYY-MM-DD] "
         "[--commencement-date YYYY-MM-DD] [--higher-risk] [--work new|existing] [--json]",
         "an order list rated at actual size: per item U, g and frame fraction, the job's "
         "area-weighted U and its verdict; files for energy assessors",
         spec,
         Order,
         "The schedule names its columns in a header row (CSV) or as keys (JSON), any order:\n"
         "  reference quantity width_mm height_mm type system outer vent transom bead\n"
         "  glass | glass_row  spacer infill panel low_profile_gaskets foam\n"
         "  coupler_psi coupler_length_m cill_u cill_area_m2\n"
         "width_mm, height_mm, type and system are required; a column not given takes what rate\n"
         "takes for an option not given (quantity 1, no coupler, no cill). An add-on given "
         "without\n"
         "its partner figure leaves the item's U not known.\n"
         "  --work                           existing (replacement: the reference band counts); "
         "new\n"
         "  --application-date               the day the rule in force is taken for (today)\n"
         "  --hem                            per window piece: u_value, g_value (the glass's), "
         "frame_area_fraction\n"
         "                                   (the share that is not glass), width and height in "
         "metres\n"
         "  --sap                            per item: U, g perpendicular and the frame factor "
         "(the GLAZED share)\n"
         "Exit status: 0 every row rated, 1 a row could not be rated or a file not read or "
         "written, 2 usage.\n"},
    };
}

}  // namespace daz::cli
