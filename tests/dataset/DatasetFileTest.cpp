#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "core/Clock.h"
#include "core/Cp1252.h"
#include "dataset/DatasetFile.h"
#include "support/SeededNumbers.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

using testing::TempFolder;

Dataset SplitText(const std::string& text) {
    return Dataset(SplitSections(SplitLines(text)));
}

// `count` lines drawn from `vocabulary`, each ended by one of `ends`.
std::string FileOfLines(testing::SeededNumbers& numbers, const std::vector<std::string>& vocabulary,
                        unsigned count, const std::vector<std::string>& ends) {
    std::string bytes;
    for (unsigned i = 0; i < count; ++i) {
        bytes += vocabulary[numbers.Below(static_cast<unsigned>(vocabulary.size()))];
        bytes += ends[numbers.Below(static_cast<unsigned>(ends.size()))];
    }
    return bytes;
}

TEST(DatasetSplit, FollowsTheTagGrammar) {
    const Dataset d = SplitText(
        "preamble is ignored\r\n"
        "<MemoGlassFull>\r\n"
        "4/16/4 Clear,Sup,2.8,0.76,\r\n"
        "<Something>\r\n"  // names no section: a content line
        "</MemoGlassFull>\r\n"
        "between sections is dropped\n"
        "<MemoSEL>\r\n"
        "</MemoSEL>\r\n"  // empty section
        "<Memo1>\r"
        "AB+BEAD,1.3,0.07\r"
        "</anything at all>\n"  // any closing tag ends the section
        "dropped\n"
        "<MemoSpacer> \n"  // not exactly a tag: dropped, no section is current
        "dropped too\n"
        "<Memo2>\n"
        "<Memo1>\n"  // a new tag switches sections without a close
        "second window line\n");
    EXPECT_EQ(d.Lines(Section::GlassFull), (LineList{"4/16/4 Clear,Sup,2.8,0.76,", "<Something>"}));
    EXPECT_TRUE(d.Lines(Section::Sel).empty());
    EXPECT_EQ(d.Lines(Section::WindowData), (LineList{"AB+BEAD,1.3,0.07", "second window line"}));
    EXPECT_TRUE(d.Lines(Section::Spacer).empty());
    EXPECT_TRUE(d.Lines(Section::DoorData).empty());
    EXPECT_TRUE(d.Lines(Section::Version).empty());  // absent from the file
}

TEST(DatasetSplit, RecordsWhereEachLineCameFrom) {
    SectionOrigins origins;
    SplitSectionBytes("x\n<MemoPanel>\na\n\nb\n</MemoPanel>\n<MemoPanel>\r\nc\r\n", &origins);
    std::vector<std::optional<size_t>> lines;
    for (size_t i = 0; i < 5; ++i)
        lines.push_back(origins.FileIndex(Section::Panel, i));
    EXPECT_EQ(lines, (std::vector<std::optional<size_t>>{2, 3, 4, 7, std::nullopt}));
    EXPECT_FALSE(origins.FileIndex(Section::GlassFull, 0));
}

// Files made of tags, closing tags, blank lines and text with and without Windows-1252 letters,
// in every mix of line ends: each section line is the decoded file line its origin names, read
// the plain way (every line, then the tag grammar line by line), and no line is left out.
TEST(DatasetSplit, EverySectionLineIsTheFileLineItsOriginNames) {
    const std::vector<std::string> vocabulary = {"<MemoPanel>",
                                                 "</MemoPanel>",
                                                 "<Memo1>",
                                                 "</x>",
                                                 "",
                                                 "  ",
                                                 "plain text line 123",
                                                 "caf\xE9 \x80 and more text past sixteen bytes",
                                                 "<MemoSEL> ",
                                                 "\x93quoted\x94"};
    testing::SeededNumbers numbers(99u);
    for (int trial = 0; trial < 300; ++trial) {
        const unsigned count = numbers.Below(30);
        const std::string bytes = FileOfLines(numbers, vocabulary, count, {"\r\n", "\n", "\r"});
        SectionOrigins origins;
        const Dataset d(SplitSectionBytes(bytes, &origins));
        const LineList file = SplitLines(bytes);
        size_t expected = 0;  // section lines by the plain reading
        int current = -1;
        for (const std::string& line : file) {
            if (line.rfind("</", 0) == 0)
                current = -1;
            else if (line == "<MemoPanel>" || line == "<Memo1>")
                current =
                    line == "<MemoPanel>" ? Index(Section::Panel) : Index(Section::WindowData);
            else if (current >= 0)
                ++expected;
        }
        size_t seen = 0;
        for (Section s : kAllSections) {
            const LineStore& lines = d.Lines(s);
            for (size_t i = 0; i < lines.size(); ++i) {
                const auto at = origins.FileIndex(s, i);
                ASSERT_TRUE(at && *at < file.size()) << ::testing::PrintToString(bytes);
                ASSERT_EQ(lines[i], DecodeCp1252(file[*at])) << ::testing::PrintToString(bytes);
            }
            EXPECT_FALSE(origins.FileIndex(s, lines.size()));
            seen += lines.size();
        }
        ASSERT_EQ(seen, expected) << ::testing::PrintToString(bytes);
    }
}

