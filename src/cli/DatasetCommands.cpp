// "daz-cli dataset ...": looking at, checking and saving the dataset file.
#include <algorithm>
#include <iomanip>

#include "cli/Cli.h"
#include "cli/DataFolder.h"
#include "cli/Json.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "core/Utf8Path.h"
#include "dataset/DatasetCheck.h"
#include "dataset/DatasetFile.h"
#include "dataset/ReportMark.h"

namespace daz::cli {

namespace {

// Which folder holds what, as the About box says it.
void WriteFolders(const DataFolders& folders, JsonWriter& json) {
    json.Key("folders").BeginObject();
    json.Key("kind").String(folders.kind == DataFolders::Kind::PerUser  ? "per-user"
                            : folders.kind == DataFolders::Kind::Chosen ? "chosen"
                                                                        : "portable");
    json.Key("user").String(PathToUtf8(folders.user));
    json.Key("program").String(PathToUtf8(folders.program));
    json.Key("rules").BeginArray();
    for (const auto& rules : folders.rules)
        json.String(PathToUtf8(rules));
    json.EndArray();
    if (!folders.why.empty())
        json.Key("why").String(folders.why);
    json.EndObject();
}

int Info(const Args& args, CliContext& ctx) {
    const DataFolders folders = CommandFolders(args, ctx);
    const auto& folder = folders.user;
    auto loaded = LoadForCommand(folder, ctx);
    if (!loaded.dataset)
        return kExitFindings;
    const Dataset& d = *loaded.dataset;
    const auto& version = d.Lines(Section::Version);
    const size_t systems = d.Get<SystemTable>().blockCount;
    const long long computed = SimulationCount(d);
    const auto stored = version.size() > 4 ? ParseWholeNumber(TrimView(version[4])) : std::nullopt;

    if (args.Flag("--json")) {
        JsonWriter json(ctx.out);
        json.BeginObject().Key("file").String(DatasetFileText(folder));
        json.Key("version").BeginArray();
        for (const auto& line : version)
            json.String(line);
        json.EndArray();
        json.Key("build").String(version.size() > 2 ? Trim(version[2]) : std::string());
        json.Key("sections").BeginObject();
        for (Section s : kAllSections) {
            json.Key(SectionTag(s)).Integer(static_cast<long long>(d.Lines(s).size()));
        }
        json.EndObject();
        json.Key("systems").Integer(static_cast<long long>(systems));
        json.Key("simulation_count");
        stored ? json.Integer(*stored) : json.Null();
        json.Key("simulation_count_computed").Integer(computed);
        WriteFolders(folders, json);
        json.EndObject().Finish();
        return kExitOk;
    }
    auto& out = ctx.out;
    out << "Dataset: " << DatasetFileText(folder) << "\n";
    for (const std::string& line : DescribeDataFolders(folders))
        out << line << "\n";
    out << "Version block:\n";
    for (size_t i = 0; i < version.size(); ++i)
        out << "  " << i << ": " << version[i] << "\n";
    out << "Sections:\n";
    for (Section s : kAllSections) {
        out << "  " << std::left << std::setw(14) << SectionTitle(s) << std::setw(15)
            << ("(" + std::string(SectionTag(s)) + ")") << std::right << std::setw(8)
            << d.Lines(s).size() << " lines\n";
    }
    out << "Systems: " << systems << "\n";
    out << "Simulations: " << (stored ? std::to_string(*stored) : std::string("not recorded"))
        << " (the next save records " << computed
        << (computed == kMostSimulations ? ", the most counted: at least that many" : "") << ")\n";
    return kExitOk;
}

int Save(const Args& args, CliContext& ctx) {
    const auto folder = DataFolder(args, ctx);
    auto loaded = LoadForCommand(folder, ctx);
    if (!loaded.dataset)
        return kExitFindings;
    std::string error;
    if (!SaveDataset(*loaded.dataset, folder, ctx.clock, &error)) {
        ctx.err << "daz-cli: the dataset was not saved: " << error << "\n";
        return kExitFindings;
    }
    const auto& version = loaded.dataset->Lines(Section::Version);
    ctx.out << "Saved " << DatasetFileText(folder) << ", build "
            << (version.size() > 2 ? std::string(version[2]) : std::string("(no version block)"))
            << "\n";
    return kExitOk;
}

// The glass whose test report has expired or expires within 30 days, in line order among the
// glass findings.
void AddReportsDue(const Dataset& d, const SectionOrigins& origins, const DateTime& today,
                   std::vector<CheckFinding>& findings) {
    const auto& glass = d.Lines(Section::GlassFull);
    std::vector<CheckFinding> due;
    for (size_t i = 0; i < glass.size(); ++i) {
        if (const auto report = ReportDueOfLine(glass[i], today)) {
            const auto fileIndex = origins.FileIndex(Section::GlassFull, i);
            due.push_back({Section::GlassFull, static_cast<int>(i) + 1,
                           fileIndex ? static_cast<int>(*fileIndex) + 1 : 0,
                           "test report " + report->reference + " " + ReportDueLineText(*report)});
        }
    }
    findings.insert(findings.end(), due.begin(), due.end());
    std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
        return std::pair(Index(a.section), a.sectionLine) <
               std::pair(Index(b.section), b.sectionLine);
    });
}

int Check(const Args& args, CliContext& ctx) {
    const auto folder = DataFolder(args, ctx);
    auto loaded = LoadForCommand(folder, ctx);
    if (!loaded.dataset)
        return kExitFindings;
    const auto dropped = DescribeDroppedLines(loaded.dataset->Leftovers());
    for (const auto& line : dropped)
        ctx.out << line << ": not loaded, so a save refuses\n";
    auto findings = CheckDataset(*loaded.dataset, &loaded.origins);
    AddReportsDue(*loaded.dataset, loaded.origins, ctx.clock.Now(), findings);
    for (const auto& f : findings)
        ctx.out << FormatFinding(f) << "\n";
    const size_t count = dropped.size() + findings.size();
    ctx.out << count << (count == 1 ? " finding" : " findings") << "\n";
    return count == 0 ? kExitOk : kExitFindings;
}

}  // namespace

std::vector<Command> DatasetCommands() {
    return {
        {{"dataset", "info"},
         "[--data-dir DIR] [--json]",
         "the version block, the line count of each section, the systems and simulations",
         {{"--json"}, {"--data-dir"}, {}},
         Info,
         {}},
        {{"dataset", "save"},
         "[--data-dir DIR]",
         "save the dataset: next build number, today's date, two history lines",
         {{}, {"--data-dir"}, {}},
         Save,
         {}},
        {{"dataset", "check"},
         "[--data-dir DIR]",
         "report lines the program would read without complaint but handle wrongly, and test "
         "reports expired or expiring within 30 days (exit 1 when any)",
         {{}, {"--data-dir"}, {}},
         Check,
         {}},
    };
}

}  // namespace daz::cli
