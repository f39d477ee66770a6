#include "dataset/DatasetFile.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <new>

#include "core/AtomicFile.h"
#include "core/Cp1252.h"
#include "core/DateFormat.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kVersionTag = "<MemoVersion>";
constexpr size_t kVersionBuildLine = 2;
constexpr size_t kVersionDateLine = 3;
constexpr size_t kVersionSimulationLine = 4;

// How the split reads a line: "</..." closes the current section, an exact "<Tag>" opens one.
// Tags are ASCII, so this reads Windows-1252 bytes and UTF-8 text alike.
constexpr int kClose = -2;
constexpr int kContent = -1;
int TagOf(std::string_view line) {
    if (line.rfind("</", 0) == 0)
        return kClose;
    if (line.size() > 2 && line.front() == '<' && line.back() == '>') {
        if (const auto opened = SectionFromTag(line.substr(1, line.size() - 2)))
            return Index(*opened);
    }
    return kContent;
}

// Calls visit(index, line, high, tag, section) for each line of Windows-1252 bytes, where
// `high` tells whether the line has a byte of 0x80 or above (is not plain ASCII), `section` is
// the section the line belongs to (-1 for none) and `tag` its TagOf.
template <typename Lines, typename Visit>
void ForEachSectionLine(Lines&& eachLine, Visit&& visit) {
    int current = kContent;
    size_t index = 0;
    eachLine([&](std::string_view line, bool high) {
        const int tag = !line.empty() && line.front() == '<' ? TagOf(line) : kContent;
        if (tag == kClose)
            current = kContent;
        else if (tag != kContent)
            current = tag;
        visit(index++, line, high, tag, tag == kContent ? current : kContent);
    });
}

void AppendDecodedLine(LineStore& lines, std::string_view bytes, bool high) {
    if (!high)
        lines.push_back(bytes);  // ASCII reads the same in both encodings
    else
        lines.AppendWith([&](std::string& text) { AppendDecodedCp1252(text, bytes); });
}

// How often the split reports its progress, in lines: a report per line cost more than the
// split of the line.
constexpr size_t kProgressLines = 4096;
}  // namespace

std::string MissingDatasetMessage() {
    return "Unable to open/download DAZ.DAT\nContact DAZ Data Services";
}

std::optional<LineList> ReadDatasetLines(const fs::path& file, std::string* error) {
    const auto bytes = ReadFileBytes(file, error);
    if (!bytes)
        return std::nullopt;
    return SplitCp1252Lines(*bytes);
}

LineList ReadVersionBlockEarly(std::string_view bytes) {
    // The last occurrence that is a whole line, searched from the end: the block is near it.
    const auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    for (size_t at = bytes.rfind(kVersionTag); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : bytes.rfind(kVersionTag, at - 1)) {
        size_t from = at + kVersionTag.size();
        if ((at > 0 && !isEnd(bytes[at - 1])) || (from < bytes.size() && !isEnd(bytes[from])))
            continue;
        // The tag's own line end: CR LF, CR or LF.
        if (from < bytes.size() && bytes[from] == '\r')
            ++from;
        if (from < bytes.size() && bytes[from] == '\n' && bytes[from - 1] != '\n')
            ++from;
        return SplitCp1252Lines(bytes.substr(from));
    }
    return {};
}

void SectionOrigins::Add(Section s, size_t sectionIndex, size_t fileIndex) {
    auto& runs = runs_[static_cast<size_t>(Index(s))];
    if (runs.empty() ||
        fileIndex - runs.back().fileIndex != sectionIndex - runs.back().sectionIndex)
        runs.push_back({sectionIndex, fileIndex});
    counts_[static_cast<size_t>(Index(s))] = sectionIndex + 1;
}

std::optional<size_t> SectionOrigins::FileIndex(Section s, size_t index) const {
    const auto& runs = runs_[static_cast<size_t>(Index(s))];
    if (index >= counts_[static_cast<size_t>(Index(s))])
        return std::nullopt;
    const auto after = std::upper_bound(runs.begin(), runs.end(), index,
                                        [](size_t i, const Run& r) { return i < r.sectionIndex; });
    const Run& run = *std::prev(after);
    return run.fileIndex + (index - run.sectionIndex);
}

