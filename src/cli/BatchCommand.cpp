// "daz-cli batch": the whole catalogue (or the filtered part of it) rated, one row per product,
// as CSV or JSON lines.
#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "app/CatalogueExport.h"
#include "app/ProductChoice.h"
#include "cli/CatalogueOptions.h"
#include "cli/Cli.h"
#include "cli/ComplianceOutput.h"
#include "cli/DataFolder.h"
#include "cli/ProgressBar.h"
#include "core/Fields.h"
#include "core/OrderedWork.h"
#include "core/Utf8Path.h"
#include "dataset/UserFiles.h"

namespace daz::cli {

CatalogueFilter FilterFrom(const Args& args) {
    CatalogueFilter filter;
    filter.type = args.Value("--type");
    filter.system = args.Value("--system");
    filter.supplier = args.Value("--supplier");
    if (const auto spacer = args.Value("--spacer"); spacer && *spacer != "all")
        filter.spacer = spacer;
    if (const auto method = args.Value("--method")) {
        filter.method = MethodFromWord(*method);
        if (!filter.method)
            throw UsageError{"--method takes br443, en14351 or docl, not \"" + *method + "\""};
    }
    filter.lowProfileGaskets = args.Flag("--low-profile-gaskets");
    filter.showAll = args.Flag("--show-all");
    filter.showLegacy = args.Flag("--legacy");
    return filter;
}

int JobsFrom(const Args& args) {
    const auto text = args.Value("--jobs");
    if (!text)
        return std::min(HardwareJobs(), kMostJobs);
    const auto n = ParseWholeNumber(*text);
    if (!n || *n < 1 || *n > kMostJobs) {
        throw UsageError{"--jobs takes a whole number from 1 to " + std::to_string(kMostJobs) +
                         ", not \"" + *text + "\""};
    }
    return *n;
}

CatalogueFormat OutFormatFrom(const Args& args) {
    const auto out = args.Value("--out");
    if (!out)
        return CatalogueFormat::Csv;
    const auto asked = CatalogueFormatFor(Utf8ToPath(*out));
    if (!asked)
        throw UsageError{"--out names a .csv or .jsonl file, not \"" + *out + "\""};
    return *asked;
}

namespace {

int Batch(const Args& args, CliContext& ctx) {
    CatalogueFilter filter = FilterFrom(args);
    const int jobs = JobsFrom(args);
    const auto out = args.Value("--out");
    const CatalogueFormat format = OutFormatFrom(args);

    const DataFolders folders = CommandFolders(args, ctx);
    const auto& folder = folders.user;
    auto loaded = LoadForCommand(folder, ctx);
    if (!loaded.dataset)
        return kExitFindings;
    filter.userSections = LoadUserSections(folder);
    const ComplianceChoice choice = ComplianceChoiceFrom(args, ctx.clock);
    const RulePackSet rules = CommandRulePacks(folders, ctx);
    CataloguePlan plan(*loaded.dataset, std::move(filter));
    plan.SetRule(RuleOn(rules, choice.nation, choice.date));
    if (!plan.EmptyReason().empty())
        ctx.err << "daz-cli: batch: " << plan.EmptyReason() << "; only the header is written\n";

    std::unique_ptr<ProgressBar> bar;
    if (ctx.errIsTerminal)
        bar = std::make_unique<ProgressBar>(ctx.err, "rows");
    const CatalogueProgress progress = [&](uint64_t done, uint64_t total) {
        if (bar)
            bar->Update(done, total);
        return true;
    };

    // Each thread's stack and rater take memory: under a limit, the threads that could start do
    // the work, but what they then need may still not be there.
    try {
        if (!out) {
            const CatalogueRun run = RunCatalogue(
                plan, format, jobs,
                [&](std::string_view text) {
                    ctx.out.write(text.data(), static_cast<std::streamsize>(text.size()));
                    return static_cast<bool>(ctx.out);
                },
                progress);
            if (bar)
                bar->Finish();
            ctx.out.flush();
            if (!run.finished || !ctx.out) {
                ctx.err << "daz-cli: batch: standard output could not be written\n";
                return kExitFindings;
            }
            return kExitOk;
        }

        const CatalogueFileResult result =
            WriteCatalogueFile(Utf8ToPath(*out), plan, format, jobs, progress);
        if (bar)
            bar->Finish();
        if (!result.written) {
            ctx.err << "daz-cli: batch: nothing was written: " << result.error << "\n";
            return kExitFindings;
        }
        return kExitOk;
    } catch (const std::bad_alloc&) {
        if (bar)
            bar->Finish();
        ctx.err << "daz-cli: batch: not enough memory to rate on " << jobs
                << " threads (try fewer with --jobs): "
                << (out ? "nothing was written" : "the output is incomplete") << "\n";
        return kExitFindings;
    }
}

}  // namespace

std::vector<Command> CatalogueCommands() {
    return {
        {{"batch"},
         "[--data-dir DIR] [--type TYPE] [--system NAME] [--supplier NAME] [--spacer all|NAME] "
         "[--method br443|en14351|docl] [--low-profile-gaskets] [--show-all] [--legacy] "
         "[--nation england|wales|scotland|ireland] [--date YYYY-MM-DD] [--jobs N] "
         "[--out FILE.csv|FILE.jsonl]",
         "every offered product rated: type x system x sections x glass x spacer bar, one row each",
         {{"--low-profile-gaskets", "--show-all", "--legacy"},
          {"--data-dir", "--type", "--system", "--supplier", "--spacer", "--method", "--jobs",
           "--out", "--nation", "--date"},
          {}},
         Batch,
         "Rows come in the order of the type, system and section lists, then the glass list and "
         "the spacer list.\n"
         "Each row is the product as `daz-cli rate` rates it with the same choices (door infill "
         "and panel as a first start selects them).\n"
         "  --type --system --supplier  only that type, system (name) or glass supplier; all when "
         "not given\n"
         "  --spacer                    one spacer bar by name, or all (the default)\n"
         "  --method                    which U value u_shown holds (default docl)\n"
         "  --nation --date             the building regulations the rows are judged by (default "
         "england, today)\n"
         "  --jobs                      threads to rate on, 1 to 256 (default: every core)\n"
         "  --out                       the file; CSV for .csv, one JSON object per line for "
         ".jsonl.\n"
         "                              Written whole or not at all. Without it, CSV on standard "
         "output.\n"
         "Numbers are the shortest text that reads back to the same value; \"npd\" (JSON null) "
         "where the combination has no frame data or the product no rating.\n"
         "A filter that matches nothing writes the header alone and says so on standard error "
         "(exit 0).\n"
         "Exit status: 0 written, 1 the dataset or the file could not be read or written, 2 "
         "usage.\n"},
    };
}

}  // namespace daz::cli