// The load reads the file in pieces, twice: whatever the pieces cut (a line, a CR from its LF,
// a Windows-1252 letter), it gives what the split of the whole text gives, lines, origins,
// preamble and dropped lines alike, and the stamp digests the bytes.
TEST(DatasetSplit, AFileReadInPiecesSplitsAsItsWholeText) {
    TempFolder dir;
    const auto file = dir.path() / "DAZ.DAT";
    const std::vector<std::string> vocabulary = {
        "head",
        "<MemoPanel>",
        "</MemoPanel>",
        "<Memo1>",
        "",
        "stray",
        "<memo1>",
        "caf\xE9 \x80 a line longer than the smaller pieces of the file",
        "\x93q\x94"};
    testing::SeededNumbers numbers(7u);
    for (int trial = 0; trial < 60; ++trial) {
        const unsigned count = 1 + numbers.Below(25);
        const std::string bytes = FileOfLines(numbers, vocabulary, count, {"\r\n", "\n", "\r", ""});
        dir.Write("DAZ.DAT", bytes);
        SectionOrigins wholeOrigins;
        SplitLeftovers wholeLeft;
        const Dataset whole(SplitSectionBytes(bytes, &wholeOrigins, {}, &wholeLeft));
        for (const size_t piece : {1, 2, 3, 7, 16, 64, 1 << 18}) {
            SectionOrigins origins;
            SplitLeftovers left;
            FileStamp stamp;
            auto sections = SplitSectionFile(file, piece, &stamp, &origins, {}, &left);
            ASSERT_TRUE(sections) << ::testing::PrintToString(bytes);
            const Dataset d(std::move(*sections));
            for (Section s : kAllSections) {
                ASSERT_EQ(d.Lines(s), whole.Lines(s)) << piece << ::testing::PrintToString(bytes);
                for (size_t i = 0; i <= d.Lines(s).size(); ++i)
                    ASSERT_EQ(origins.FileIndex(s, i), wholeOrigins.FileIndex(s, i));
            }
            ASSERT_EQ(left.preamble, wholeLeft.preamble) << ::testing::PrintToString(bytes);
            ASSERT_EQ(DescribeDroppedLines(left), DescribeDroppedLines(wholeLeft));
            ASSERT_EQ(left.droppedLines, wholeLeft.droppedLines);
            ASSERT_EQ(stamp.digest, DigestOf(bytes));
            ASSERT_EQ(stamp.size, bytes.size());
        }
    }
    // What the whole read reports on is left to it.
    dir.Write("DAZ.DAT", "");
    EXPECT_FALSE(SplitSectionFile(file, 16));
    EXPECT_FALSE(SplitSectionFile(dir.path() / "missing", 16));
    EXPECT_FALSE(SplitSectionFile(dir.path(), 16));
}

TEST(DatasetSplit, ReportsProgressEvery4096LinesAndAtTheEnd) {
    std::string bytes = "<Memo1>\r\n";
    for (int i = 0; i < 9000; ++i)
        bytes += "line\r\n";
    std::vector<std::pair<size_t, size_t>> calls;
    SplitSectionBytes(bytes, nullptr,
                      [&](size_t done, size_t total) { calls.emplace_back(done, total); });
    EXPECT_EQ(calls,
              (std::vector<std::pair<size_t, size_t>>{{4096, 9001}, {8192, 9001}, {9001, 9001}}));
}

