#include "core/DataFolders.h"

#include <system_error>

#include "core/PlatformFiles.h"
#include "core/ProgramFolder.h"
#include "core/Utf8Path.h"

namespace daz {

namespace fs = std::filesystem;

DataFolders SingleDataFolder(const fs::path& folder, DataFolders::Kind kind) {
    DataFolders f;
    f.kind = kind;
    f.program = folder;
    f.user = folder;
    f.rules = {folder / "rules"};
    return f;
}

DataFolders DecideDataFolders(const DataFolderFacts& facts) {
    if (facts.chosen && !facts.chosen->empty())
        return SingleDataFolder(*facts.chosen, DataFolders::Kind::Chosen);
    DataFolders f = SingleDataFolder(facts.programFolder, DataFolders::Kind::Portable);
    f.programWritable = facts.programWritable;
    if ((facts.programWritable && !facts.perUserAsked) || facts.perUserFolder.empty())
        return f;
    f.kind = DataFolders::Kind::PerUser;
    f.user = facts.perUserFolder;
    f.rules.push_back(f.user / "rules");
    f.why = facts.programWritable
                ? std::string(kPerUserDataFileName) + " in the program folder asks for it"
                : "this user cannot write the program folder";
    return f;
}

fs::path PerUserDataFolder() {
    const fs::path base = platform::UserAppDataFolder();
    return base.empty() ? fs::path() : base / "DAZ";
}

DataFolders ResolveDataFolders(const std::optional<fs::path>& explicitFolder, const char* argv0) {
    DataFolderFacts facts;
    facts.chosen = ChosenFolder(explicitFolder);
    if (facts.chosen)
        return DecideDataFolders(facts);
    facts.programFolder = ExecutableFolder(argv0);
    facts.perUserFolder = PerUserDataFolder();
    facts.programWritable = platform::IsWritableFolder(facts.programFolder);
    std::error_code ec;
    facts.perUserAsked = fs::exists(facts.programFolder / std::string(kPerUserDataFileName), ec);
    return DecideDataFolders(facts);
}

fs::path UserFile(const DataFolders& folders, const fs::path& name) {
    const fs::path own = folders.user / name;
    std::error_code ec;
    if (folders.OneFolder() || fs::exists(own, ec))
        return own;
    const fs::path shared = folders.program / name;
    return fs::exists(shared, ec) ? shared : own;
}

std::vector<std::string> DescribeDataFolders(const DataFolders& folders) {
    switch (folders.kind) {
        case DataFolders::Kind::Chosen:
            return {"Data folder: " + PathToUtf8(folders.user) + " (named on the command line " +
                    "or by DAZ_HOME; it holds everything)"};
        case DataFolders::Kind::Portable:
            return {"Data folder: " + PathToUtf8(folders.user) +
                    " (the program folder; it holds everything)"};
        case DataFolders::Kind::PerUser:
            break;
    }
    return {"User data folder: " + PathToUtf8(folders.user) + " (" + folders.why + ")",
            "Program folder: " + PathToUtf8(folders.program) + " (read only)",
            "Rule packs: the program folder's \"rules\", then the user data folder's"};
}

}  // namespace daz
