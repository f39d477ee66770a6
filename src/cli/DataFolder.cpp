#include "cli/DataFolder.h"

#include "core/Utf8Path.h"
#include "dataset/UserDataFolder.h"

namespace daz::cli {

DataFolders CommandFolders(const Args& args, CliContext& ctx) {
    const auto dir = args.Value("--data-dir");
    std::string problem;
    DataFolders folders = StartUpDataFolders(dir ? std::optional(Utf8ToPath(*dir)) : std::nullopt,
                                             ctx.argv0, &problem);
    if (!problem.empty())
        ctx.err << "daz-cli: warning: " << problem << "\n";
    return folders;
}

std::filesystem::path DataFolder(const Args& args, CliContext& ctx) {
    return CommandFolders(args, ctx).user;
}

RulePackSet CommandRulePacks(const DataFolders& folders, CliContext& ctx) {
    RulePackSet rules = LoadRulePacks(folders.rules);
    for (const RulePackError& e : rules.errors)
        ctx.err << "daz-cli: warning: " << e.Text() << "\n";
    return rules;
}

std::string DatasetFileText(const std::filesystem::path& folder) {
    return PathToUtf8(folder / Utf8ToPath(kDatasetFileName));
}

LoadResult LoadForCommand(const std::filesystem::path& folder, CliContext& ctx) {
    LoadResult result = LoadDataset(folder);
    if (!result.dataset) {
        ctx.err << result.error << "\n";
        if (!result.detail.empty())
            ctx.err << "(" << result.detail << ")\n";
    }
    return result;
}

}  // namespace daz::cli
