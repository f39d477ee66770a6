#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ProgramFolder.h"
#include "core/Utf8Path.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// Sets DAZ_HOME for one test, in the form each system keeps it (wide text on Windows, where the
// narrow environment holds code-page bytes), and clears it afterwards.
class ScopedDazHome {
  public:
    explicit ScopedDazHome(const fs::path& value) {
#if defined(_WIN32)
        _wputenv((L"DAZ_HOME=" + value.wstring()).c_str());
#else
        setenv("DAZ_HOME", PathToUtf8(value).c_str(), 1);
#endif
    }
    ~ScopedDazHome() {
#if defined(_WIN32)
        _wputenv(L"DAZ_HOME=");
#else
        unsetenv("DAZ_HOME");
#endif
    }
    ScopedDazHome(const ScopedDazHome&) = delete;
    ScopedDazHome& operator=(const ScopedDazHome&) = delete;
};

TEST(ProgramFolder, DazHomeNamesTheFolderWhateverItsCharacters) {
    // Greek and the euro sign are outside most code pages and outside Latin-1.
    const fs::path home = fs::temp_directory_path() / u8"Dossier \u00e0 \u20ac \u03a9";
    ScopedDazHome set(home);
    EXPECT_EQ(ResolveProgramFolder(std::nullopt, nullptr), home);
    EXPECT_EQ(ResolveProgramFolder(fs::path("given"), nullptr), fs::path("given"));
}

TEST(ProgramFolder, WithoutDazHomeTheExecutablesFolder) {
    ScopedDazHome set(fs::path{});
    EXPECT_EQ(ResolveProgramFolder(std::nullopt, nullptr), ExecutableFolder(nullptr));
}

}  // namespace
}  // namespace daz
