#include "app/Thumbnails.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// The developers' copy box: pictures already shown are copied when it is ticked, later ones as
// they are found, each under the section's own name and never over a file that is there; a name
// that would leave the folder is not copied, and nothing is copied while it is off.
TEST(Thumbnails, CopyBoxCopiesTheShownPicturesUnderTheSectionNames) {
    testing::TempFolder dir;
    dir.Write("Bin/Pics/Bitmap STD/AB12.bmp", "ab12");
    dir.Write("Bin/Pics/Bitmap STD/CD34.bmp", "cd34");
    dir.Write("Bin/Pics/Bitmap STD/GH.bmp", "ef");
    // The fixed folder given here: on Windows the default ones are the installation's own.
    Thumbnails thumbnails(PictureFolders{
        dir.path() / "Updates", "Pics", dir.path() / "Bin" / "Pics" / "Bitmap STD", {}});
    const fs::path out = dir.path() / "out";

    EXPECT_FALSE(thumbnails.For("AB12 (white)").empty());
    EXPECT_TRUE(thumbnails.For("ZZ99").empty());
    EXPECT_FALSE(fs::exists(out));

    thumbnails.SetCopyFolder(out);
    EXPECT_EQ(dir.Read("out/AB12 (white).bmp"), "ab12");
    dir.Write("out/CD34.bmp", "kept");
    EXPECT_FALSE(thumbnails.For("CD34").empty());
    EXPECT_EQ(dir.Read("out/CD34.bmp"), "kept");
    EXPECT_FALSE(thumbnails.For("GH (../../x)").empty());
    EXPECT_FALSE(fs::exists(out / "GH (.."));
    EXPECT_FALSE(fs::exists(dir.path() / "x).bmp"));

    thumbnails.SetCopyFolder({});
    EXPECT_FALSE(thumbnails.For("GH (plain)").empty());
    EXPECT_FALSE(fs::exists(out / "GH (plain).bmp"));
    EXPECT_EQ(thumbnails.Missing(), LineList{"ZZ99.bmp"});
}

}  // namespace
}  // namespace daz