namespace {

// The split over a source of lines: `eachLine(add)` calls add(line, high) for every line of the
// file, the same lines each time it is called (it is called twice).
template <typename Lines>
std::array<LineStore, kSectionCount> SplitLineSource(
    Lines&& eachLine, SectionOrigins* origins,
    const std::function<void(size_t done, size_t total)>& progress, SplitLeftovers* leftovers) {
    // First pass: the size of every list, so that each is allocated once and exactly, and where
    // the preamble ends.
    struct Size {
        size_t lines = 0;
        size_t filled = 0;
        size_t bytes = 0;
    };
    std::array<Size, kSectionCount> sizes{};
    size_t total = 0;
    std::optional<size_t> firstTag;
    Size preamble;
    ForEachSectionLine(
        eachLine, [&](size_t i, std::string_view line, bool high, int tag, int section) {
            ++total;
            // The preamble ends at the first tag, or at the first line meant as one.
            if (!firstTag && (tag != kContent || (section == kContent && NearMissTagReason(line))))
                firstTag = i;
            Size* size = section != kContent ? &sizes[static_cast<size_t>(section)]
                         : firstTag          ? nullptr
                                             : &preamble;
            if (size) {
                const size_t decoded = high ? DecodedCp1252Size(line) : line.size();
                ++size->lines;
                size->filled += decoded ? 1 : 0;
                size->bytes += decoded;
            }
        });
    std::array<LineStore, kSectionCount> sections;
    for (size_t k = 0; k < sections.size(); ++k)
        sections[k].Reserve(sizes[k].lines, sizes[k].filled, sizes[k].bytes);
    if (leftovers) {
        *leftovers = {};
        leftovers->preamble.Reserve(preamble.lines, preamble.filled, preamble.bytes);
    }
    if (origins)
        *origins = {};
    // The preamble is found again as the lines go by, not taken from the first pass: a file read
    // twice gives the second pass's lines, which alone make the sections.
    bool inPreamble = true;
    size_t seen = 0;  // lines of the second pass
    // Origins are recorded at the first and the last line of each stretch of a section: the
    // lines between follow on in both the file and the section.
    int stretch = kContent;
    const auto endStretch = [&](size_t i) {
        if (origins && stretch != kContent) {
            const LineStore& lines = sections[static_cast<size_t>(stretch)];
            origins->Add(static_cast<Section>(stretch), lines.size() - 1, i - 1);
        }
    };
    ForEachSectionLine(
        eachLine, [&](size_t i, std::string_view line, bool high, int tag, int section) {
            seen = i + 1;
            if (inPreamble && leftovers && (tag != kContent || NearMissTagReason(line)))
                inPreamble = false;
            const bool starts = section != stretch;
            if (starts) {
                endStretch(i);
                stretch = section;
            }
            if (section != kContent) {
                LineStore& lines = sections[static_cast<size_t>(section)];
                if (origins && starts)
                    origins->Add(static_cast<Section>(section), lines.size(), i);
                AppendDecodedLine(lines, line, high);
            } else if (leftovers && inPreamble) {
                AppendDecodedLine(leftovers->preamble, line, high);
            } else if (leftovers && tag == kContent && !TrimView(line).empty()) {
                auto& runs = leftovers->dropped;
                ++leftovers->droppedLines;
                if (NearMissTagReason(line)) {
                    runs.push_back({i + 1, i + 1, DecodeCp1252(line)});
                } else if (!runs.empty() && !runs.back().nearMissTag && runs.back().lastLine == i) {
                    runs.back().lastLine = i + 1;
                } else {
                    runs.push_back({i + 1, i + 1, std::nullopt});
                }
            }
            if (progress && ((i + 1) % kProgressLines == 0 || i + 1 == total))
                progress(i + 1, std::max(total, i + 1));
        });
    endStretch(seen);
    return sections;
}

// Calls add(line, high) for each line of the file `in` (from its start), as ForEachLineMarked
// would for its whole text, reading into `buffer` as much as it holds at a time. A line longer
// than the buffer grows it: to twice its size, or to what the file (`fileSize` as it was) has
// left when that is less, so that one line of a large file takes about its own size once.
// Digests the bytes into `digest` (when given) and counts them in `total`. False when the file
// could not be read to its end.
template <typename Add>
bool ForEachLineOfFile(std::istream& in, std::string& buffer, size_t fileSize, Digest* digest,
                       size_t& total, Add&& add) {
    in.clear();
    in.seekg(0);
    size_t have = 0;  // bytes of buffer not yet taken
    bool atEnd = false;
    while (!atEnd) {
        if (have == buffer.size()) {
            // One byte past the end, so that the read that takes the rest also meets the end.
            const size_t left = fileSize > total ? fileSize - total + 1 : buffer.size();
            buffer.resize(buffer.size() + std::min(buffer.size(), left));
        }
        in.read(buffer.data() + have, static_cast<std::streamsize>(buffer.size() - have));
        const auto got = static_cast<size_t>(in.gcount());
        if (in.bad())
            return false;
        atEnd = !in;
        if (digest)
            digest->Add(std::string_view(buffer.data() + have, got));
        total += got;
        have += got;
        const char* p = buffer.data();
        const char* const end = p + have;
        while (p < end) {
            bool high = false;
            const char* const q = FindLineEnd(p, end, high);
            // A line not yet ended, or a CR whose LF may be the next piece's first byte, waits
            // for the next piece.
            if (!atEnd && (q == end || (*q == '\r' && q + 1 == end)))
                break;
            add(std::string_view(p, static_cast<size_t>(q - p)), high);
            if (q == end) {
                p = end;
                break;
            }
            p = q + ((*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1);
        }
        const auto taken = static_cast<size_t>(p - buffer.data());
        std::memmove(buffer.data(), p, have - taken);
        have -= taken;
    }
    return true;
}

}  // namespace

std::array<LineStore, kSectionCount> SplitSectionBytes(
    std::string_view bytes, SectionOrigins* origins,
    const std::function<void(size_t done, size_t total)>& progress, SplitLeftovers* leftovers) {
    return SplitLineSource([&](auto&& add) { ForEachLineMarked(bytes, add); }, origins, progress,
                           leftovers);
}

std::optional<std::array<LineStore, kSectionCount>> SplitSectionFile(
    const fs::path& file, size_t piece, FileStamp* stamp, SectionOrigins* origins,
    const std::function<void(size_t done, size_t total)>& progress, SplitLeftovers* leftovers) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The sections are the second pass's lines alone (the first only sizes the lists), so the
    // stamp is the digest of what the second pass read: a file changed between the passes
    // loads as it was then, as a file changed after a whole read loads as it was before.
    Digest digest;
    size_t total = 0;  // bytes of the second reading
    size_t pass = 0;
    bool read = true;
    // One buffer for both passes: a long line grows it once.
    std::string buffer(std::max<size_t>(piece, 1), '\0');
    const auto fileSize = static_cast<size_t>(fs::file_size(file, ec));
    auto sections = SplitLineSource(
        [&](auto&& add) {
            size_t bytes = 0;
            read = read && ForEachLineOfFile(in, buffer, ec ? 0 : fileSize,
                                             pass == 0 ? nullptr : &digest, bytes, add);
            total = bytes;
            ++pass;
        },
        origins, progress, leftovers);
    if (!read || pass != 2 || total == 0)
        return std::nullopt;
    if (stamp)
        *stamp = StampWithDigest(file, digest.Value());
    return sections;
}

