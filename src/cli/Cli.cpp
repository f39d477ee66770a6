#include "cli/Cli.h"

#include "cli/CommandRunner.h"
#include "cli/GuiApp.h"

namespace daz::cli {

namespace {

std::vector<Command> AllCommands() {
    std::vector<Command> all;
    for (auto& c : DatasetCommands())
        all.push_back(std::move(c));
    for (auto& c : RateCommands())
        all.push_back(std::move(c));
    for (auto& c : OutputCommands())
        all.push_back(std::move(c));
    for (auto& c : UpdateCommands())
        all.push_back(std::move(c));
    for (auto& c : ComplianceCommands())
        all.push_back(std::move(c));
    for (auto& c : CatalogueCommands())
        all.push_back(std::move(c));
    for (auto& c : DiffCommands())
        all.push_back(std::move(c));
    for (auto& c : FingerprintCommands())
        all.push_back(std::move(c));
    for (auto& c : OrderCommands())
        all.push_back(std::move(c));
    for (auto& c : SubstituteCommands())
        all.push_back(std::move(c));
    for (auto& c : ReportsCommands())
        all.push_back(std::move(c));
    return all;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, CliContext& ctx) {
    // A command that drew made an application: it ends with the command, before any static.
    struct EndsApplication {
        ~EndsApplication() { EndGuiApplication(); }
    } endsApplication;
    return RunCommands(AllCommands(), args, ctx);
}

}  // namespace daz::cli
