// Where the program reads and writes its files, decided once at start-up: the program folder for
// what ships with the program, the user folder for what the user changes, and the folders whose
// rule packs count. A portable install (a writable program folder) and --data-dir use one folder
// for everything; a program folder this user cannot write (or PER_USER_DATA.TXT in it) sends the
// user's files to the platform's per-user data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daz {

// In the program folder: keep the user's files in the per-user folder even where the program
// folder can be written (a shared or network installation).
inline constexpr std::string_view kPerUserDataFileName = "PER_USER_DATA.TXT";

struct DataFolders {
    enum class Kind {
        Portable,  // the program folder holds everything, as it always has
        Chosen,    // --data-dir or DAZ_HOME named the one folder for everything
        PerUser,   // the user's files in the per-user folder, the rest in the program folder
    };
    Kind kind = Kind::Portable;
    // Pictures, the rule packs and the dataset shipped with the program, the marker files.
    std::filesystem::path program;
    // DAZ.DAT, UserGlass1.DAT, UserSections.TXT, Glass/, the logo, DAZ.Log, Database/Updates.
    std::filesystem::path user;
    // Rule pack folders, read in this order: the program's, then the user's own.
    std::vector<std::filesystem::path> rules;
    bool programWritable = true;  // as found at start-up
    std::string why;              // why the per-user folder is used ("" otherwise)

    bool OneFolder() const { return kind != Kind::PerUser; }
};

// Everything the decision looks at, gathered by ResolveDataFolders (or set by a test).
struct DataFolderFacts {
    std::optional<std::filesystem::path> chosen;  // --data-dir, else DAZ_HOME
    std::filesystem::path programFolder;          // the executable's folder
    std::filesystem::path perUserFolder;          // "" when the platform gives none
    bool programWritable = true;
    bool perUserAsked = false;  // PER_USER_DATA.TXT is in the program folder
};

// A chosen folder is everything; else a program folder that cannot be written, or one that asks
// for it, gives the per-user folder (when the platform has one); else the program folder is
// everything.
DataFolders DecideDataFolders(const DataFolderFacts& facts);

// One folder for everything, as --data-dir and the tests use it.
DataFolders SingleDataFolder(const std::filesystem::path& folder,
                             DataFolders::Kind kind = DataFolders::Kind::Chosen);

// The program's folder in the platform's per-user data folder ("~/.local/share/DAZ" on Linux,
// "%APPDATA%/DAZ" on Windows); "" when the platform has none. The window and the command line
// name the same one.
std::filesystem::path PerUserDataFolder();

// The facts of this process (`explicitFolder` from --data-dir, $DAZ_HOME, the executable's
// folder and whether this user can write it, PerUserDataFolder) and the decision on them.
DataFolders ResolveDataFolders(const std::optional<std::filesystem::path>& explicitFolder,
                               const char* argv0);

// The user's file `name`: in the user folder, or, when it is not there, the program folder's
// (a file an install kept there before the user folder was used) when that one exists.
std::filesystem::path UserFile(const DataFolders& folders, const std::filesystem::path& name);

// The folders in use, one line each, for the About box and `daz-cli dataset info`.
std::vector<std::string> DescribeDataFolders(const DataFolders& folders);

}  // namespace daz
