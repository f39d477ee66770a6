#include <gtest/gtest.h>

#include "TempFolder.h"
#include "dataset/Pictures.h"

namespace daz {
namespace {

using testing::TempFolder;

TEST(PictureNames, FoamVariantsShareTheBasePicture) {
    EXPECT_EQ(NormalisePictureName("AB12F"), "AB12");
    EXPECT_EQ(NormalisePictureName("AB12F.bmp"), "AB12.BMP");
    EXPECT_EQ(NormalisePictureName("ab12f.Bmp"), "ab12.BMP");
    EXPECT_EQ(NormalisePictureName("AB12.bmp"), "AB12.bmp");
}

TEST(ThumbnailLookup, FindsTheFileIgnoringCase) {
    TempFolder dir;
    dir.Write("AB12.bmp", "BM");
    EXPECT_EQ(ThumbnailLookup(dir.path(), "AB12F.bmp"), (dir.path() / "AB12.bmp").string());
    EXPECT_EQ(ThumbnailLookup(dir.path(), " AB12.bmp "), (dir.path() / "AB12.bmp").string());
    EXPECT_EQ(ThumbnailLookup(dir.path(), "ZZ.bmp"), "Not Found");
    EXPECT_EQ(ThumbnailLookup(dir.path() / "none", "AB12.bmp"), "Not Found");
}

TEST(ThumbnailSearch, LastFolderInNameOrderWinsAndStarsFindNothing) {
    TempFolder dir;
    dir.Write("2019/Pics/Bitmap STD/AB12.bmp", "old");
    dir.Write("2024/Pics/Bitmap STD/AB12.bmp", "new");
    dir.Write("with.dot/Pics/Bitmap STD/CD.bmp", "skipped");
    const auto tail = std::filesystem::path("Pics") / "Bitmap STD";
    EXPECT_EQ(ThumbnailSearch(dir.path(), tail, "AB12F.bmp"),
              (dir.path() / "2024" / tail / "AB12.bmp").string());
    EXPECT_EQ(ThumbnailSearch(dir.path(), tail, "CD.bmp"), "Not Found");
    EXPECT_EQ(ThumbnailSearch(dir.path(), tail, "*.bmp"), "Not Found");
    EXPECT_TRUE(FileTest(dir.path() / "2019" / tail, "*.BMP"));
}

}  // namespace
}  // namespace daz
