// "daz-cli diff": the products whose figures change from one dataset to another, rated as
// `batch` rates them.
#include <memory>
#include <new>

#include "app/DiffExport.h"
#include "cli/CatalogueOptions.h"
#include "cli/Cli.h"
#include "cli/ComplianceOutput.h"
#include "cli/DataFolder.h"
#include "cli/DiffOutput.h"
#include "cli/Json.h"
#include "cli/ProgressBar.h"
#include "core/Utf8Path.h"
#include "dataset/UserFiles.h"

namespace daz::cli {

namespace {

constexpr int kExitChanged = 4;

int Diff(const Args& args, CliContext& ctx) {
    const auto from = args.Value("--from");
    const auto to = args.Value("--to");
    if (!from || !to)
        throw UsageError{"diff needs --from OLD_DIR and --to NEW_DIR"};
    DiffOptions options;
    options.filter = FilterFrom(args);
    options.jobs = JobsFrom(args);
    const auto out = args.Value("--out");
    const CatalogueFormat format = OutFormatFrom(args);
    const ComplianceChoice choice = ComplianceChoiceFrom(args, ctx.clock);

    auto before = LoadForCommand(Utf8ToPath(*from), ctx);
    if (!before.dataset)
        return kExitFindings;
    auto after = LoadForCommand(Utf8ToPath(*to), ctx);
    if (!after.dataset)
        return kExitFindings;
    // The rule packs and the user sections of this installation judge and offer both sides.
    const DataFolders folders = CommandFolders(args, ctx);
    options.filter.userSections = LoadUserSections(folders.user);
    const RulePackSet rules = CommandRulePacks(folders, ctx);
    options.rule = RuleOn(rules, choice.nation, choice.date);

    std::unique_ptr<ProgressBar> bar;
    if (ctx.errIsTerminal)
        bar = std::make_unique<ProgressBar>(ctx.err, "frames");
    options.progress = [&](uint64_t done, uint64_t total) {
        if (bar)
            bar->Update(done, total);
        return true;
    };

    try {
        DatasetDiffList list;
        if (out) {
            DiffFileResult result =
                WriteDiffFile(Utf8ToPath(*out), format, *before.dataset, *after.dataset, options);
            if (bar)
                bar->Finish();
            if (!result.written) {
                ctx.err << "daz-cli: diff: nothing was written: " << result.error << "\n";
                return kExitFindings;
            }
            list.diff = std::move(result.diff);
        } else {
            list = CompareDatasets(*before.dataset, *after.dataset, options);
            if (bar)
                bar->Finish();
        }
        if (args.Flag("--json"))
            WriteDiffJson(ctx.out, list, !out);
        else
            WriteDiffText(ctx.out, list, !out);
        const bool any = list.diff.summary.changed > 0 || !list.diff.oneSide.empty();
        return any ? kExitChanged : kExitOk;
    } catch (const std::bad_alloc&) {
        if (bar)
            bar->Finish();
        ctx.err << "daz-cli: diff: not enough memory to compare on " << options.jobs
                << " threads (try fewer with --jobs)\n";
        return kExitFindings;
    }
}

}  // namespace

std::vector<Command> DiffCommands() {
    return {
        {{"diff"},
         "--from OLD_DIR --to NEW_DIR [--type TYPE] [--system NAME] [--supplier NAME] "
         "[--spacer all|NAME] [--method br443|en14351|docl] [--low-profile-gaskets] [--show-all] "
         "[--legacy] [--nation N] [--date YYYY-MM-DD] [--jobs N] [--out FILE.csv|FILE.jsonl] "
         "[--json]",
         "the products whose figures change from one dataset (DAZ.DAT of OLD_DIR) to another",
         {{"--low-profile-gaskets", "--show-all", "--legacy", "--json"},
          {"--from", "--to", "--type", "--system", "--supplier", "--spacer", "--method", "--jobs",
           "--out", "--nation", "--date"},
          {}},
         Diff,
         "Every offered product is rated on both datasets as `daz-cli batch` rates it (the same "
         "filter options);\nproducts are matched by type, system and section names, glass "
         "description and supplier, and spacer bar.\nA product is listed when a figure as shown "
         "changes: rating, band, U value, scheme label number or the\nbuilding regulations "
         "verdict (judged for both by the rule packs of --data-dir, --nation and --date).\n"
         "Each listed product names the inputs that changed: frame records, section lines, system "
         "line, glass line,\nspacer psi, SEL line. Systems, sections, glass lines and spacer "
         "bars offered on one side only are listed\nas removed or added with the number of "
         "products they stand for. A lost rating counts as a worse band.\n"
         "  --out   the list as CSV (.csv) or JSON lines (.jsonl), written whole or not at all; "
         "the summary\n          still goes to standard output\n"
         "  --json  the summary and the list as one JSON object\n"
         "Exit status: 0 nothing changes, 4 products change (or are removed or added), 1 a "
         "dataset or the file\ncould not be read or written, 2 usage.\n"},
    };
}

}  // namespace daz::cli