std::array<LineStore, kSectionCount> SplitSections(
    const LineList& whole, SectionOrigins* origins,
    const std::function<void(size_t done, size_t total)>& progress, SplitLeftovers* leftovers) {
    return SplitSectionBytes(EncodeCp1252(JoinLinesCrlf(whole)), origins, progress, leftovers);
}

std::vector<std::string> DescribeDroppedLines(const SplitLeftovers& leftovers) {
    std::vector<std::string> out;
    const std::string file = std::string(kDatasetFileName) + ":";
    for (const DroppedRun& run : leftovers.dropped) {
        const std::string first = std::to_string(run.firstLine);
        if (run.nearMissTag) {
            out.push_back(file + first + ": `" + *run.nearMissTag + "` is not a section tag (" +
                          NearMissTagReason(*run.nearMissTag).value_or("") + ")");
        } else if (run.lastLine > run.firstLine) {
            out.push_back(file + first + "-" + std::to_string(run.lastLine) +
                          ": lines outside every section");
        } else {
            out.push_back(file + first + ": line outside every section");
        }
    }
    return out;
}

namespace {

// The piece of the file a load without hooks reads at a time: it stays in the cache between the
// reading and the splitting, and the whole file is never in memory beside its sections.
constexpr size_t kLoadPiece = size_t{1} << 18;

LoadResult LoadDatasetOrThrow(const fs::path& programFolder, const LoadHooks& hooks) {
    LoadResult result;
    const fs::path file = programFolder / std::string(kDatasetFileName);
    // Without a hook nothing needs the whole text: the file is split as it is read. A file that
    // cannot be read so, or that changes between the two passes, is read whole below, which also
    // gives the messages.
    if (!hooks.beforeSplit) {
        FileStamp stamp;
        SplitLeftovers leftovers;
        if (auto sections = SplitSectionFile(file, kLoadPiece, &stamp, &result.origins,
                                             hooks.progress, &leftovers)) {
            result.dataset.emplace(std::move(*sections));
            result.dataset->SetLeftovers(std::move(leftovers));
            result.dataset->SetSource({file, stamp});
            return result;
        }
    }
    FileStamp stamp;
    std::string bytes = ReadFileBytes(file, &result.detail, &stamp).value_or(std::string());
    if (hooks.beforeSplit) {
        hooks.beforeSplit(bytes, ReadVersionBlockEarly(bytes));
        // A hook that put a downloaded dataset in place of the file has also written it: the
        // source is then that file as it is now, so saving after an update is no conflict.
        if (bytes.size() != stamp.size || DigestOf(bytes) != stamp.digest)
            stamp = StampOf(file, bytes);
    }
    if (bytes.empty()) {
        result.error = MissingDatasetMessage();
        if (result.detail.empty())
            result.detail = PathToUtf8(file) + ": is empty";
        return result;
    }
    SplitLeftovers leftovers;
    result.dataset.emplace(SplitSectionBytes(bytes, &result.origins, hooks.progress, &leftovers));
    std::string().swap(bytes);
    result.dataset->SetLeftovers(std::move(leftovers));
    result.dataset->SetSource({file, stamp});
    return result;
}

}  // namespace

