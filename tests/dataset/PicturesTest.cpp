#include <gtest/gtest.h>

#include "core/Utf8Path.h"
#include "dataset/Pictures.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(PictureNames, FoamVariantsShareTheBasePicture) {
    EXPECT_EQ(NormalisePictureName("AB12F"), "AB12");
    EXPECT_EQ(NormalisePictureName("AB12F.bmp"), "AB12.BMP");
    EXPECT_EQ(NormalisePictureName("ab12f.Bmp"), "ab12.BMP");
    EXPECT_EQ(NormalisePictureName("AB12.bmp"), "AB12.bmp");
}

// The result names the file as it is on disk, also where the file system itself ignores case.
TEST(ThumbnailLookup, FindsTheFileIgnoringCase) {
    TempFolder dir;
    dir.Write("AB12.bmp", "BM");
    EXPECT_EQ(ThumbnailLookup(dir.path(), "AB12F.bmp"), PathToUtf8(dir.path() / "AB12.bmp"));
    EXPECT_EQ(ThumbnailLookup(dir.path(), " ab12.BMP "), PathToUtf8(dir.path() / "AB12.bmp"));
    EXPECT_EQ(ThumbnailLookup(dir.path(), "ZZ.bmp"), "Not Found");
    EXPECT_EQ(ThumbnailLookup(dir.path() / "none", "AB12.bmp"), "Not Found");
}

TEST(ThumbnailSearch, LastFolderInNameOrderWinsAndStarsFindNothing) {
    TempFolder dir;
    dir.Write("2019/Pics/Bitmap STD/AB12.bmp", "old");
    dir.Write("2024/Pics/Bitmap STD/AB12.bmp", "new");
    dir.Write("with.dot/Pics/Bitmap STD/CD.bmp", "skipped");
    const auto tail = fs::path("Pics") / "Bitmap STD";
    EXPECT_EQ(ThumbnailSearch(dir.path(), tail, "AB12F.bmp"),
              PathToUtf8(dir.path() / "2024" / tail / "AB12.bmp"));
    EXPECT_EQ(ThumbnailSearch(dir.path(), tail, "CD.bmp"), "Not Found");
    EXPECT_EQ(ThumbnailSearch(dir.path(), tail, "*.bmp"), "Not Found");
    EXPECT_TRUE(FileTest(dir.path() / "2019" / tail, "*.BMP"));
}

// Update folders and pictures are named by people ("2024 Mise à jour"); the names must survive
// the way from the directory listing to the result on every platform.
TEST(Pictures, NamesOutsideAsciiAreFound) {
    TempFolder dir;
    const fs::path update = u8"2024 Mise \u00e0 jour";
    const fs::path picture = u8"Fen\u00eatre.bmp";
    const auto tail = fs::path("Pics") / "Bitmap STD";
    dir.Write(update / tail / picture, "BM");
    const std::string expected = PathToUtf8(dir.path() / update / tail / picture);
    const std::string asked = "Fen\xC3\xAAtreF.BMP";  // "FenêtreF.BMP" in UTF-8
    EXPECT_EQ(ThumbnailSearch(dir.path(), tail, asked), expected);
    EXPECT_EQ(ThumbnailLookup(dir.path() / update / tail, asked), expected);
    EXPECT_TRUE(FileTest(dir.path() / update / tail, "fen*.bmp"));
}

// Picture names come from the dataset, which anyone may edit: a name that points anywhere but
// into the picture folder finds nothing, even where that place holds the file.
TEST(Pictures, NamesThatLeaveThePictureFolderAreNotFound) {
    TempFolder dir;
    const auto tail = fs::path("Pics") / "Bitmap STD";
    const fs::path folder = dir.path() / "2024" / tail;
    dir.Write(fs::path("2024") / tail / "AB12.bmp", "BM");
    dir.Write(fs::path("2024") / tail / "sub" / "CD.bmp", "BM");
    dir.Write("secret.bmp", "BM");
    const std::string names[] = {
        "../../../secret.bmp",
        "..\\..\\..\\secret.bmp",
        "sub/CD.bmp",
        "sub\\CD.bmp",
        PathToUtf8(dir.path() / "secret.bmp"),
        PathToUtf8(folder / "AB12.bmp"),  // absolute, though inside the folder
        "C:AB12.bmp",
        "..",
        ".",
        "/",
    };
    for (const auto& name : names) {
        EXPECT_EQ(ThumbnailLookup(folder, name), "Not Found") << name;
        EXPECT_EQ(ThumbnailSearch(dir.path(), tail, name), "Not Found") << name;
        EXPECT_FALSE(FileTest(folder, name)) << name;
    }
    EXPECT_EQ(ThumbnailLookup(folder, "AB12.bmp"), PathToUtf8(folder / "AB12.bmp"));
}

}  // namespace
}  // namespace daz
