/*
 * Tests the user's own glass list and sections. LoadUserGlass takes UserGlass1.DAT as it is when
 * present. Otherwise it reads UserGlass.DAT, dropping lines exactly equal to a dataset glass line,
 * and gives an empty list when neither exists. WriteUserGlass writes only UserGlass1.DAT, in
 * Windows-1252 with CRLF line ends, while lines in memory are UTF-8.
 */
#include <gtest/gtest.h>

#include "dataset/UserFiles.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

using testing::TempFolder;

const LineList kDatasetGlass{"4/16/4 A,Sup,1.2,0.7,", "4/16/4 B,Sup,1.1,0.6,"};

TEST(UserGlass, MissingFilesGiveAnEmptyList) {
    TempFolder dir;
    EXPECT_TRUE(LoadUserGlass(dir.path(), kDatasetGlass).empty());
    EXPECT_EQ(LoadUserSections(dir.path()), "");
}

TEST(UserGlass, OldFileLosesLinesThatAreDatasetLines) {
    TempFolder dir;
    dir.Write("UserGlass.DAT",
              "4/16/4 A,Sup,1.2,0.7,\r\nMine,Me,1.0,0.5,\r\n4/16/4 B,Sup,1.1,0.6\r\n");
    // Only exact equality counts: the last line lacks the trailing comma and stays.
    EXPECT_EQ(LoadUserGlass(dir.path(), kDatasetGlass),
              (LineList{"Mine,Me,1.0,0.5,", "4/16/4 B,Sup,1.1,0.6"}));
}

TEST(UserGlass, NewFileWinsAndIsTakenAsItIs) {
    TempFolder dir;
    dir.Write("UserGlass.DAT", "Old,Me,1.0,0.5,\r\n");
    dir.Write("UserGlass1.DAT", "4/16/4 A,Sup,1.2,0.7,\nNew,Me,0.9,0.5,\n");
    EXPECT_EQ(LoadUserGlass(dir.path(), kDatasetGlass),
              (LineList{"4/16/4 A,Sup,1.2,0.7,", "New,Me,0.9,0.5,"}));
}

TEST(UserGlass, WritesTheNewFileOnlyInWindows1252WithCrLf) {
    TempFolder dir;
    dir.Write("UserGlass.DAT", "Old,Me,1.0,0.5,\r\n");
    // The two UTF-8 bytes of é are written as the single byte E9 and come back as UTF-8 on load.
    ASSERT_TRUE(WriteUserGlass(dir.path(), {"Caf\xC3\xA9 unit,Me,1.0,0.5,,R1", "Two,Me,1,0.4,"}));
    EXPECT_EQ(dir.Read("UserGlass1.DAT"), "Caf\xE9 unit,Me,1.0,0.5,,R1\r\nTwo,Me,1,0.4,\r\n");
    EXPECT_EQ(dir.Read("UserGlass.DAT"), "Old,Me,1.0,0.5,\r\n");
    EXPECT_EQ(LoadUserGlass(dir.path(), {}).front(), "Caf\xC3\xA9 unit,Me,1.0,0.5,,R1");
}

TEST(UserSections, LinesJoinedWithCrLf) {
    TempFolder dir;
    // LF line ends and a missing final line end both come back as CRLF after every line.
    dir.Write("UserSections.TXT", "AB11\nDAL61");
    EXPECT_EQ(LoadUserSections(dir.path()), "AB11\r\nDAL61\r\n");
}

}  // namespace
}  // namespace daz
