/*
 * Turns the record lines of the dataset sections into typed records. Each parser keeps the field
 * texts the field readers return and parses their numbers with ParseNumber, so a record holds both
 * the text as written and its value. ParseSystemBlocks reads the system section five lines per
 * block and folds runs of identical blank blocks into one block with a repeat count. Door data
 * lines and block lists are split by SplitCommaList, which builds on ForEachCommaPiece.
 */
#include "dataset/Records.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

namespace {

// All fields of a line as the strict reader gives them, without re-scanning per field.
std::vector<std::string> StrictFields(std::string_view line, int count) {
    // Gives exactly `count` entries, one per field index, so callers can move out of f[0] to
    // f[count-1] without checking the size.
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(StrictFieldAt(line, i));
    return out;
}

}  // namespace

GlassRecord ParseGlassRecord(std::string_view line) {
    GlassRecord r;
    r.line = std::string(line);
    auto f = StrictFields(line, 6);
    r.specification = std::move(f[0]);
    r.supplier = std::move(f[1]);
    r.ugText = std::move(f[2]);
    r.gText = std::move(f[3]);
    r.ownPsiText = std::move(f[4]);
    r.reportReference = std::move(f[5]);
    r.ugWPerM2K = ParseNumber(r.ugText);
    r.g = ParseNumber(r.gText);
    r.ownPsiWPerMK = ParseNumber(r.ownPsiText);
    // Counted on the whole line, apart from the six fields taken above.
    r.fieldCount = StrictFieldCount(line);
    return r;
}

SpacerRecord ParseSpacerRecord(std::string_view line) {
    SpacerRecord r;
    r.line = std::string(line);
    r.name = FieldAt(line, 0);
    r.supplier = FieldAt(line, 1);
    r.psiDoubleText = FieldAt(line, 2);
    r.psiTripleText = FieldAt(line, 3);
    r.psiDoubleWPerMK = ParseNumber(r.psiDoubleText);
    r.psiTripleWPerMK = ParseNumber(r.psiTripleText);
    return r;
}

std::vector<std::string> SplitCommaList(std::string_view line) {
    std::vector<std::string> out;
    // One piece per comma plus the last, so the reserve is exact: "a,,b" has two commas and gives
    // "a", "", "b".
    out.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1);
    ForEachCommaPiece(line, [&](std::string_view piece) { out.emplace_back(piece); });
    return out;
}

std::optional<double> SystemBlock::AirLeakageM3PerHM2() const {
    return ParseNumber(airLeakageText);
}

std::vector<std::string> SystemBlock::List(size_t k) const {
    return SplitCommaList(listLines[k]);
}

std::vector<SystemBlock> ParseSystemBlocks(const LineStore& lines) {
    std::vector<SystemBlock> blocks;
    for (size_t start = 0; start + 5 <= lines.size(); start += 5) {
        // Folding happens only after a blank block, and the five new lines must equal its lines
        // exactly, so blank lines that differ in their spaces start a new block; the kept block's
        // firstLine stays that of the first block of the run.
        if (!blocks.empty() && IsBlankBlock(blocks.back())) {
            const SystemBlock& last = blocks.back();
            bool same = lines[start] == last.header;
            for (size_t k = 0; k < 4 && same; ++k)
                same = lines[start + 1 + k] == last.listLines[k];
            if (same) {
                ++blocks.back().repeats;
                continue;
            }
        }
        SystemBlock b;
        b.firstLine = static_cast<int>(start);
        b.header = std::string(lines[start]);
        std::array<std::string_view, 4> fields;  // the header's, read in one walk
        FieldViewsAt(b.header, fields);
        b.name = fields[0];
        b.airLeakageText = fields[1];
        b.type = fields[3];
        for (size_t k = 0; k < 4; ++k)
            b.listLines[k] = std::string(lines[start + 1 + k]);
        blocks.push_back(std::move(b));
    }
    return blocks;
}

bool IsBlankBlock(const SystemBlock& block) {
    return TrimView(block.header).empty() &&
           std::all_of(block.listLines.begin(), block.listLines.end(),
                       [](const std::string& line) { return TrimView(line).empty(); });
}

WindowDataRecord ParseWindowDataRecord(std::string_view line, int lineIndex) {
    WindowDataRecord r;
    r.lineIndex = lineIndex;
    // Field 0 is upper-cased in ASCII only and not trimmed, so spaces around the key stay part of
    // it.
    r.keyUpper = ToUpperAscii(FieldAt(line, 0));
    r.ufText = FieldAt(line, 1);
    r.widthText = FieldAt(line, 2);
    r.ufWPerM2K = ParseNumber(r.ufText);
    r.sightWidthM = ParseNumber(r.widthText);
    return r;
}

DoorDataRecord ParseDoorDataRecord(std::string_view line, int lineIndex) {
    DoorDataRecord r;
    r.lineIndex = lineIndex;
    auto pieces = SplitCommaList(line);
    // front() always exists, because SplitCommaList gives at least one piece (an empty one for an
    // empty line).
    r.keyUpper = ToUpperAscii(pieces.front());
    r.valueTexts.assign(std::make_move_iterator(pieces.begin() + 1),
                        std::make_move_iterator(pieces.end()));
    return r;
}

PanelRecord ParsePanelRecord(std::string_view line) {
    PanelRecord r;
    r.line = std::string(line);
    auto f = StrictFields(line, 5);
    r.thicknessText = std::move(f[0]);
    r.description = std::move(f[1]);
    r.supplier = std::move(f[2]);
    r.uPanelText = std::move(f[3]);
    r.psiText = std::move(f[4]);
    r.thicknessMm = ParseNumber(r.thicknessText);
    r.uPanelWPerM2K = ParseNumber(r.uPanelText);
    r.psiWPerMK = ParseNumber(r.psiText);
    return r;
}

SelRecord ParseSelRecord(std::string_view line) {
    SelRecord r;
    std::array<std::string_view, 4> fields;  // read in one walk of the line
    FieldViewsAt(line, fields);
    // Unlike the window and door keys, this key is trimmed before it is upper-cased.
    r.keyUpper = ToUpperAnsi(TrimView(fields[0]));
    for (size_t i = 0; i < 3; ++i)
        r.values[i] = fields[i + 1];
    return r;
}

}  // namespace daz
