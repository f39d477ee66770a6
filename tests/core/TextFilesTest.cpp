#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/AtomicFile.h"
#include "core/Cp1252.h"
#include "core/Lines.h"
#include "core/Utf8Path.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

TEST(Lines, EveryLineEndingEndsALine) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (LineList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (LineList{"a"}));
    EXPECT_EQ(SplitLines("a\n\nb"), (LineList{"a", "", "b"}));
    EXPECT_EQ(SplitLines("\r\r\n"), (LineList{"", ""}));
    EXPECT_EQ(SplitLines(""), LineList{});
    EXPECT_EQ(JoinLinesCrlf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// Every mix of CR, LF and CR LF splits as a plain character-by-character reading does; the
// splitter remembers the next LF across lines, which these mixes exercise.
TEST(Lines, AnyMixOfEndingsSplitsAsReadCharacterByCharacter) {
    const auto reference = [](const std::string& text) {
        LineList lines;
        std::string line;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') {
                line += text[i];
                continue;
            }
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    };
    unsigned seed = 12345;
    for (int trial = 0; trial < 2000; ++trial) {
        std::string text;
        const int length = trial % 40;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += "ab\r\n"[(seed >> 16) % 4];
        }
        ASSERT_EQ(SplitLines(text), reference(text)) << ::testing::PrintToString(text);
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = DecodeCp1252(all);
    EXPECT_EQ(EncodeCp1252(utf8), all);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(DecodeCp1252("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(DecodeCp1252("\xB2"), "\xC2\xB2");      // superscript two (W/m²K)
    EXPECT_EQ(DecodeCp1252("\x96"), "\xE2\x80\x93");  // en dash
    EXPECT_EQ(EncodeCp1252("m\xC2\xB2"), "m\xB2");
    EXPECT_EQ(EncodeCp1252("\xE4\xB8\xAD"), "?");  // no Windows-1252 byte for it
    EXPECT_EQ(EncodeCp1252("a\xC3"), "a?");        // cut short
    EXPECT_EQ(EncodeCp1252("\xFF"
                           "b"),
              "?b");  // not UTF-8 at all
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("daz_atomic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    int Entries() const {
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_))
            ++entries;
        return entries;
    }
    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesWholeFileAndLeavesNoTemporary) {
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "first version, longer"));
    ASSERT_TRUE(WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadFileBytes(file).value(), "second");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, NamesOutsideAscii) {
    const fs::path file = dir_ / u8"Donn\u00e9es \u03a9.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadFileBytes(file).value(), "second");
    EXPECT_EQ(Entries(), 1);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir_ / u8"\u03a9" / "x.dat", "data", &error));
    EXPECT_NE(error.find("\xCE\xA9"), std::string::npos) << error;  // the name in UTF-8
}

// A viewer that has the file open for reading: where the system refuses to replace an open file
// (Windows) the write waits a moment for it to let go.
TEST_F(AtomicFileTest, WaitsBrieflyForAReaderToLetGo) {
    using namespace std::chrono_literals;
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    auto reader = std::make_unique<std::ifstream>(file, std::ios::binary);
    ASSERT_TRUE(*reader);
    std::thread release([&reader] {
        std::this_thread::sleep_for(100ms);
        reader.reset();
    });
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(file, "new", &error)) << error;
    release.join();
    EXPECT_EQ(ReadFileBytes(file).value(), "new");
    EXPECT_EQ(Entries(), 1);
}

// A reader that never lets go: the file is replaced where the system allows it, else the write
// fails cleanly, with the old file whole and no temporary file left.
TEST_F(AtomicFileTest, ReaderThatHoldsOnGivesReplacementOrCleanFailure) {
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(reader);
    std::string error;
    const bool written = WriteFileAtomically(file, "new", &error);
    reader.close();
    EXPECT_EQ(ReadFileBytes(file).value(), written ? "new" : "old");
    if (!written) {
        EXPECT_NE(error.find("DAZ.DAT"), std::string::npos) << error;
    }
    EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, FailureLeavesTargetAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir_ / "no such folder" / "x.dat", "data", &error));
    EXPECT_NE(error.find("no such folder"), std::string::npos);
    EXPECT_FALSE(ReadFileBytes(dir_ / "missing.dat", &error));
    EXPECT_NE(error.find("missing.dat: no such file"), std::string::npos);
}

// What is there but is not a file says what it is instead of "no such file".
TEST_F(AtomicFileTest, ReadingWhatIsNotAFileSaysWhatItIs) {
    std::string error;
    fs::create_directories(dir_ / "DAZ.DAT");
    EXPECT_FALSE(ReadFileBytes(dir_ / "DAZ.DAT", &error));
    EXPECT_NE(error.find("DAZ.DAT: is a folder, not a file"), std::string::npos) << error;
#ifndef _WIN32
    const fs::path pipe = dir_ / "pipe.dat";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(pipe, &error));
    EXPECT_NE(error.find("pipe.dat: is not a regular file"), std::string::npos) << error;
#endif
}

}  // namespace
}  // namespace daz