TEST(DatasetSplit, KeepsThePreambleAndListsWhatBelongsToNoSection) {
    SplitLeftovers left;
    SplitSections(SplitLines("header\n\nmore\n<MemoSEL>\n</MemoSEL>\n\n"
                             "<MemoGlassFull> \nglass 1\nglass 2\n</MemoGlassFull>\n<Memo1>\n"),
                  nullptr, {}, &left);
    EXPECT_EQ(left.preamble, (LineList{"header", "", "more"}));
    // Blank lines between sections are not lost; the stray tag and its lines are.
    EXPECT_EQ(left.droppedLines, 3u);
    EXPECT_EQ(DescribeDroppedLines(left),
              (std::vector<std::string>{
                  "DAZ.DAT:7: `<MemoGlassFull> ` is not a section tag (extra spaces)",
                  "DAZ.DAT:8-9: lines outside every section"}));

    // A first tag written with a stray space ends the preamble all the same: the section it
    // meant to open is reported, not taken for text before the first tag.
    SplitSections(SplitLines("header\n<MemoGlassFull> \nglass\n</MemoGlassFull>\n<MemoSEL>\n"),
                  nullptr, {}, &left);
    EXPECT_EQ(left.preamble, LineList{"header"});
    EXPECT_EQ(DescribeDroppedLines(left),
              (std::vector<std::string>{
                  "DAZ.DAT:2: `<MemoGlassFull> ` is not a section tag (extra spaces)",
                  "DAZ.DAT:3: line outside every section"}));
}

TEST(DatasetSplit, NearMissTags) {
    const struct {
        const char* line;
        const char* reason;  // "" for no near miss
    } cases[] = {
        {"<MemoSEL>", ""},
        {"<MemoSEL> ", "extra spaces"},
        {" <MemoSEL>", "extra spaces"},
        {"< MemoSEL >", "extra spaces"},
        {"<memosel>", "wrong case"},
        {"\t<MEMOSEL>", "extra spaces, wrong case"},
        {"</MemoSEL> ", ""},  // any "</" line closes the section: it works as a tag
        {"<Other>", ""},
        {"MemoSEL", ""},
        {"<>", ""},
    };
    for (const auto& c : cases) {
        const auto reason = NearMissTagReason(c.line);
        EXPECT_EQ(reason.value_or(""), c.reason) << c.line;
    }
}

TEST(DatasetLoad, EarlyVersionReadTakesTheLastTag) {
    EXPECT_EQ(
        ReadVersionBlockEarly("<MemoVersion>\nold\n</MemoVersion>\n<MemoVersion>\nfree\nlabel\n"
                              "0041\n</MemoVersion>\n"),
        (LineList{"free", "label", "0041", "</MemoVersion>"}));
    EXPECT_TRUE(ReadVersionBlockEarly("no tags").empty());
    EXPECT_TRUE(ReadVersionBlockEarly("a\n<MemoVersion>").empty());
    // Whatever ends the tag line: CR LF, CR or LF.
    EXPECT_EQ(ReadVersionBlockEarly("<MemoVersion>\r\n\nfree"), (LineList{"", "free"}));
    EXPECT_EQ(ReadVersionBlockEarly("<MemoVersion>\r\rfree"), (LineList{"", "free"}));
    EXPECT_EQ(ReadVersionBlockEarly("<MemoVersion>\nfree"), LineList{"free"});
}

TEST(DatasetLoad, MissingFileAndEmptyFileDiffer) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(ReadDatasetLines(dir.path() / "DAZ.DAT", &error));
    EXPECT_NE(error.find("DAZ.DAT"), std::string::npos);
    dir.Write("DAZ.DAT", "");
    const auto empty = ReadDatasetLines(dir.path() / "DAZ.DAT");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(MissingDatasetMessage().substr(0, 32), "Unable to open/download DAZ.DAT\n");
    EXPECT_EQ(MissingDatasetMessage().substr(32, 8), "Contact ");
}

TEST(DatasetLoad, DecodesWindows1252) {
    TempFolder dir;
    dir.Write("DAZ.DAT", "<MemoPanel>\r\n44,Door \x96 Oak,Sup,1.1,0.05\r\n</MemoPanel>\r\n");
    const Dataset d(SplitSections(*ReadDatasetLines(dir.path() / "DAZ.DAT")));
    EXPECT_EQ(d.Lines(Section::Panel).at(0), "44,Door \xE2\x80\x93 Oak,Sup,1.1,0.05");
}

