#include "cli/DataFolder.h"

#include "core/ProgramFolder.h"

namespace daz::cli {

std::filesystem::path DataFolder(const Args& args, const CliContext& ctx) {
    const auto dir = args.Value("--data-dir");
    return ResolveProgramFolder(dir ? std::optional<std::filesystem::path>(*dir) : std::nullopt,
                                ctx.argv0);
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