LoadResult LoadDataset(const fs::path& programFolder, const LoadHooks& hooks) {
    try {
        return LoadDatasetOrThrow(programFolder, hooks);
    } catch (const std::bad_alloc&) {
        const fs::path file = programFolder / std::string(kDatasetFileName);
        std::error_code ec;
        const auto bytes = fs::file_size(file, ec);
        LoadResult result;
        result.error = "not enough memory to load " + std::string(kDatasetFileName) + " (" +
                       std::to_string(ec ? 0 : (bytes + (1 << 20) - 1) >> 20) + " MB)";
        result.detail = PathToUtf8(file) + ": " + result.error;
        return result;
    }
}

std::optional<int> StoredBuild(const Dataset& dataset) {
    const auto& version = dataset.Lines(Section::Version);
    if (version.size() <= kVersionBuildLine)
        return std::nullopt;
    return ParseWholeNumber(TrimView(version[kVersionBuildLine]));
}

LineList HistoryLines(const DateTime& now, std::string_view build) {
    return {">>>> Thermal Data " + FormatDateDmySlash(now) + " " + FormatTimeHm(now) + " Build (" +
                std::string(build) + ")",
            std::string(67, '_')};
}

namespace {

// a x b and a + b for counts from 0 to kMostSimulations, stopping at kMostSimulations: the
// limit is small enough that neither can overflow before the comparison.
long long CappedProduct(long long a, long long b) {
    if (a != 0 && b > kMostSimulations / a)
        return kMostSimulations;
    return std::min(a * b, kMostSimulations);
}
long long CappedSum(long long a, long long b) {
    return std::min(a + b, kMostSimulations);
}

}  // namespace

long long SimulationCount(const Dataset& dataset) {
    long long combinations = 0;
    for (const auto& block : dataset.Get<SystemTable>().blocks) {
        long long product = 1;
        for (const std::string& list : block.listLines) {
            long long entries = 0;
            ForEachCommaPiece(
                list, [&](std::string_view entry) { entries += TrimView(entry).empty() ? 0 : 1; });
            product = CappedProduct(product, std::min(entries + 1, kMostSimulations));
        }
        const auto repeats =
            static_cast<long long>(std::min<size_t>(block.repeats, kMostSimulations));
        combinations = CappedSum(combinations, CappedProduct(product, repeats));
    }
    const auto spacers = static_cast<long long>(
        std::min<size_t>(dataset.Lines(Section::Spacer).size(), kMostSimulations));
    return CappedProduct(combinations, spacers);
}

SavePlan PlanSave(const Dataset& dataset, const DateTime& now) {
    SavePlan plan;
    plan.build = FormatFloat(static_cast<double>(StoredBuild(dataset).value_or(0)) + 1, "0000");
    plan.version = dataset.Lines(Section::Version).ToList();
    // A version line the section does not have is not created: the value is dropped.
    auto set = [&](size_t index, std::string text) {
        if (index < plan.version.size())
            plan.version[index] = std::move(text);
    };
    set(kVersionDateLine, FormatDateDmySlash(now));
    set(kVersionBuildLine, plan.build);
    set(kVersionSimulationLine, std::to_string(SimulationCount(dataset)));
    plan.history = HistoryLines(now, plan.build);
    return plan;
}

namespace {

// Whether a line is saved: one of blanks alone is dropped (it holds nothing TrimView keeps).
bool HasText(std::string_view line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) > ' ')
            return true;
    }
    return false;
}