const char* const kSmallDataset =
    "<MemoGlassFull>\r\n4/16/4 Clear,Sup,2.8,0.76,\r\n   \r\n\r\n</MemoGlassFull>\r\n"
    "<MemoSystem>\r\nSys,1.5,,Casement\r\nA,B\r\nV\r\nT\r\nBD\r\n</MemoSystem>\r\n"
    "<Memo1>\r\nA+BD,1.3,0.07\r\n</Memo1>\r\n"
    "<MemoSpacer>\r\nS1,X,0.04\r\nS2,X,0.05\r\n</MemoSpacer>\r\n"
    "<MemoVersion>\r\nSample\r\nLabel\r\n0041\r\n01/01/2020\r\n0\r\n31/12/2099\r\nhttps://"
    "example.invalid/\r\n</MemoVersion>\r\n";

TEST(DatasetSave, AdvancesBuildStampsDateAndAppendsHistory) {
    const Dataset d = SplitText(kSmallDataset);
    const SavePlan plan = PlanSave(d, DateTime{2026, 12, 12, 16, 5, 0});
    EXPECT_EQ(plan.build, "0042");
    Dataset updated = d;
    ApplySave(updated, plan);
    const auto& v = updated.Lines(Section::Version);
    EXPECT_EQ(v[2], "0042");
    EXPECT_EQ(v[3], "12/12/2026");
    EXPECT_EQ(v[4], "48");
    const LineList history{">>>> Thermal Data 12/12/2026 16:05 Build (0042)", std::string(67, '_')};
    const auto& w = updated.Lines(Section::WindowData);
    EXPECT_EQ(LineList(w.end() - 2, w.end()), history);
    EXPECT_EQ(updated.Lines(Section::DoorData), history);
    const LineList fileLines = SplitLines(SaveFileText(d, plan));
    // Blank and all-space lines are not written; sections come in file order with their tags.
    const LineList expectedStart{"<MemoGlassFull>",  "4/16/4 Clear,Sup,2.8,0.76,",
                                 "</MemoGlassFull>", "<MemoSEL>",
                                 "</MemoSEL>",       "<MemoSystem>"};
    EXPECT_EQ(LineList(fileLines.begin(), fileLines.begin() + 6), expectedStart);
    EXPECT_EQ(fileLines.back(), "</MemoVersion>");
    EXPECT_EQ(LineList(fileLines.end() - 8, fileLines.end() - 1), v);
}

TEST(DatasetSave, SimulationCountMultipliesListEntriesPlusOne) {
    // One block: lists of 2, 1, 1, 1 entries -> 3 * 2 * 2 * 2 = 24, times 2 spacer bars = 48.
    const Dataset d = SplitText(kSmallDataset);
    EXPECT_EQ(SimulationCount(d), 48);
}

// Four lists of 60 000 sections multiply to 1.3e19, past the range of a 64-bit count: the count
// stops at its limit instead of overflowing into a negative or a 19-digit number.
TEST(DatasetSave, SimulationCountStopsAtItsLimit) {
    std::string list;
    for (int i = 0; i < 60000; ++i)
        list += "S" + std::to_string(i) + ",";
    const std::string text = "<MemoSystem>\r\nBig,1.5,,Casement\r\n" + list + "\r\n" + list +
                             "\r\n" + list + "\r\n" + list +
                             "\r\n</MemoSystem>\r\n"
                             "<MemoSpacer>\r\nS1,X,0.04\r\nS2,X,0.05\r\n</MemoSpacer>\r\n"
                             "<MemoVersion>\r\na\r\nb\r\n0001\r\ndate\r\n0\r\n</MemoVersion>\r\n";
    const Dataset d = SplitText(text);
    EXPECT_EQ(SimulationCount(d), kMostSimulations);
    EXPECT_EQ(PlanSave(d, DateTime{2026, 1, 2}).version[4], "999999999999999");
}

TEST(DatasetSave, BuildThatIsNotANumberRestartsAtOne) {
    Dataset d;
    d.SetLines(Section::Version, {"a", "b", "build?", "date", "0"});
    EXPECT_EQ(PlanSave(d, DateTime{}).build, "0001");
    d.SetLines(Section::Version, {"a", "b", " 0099 "});
    const auto plan = PlanSave(d, DateTime{2026, 1, 2});
    EXPECT_EQ(plan.build, "0100");
    // Lines 3 and 4 do not exist: the date and simulation count are dropped, not created.
    EXPECT_EQ(plan.version, (LineList{"a", "b", "0100"}));
}

TEST(DatasetSave, TwoSavesInARow) {
    TempFolder dir;
    Dataset d = SplitText(kSmallDataset);
    FixedClock clock(DateTime{2026, 12, 12, 9, 30, 0});
    ASSERT_TRUE(SaveDataset(d, dir.path(), clock));
    clock.Set(DateTime{2026, 12, 13, 10, 0, 0});
    ASSERT_TRUE(SaveDataset(d, dir.path(), clock));
    EXPECT_EQ(d.Lines(Section::Version)[2], "0043");
    EXPECT_EQ(d.Lines(Section::DoorData).size(), 4u);
    EXPECT_EQ(d.Lines(Section::WindowData).size(), 5u);

    const std::string bytes = dir.Read("DAZ.DAT");
    EXPECT_NE(bytes.find("\r\n>>>> Thermal Data 13/12/2026 10:00 Build (0043)\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
    // What was saved loads back to the same sections, blank lines gone.
    const Dataset reloaded(SplitSections(*ReadDatasetLines(dir.path() / "DAZ.DAT")));
    EXPECT_EQ(reloaded.Lines(Section::DoorData), d.Lines(Section::DoorData));
    EXPECT_EQ(reloaded.Lines(Section::GlassFull), (LineList{"4/16/4 Clear,Sup,2.8,0.76,"}));
}

TEST(DatasetSave, WritesWindows1252AndKeepsUnchangedBytes) {
    TempFolder dir;
    const std::string original =
        "<MemoGlassFull>\r\n4/16/4 \xE9l\xE9gance \x80,Sup,2.8,0.76,\r\n</MemoGlassFull>\r\n";
    dir.Write("DAZ.DAT", original);
    Dataset d(SplitSections(*ReadDatasetLines(dir.path() / "DAZ.DAT")));
    ASSERT_TRUE(SaveDataset(d, dir.path(), FixedClock(DateTime{})));
    EXPECT_EQ(dir.Read("DAZ.DAT").substr(0, original.size()), original);
}

TEST(DatasetSave, FailedWriteChangesNothingInMemory) {
    TempFolder dir;
    Dataset d = SplitText(kSmallDataset);
    const Dataset before = d;
    std::string error;
    EXPECT_FALSE(SaveDataset(d, dir.path() / "missing", FixedClock(DateTime{}), &error));
    EXPECT_FALSE(error.empty());
    for (Section s : kAllSections)
        EXPECT_EQ(d.Lines(s), before.Lines(s)) << SectionTag(s);
}

// A stray space after a tag drops its whole section from the load; a save would then write the
// file without it. It refuses instead, says which lines and why, and leaves the file as it was.
TEST(DatasetSave, RefusesWhenTheLoadDroppedLines) {
    TempFolder dir;
    const std::string text =
        std::string(kSmallDataset) + "<MemoPanel> \r\n44,Door,Sup,1.1,0.05\r\n</MemoPanel>\r\n";
    dir.Write("DAZ.DAT", text);
    LoadResult loaded = LoadDataset(dir.path());
    ASSERT_TRUE(loaded.dataset);
    std::string error;
    EXPECT_FALSE(SaveDataset(*loaded.dataset, dir.path(),
                             FixedClock(DateTime{2026, 12, 12, 9, 0, 0}), &error));
    EXPECT_NE(error.find("could not place 2 line(s) of DAZ.DAT"), std::string::npos) << error;
    EXPECT_NE(error.find("DAZ.DAT:29: `<MemoPanel> ` is not a section tag (extra spaces)"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("DAZ.DAT:30: line outside every section"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("DAZ.DAT"), text);
    EXPECT_EQ(loaded.dataset->Lines(Section::Version)[2], "0041");  // nothing applied
}

// The text before the first tag, and a file without any tag at all, survive a save.
TEST(DatasetSave, WritesThePreambleBackInFront) {
    const struct {
        std::string text;
        std::string start;
    } cases[] = {
        {"Thermal data of Example Ltd\r\n\r\nDo not edit\r\n" + std::string(kSmallDataset),
         "Thermal data of Example Ltd\r\n\r\nDo not edit\r\n<MemoGlassFull>\r\n"},
        {"\x01\x02 random\xff bytes\rno tags\n",
         "\x01\x02 random\xff bytes\r\nno tags\r\n<MemoGlassFull>"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("DAZ.DAT", c.text);
        LoadResult loaded = LoadDataset(dir.path());
        ASSERT_TRUE(loaded.dataset);
        std::string error;
        ASSERT_TRUE(SaveDataset(*loaded.dataset, dir.path(),
                                FixedClock(DateTime{2026, 12, 12, 9, 0, 0}), &error))
            << error;
        EXPECT_EQ(dir.Read("DAZ.DAT").rfind(c.start, 0), 0u) << dir.Read("DAZ.DAT");
    }
}

TEST(DatasetSave, SampleDatasetSavesByteForByteApartFromVersionAndHistory) {
    const auto file = std::filesystem::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(bytes.empty()) << "the sample dataset ships in data/";
    const Dataset d(SplitSections(*ReadDatasetLines(file)));
    // A plan that changes nothing writes the file as it was (the preamble aside).
    const SavePlan unchanged{"", d.Lines(Section::Version).ToList(), {}};
    EXPECT_EQ(SaveFileBytes(d, unchanged), bytes.substr(bytes.find("<MemoGlassFull>")));
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

TEST(DatasetLoad, HookRunsBeforeTheSplitAndMayReplaceTheText) {
    testing::TempFolder dir;
    dir.Write("DAZ.DAT", "<MemoVersion>\r\nfree\r\nlabel\r\n0007\r\n</MemoVersion>\r\n");
    LoadHooks hooks;
    LineList seenVersion;
    hooks.beforeSplit = [&](std::string& bytes, const LineList& version) {
        seenVersion = version;
        bytes = "<MemoSEL>\r\nSYS,1,2,3\r\n</MemoSEL>\r\n";
    };
    const auto result = LoadDataset(dir.path(), hooks);
    ASSERT_TRUE(result.dataset);
    EXPECT_EQ(seenVersion, (LineList{"free", "label", "0007", "</MemoVersion>"}));
    EXPECT_EQ(result.dataset->Lines(Section::Sel), (LineList{"SYS,1,2,3"}));
    EXPECT_TRUE(result.dataset->Lines(Section::Version).empty());
}

// The online update writes the downloaded dataset over the file from the hook: the dataset's
// source is the new file, so the next save goes through instead of seeing another program's edit.
TEST(DatasetLoad, AFileReplacedByTheHookIsTheSourceForTheNextSave) {
    testing::TempFolder dir;
    dir.Write("DAZ.DAT", "<MemoSEL>\r\nOLD,1,2,3\r\n</MemoSEL>\r\n");
    const std::string downloaded = "<MemoSEL>\r\nNEW,1,2,3\r\n</MemoSEL>\r\n";
    LoadHooks hooks;
    hooks.beforeSplit = [&](std::string& bytes, const LineList&) {
        dir.Write("DAZ.DAT", downloaded);
        bytes = downloaded;
    };
    auto result = LoadDataset(dir.path(), hooks);
    ASSERT_TRUE(result.dataset);
    std::string error;
    EXPECT_TRUE(SaveDataset(*result.dataset, dir.path(), FixedClock(DateTime{}), &error)) << error;
}

TEST(DatasetLoad, NoTextGivesTheMissingDataMessage) {
    testing::TempFolder dir;
    const auto missing = LoadDataset(dir.path());
    EXPECT_FALSE(missing.dataset);
    EXPECT_EQ(missing.error, MissingDatasetMessage());
    dir.Write("DAZ.DAT", "");
    const auto empty = LoadDataset(dir.path());
    EXPECT_FALSE(empty.dataset);
    EXPECT_NE(empty.detail.find("DAZ.DAT: is empty"), std::string::npos) << empty.detail;
    // Running out of memory on the way is an answer, not a crash.
    dir.Write("DAZ.DAT", std::string(3 << 20, 'x'));
    LoadHooks starved;
    starved.beforeSplit = [](std::string&, const LineList&) { throw std::bad_alloc(); };
    const auto noMemory = LoadDataset(dir.path(), starved);
    EXPECT_FALSE(noMemory.dataset);
    EXPECT_EQ(noMemory.error, "not enough memory to load DAZ.DAT (3 MB)");
    // A hook that supplies text (a downloaded dataset) rescues a missing file.
    LoadHooks hooks;
    hooks.beforeSplit = [](std::string& bytes, const LineList&) { bytes = "<Memo1>\nK,1,2"; };
    EXPECT_TRUE(LoadDataset(dir.path() / "elsewhere", hooks).dataset);
}

}  // namespace
}  // namespace daz