// The saved file, in one pass over the lines into one buffer sized beforehand: each line that
// has text, encoded to Windows-1252 when `encode` is set, and ended by CR LF. A part of plain
// ASCII text (nearly every section) is copied as it is, with no look at its characters.
std::string BuildSaveFile(const Dataset& dataset, const SavePlan& plan, bool encode) {
    const auto takesHistory = [](Section s) {
        return s == Section::WindowData || s == Section::DoorData;
    };
    // Enough for every line, blank or not: encoding never makes a line longer.
    const auto listBytes = [](const auto& lines) {
        size_t bytes = 0;
        for (const std::string_view line : lines)
            bytes += line.size() + 2;
        return bytes;
    };
    size_t total = listBytes(dataset.Leftovers().preamble);
    for (Section s : kAllSections) {
        total += 2 * SectionTag(s).size() + 9;
        if (s == Section::Version) {
            total += listBytes(plan.version);
        } else {
            const LineStore& lines = dataset.Lines(s);
            total += lines.Text().size() + 2 * lines.NonEmptyCount();
        }
        if (takesHistory(s))
            total += listBytes(plan.history);
    }
    std::string out;
    out.reserve(total);
    std::string encoded;
    const auto add = [&](std::string_view line, bool plain) {
        if (plain) {
            out.append(line);
        } else {
            encoded.clear();
            AppendCp1252(encoded, line);
            out.append(encoded);
        }
        out.append("\r\n", 2);
    };
    const auto addLine = [&](std::string_view line, bool plain) {
        if (HasText(line))
            add(line, plain || IsAscii(line));
    };
    const auto addLines = [&](const auto& lines, bool plain) {
        for (const std::string_view line : lines)
            addLine(line, plain);
    };
    // The text before the first tag goes back where it was, as it was.
    for (const std::string_view line : dataset.Leftovers().preamble)
        add(line, !encode || IsAscii(line));
    for (Section s : kAllSections) {
        out.append("<").append(SectionTag(s)).append(">\r\n");
        if (s == Section::Version) {
            addLines(plan.version, !encode);
        } else {
            // An empty line has no text: only the others are visited.
            const LineStore& lines = dataset.Lines(s);
            const bool plain = !encode || IsAscii(lines.Text());
            lines.ForEachNonEmpty([&](size_t, std::string_view line) { addLine(line, plain); });
        }
        if (takesHistory(s))
            addLines(plan.history, !encode);
        out.append("</").append(SectionTag(s)).append(">\r\n");
    }
    return out;
}

}  // namespace

std::string SaveFileText(const Dataset& dataset, const SavePlan& plan) {
    return BuildSaveFile(dataset, plan, false);
}

std::string SaveFileBytes(const Dataset& dataset, const SavePlan& plan) {
    return BuildSaveFile(dataset, plan, true);
}

void ApplySave(Dataset& dataset, const SavePlan& plan) {
    dataset.SetLines(Section::Version, plan.version);
    for (Section s : {Section::WindowData, Section::DoorData}) {
        for (const auto& line : plan.history)
            dataset.AppendLine(s, line);
    }
}

bool SaveDataset(Dataset& dataset, const fs::path& programFolder, const Clock& clock,
                 std::string* error) {
    const std::vector<std::string> lost = DescribeDroppedLines(dataset.Leftovers());
    if (!lost.empty()) {
        if (error) {
            *error = "the load could not place " +
                     std::to_string(dataset.Leftovers().droppedLines) + " line(s) of " +
                     std::string(kDatasetFileName) +
                     ", which a save would lose; correct the file and load it again:";
            for (size_t i = 0; i < lost.size() && i < 20; ++i)
                *error += "\n" + lost[i];
            if (lost.size() > 20)
                *error += "\n(and " + std::to_string(lost.size() - 20) + " more)";
        }
        return false;
    }
    const SavePlan plan = PlanSave(dataset, clock.Now());
    const std::string bytes = SaveFileBytes(dataset, plan);
    const fs::path file = programFolder / std::string(kDatasetFileName);
    // Saved over the file it was loaded from: only if that is still as it was loaded. Saved
    // elsewhere (a dataset made in memory, a copy into another folder): the file is replaced.
    const auto& source = dataset.Source();
    FileStamp written;
    if (source && source->file == file) {
        if (!WriteFileIfUnchanged(file, bytes, source->stamp, &written, error))
            return false;
    } else {
        if (!WriteFileAtomically(file, bytes, error))
            return false;
        written = StampOf(file, bytes);
    }
    dataset.SetSource({file, written});
    ApplySave(dataset, plan);
    return true;
}

}  // namespace daz
