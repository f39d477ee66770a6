// Typed reading of the record lines of each dataset section. Every record keeps its line and
// its field texts as the field readers give them; numbers are parsed once with the number
// reader, nullopt where a caller would fall back to its own default.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LineStore.h"

namespace daz {

// Glass unit: "specification,supplier,Ug,g[,own psi[,test report]]".
struct GlassRecord {
    std::string line;
    std::string specification;  // make-up and description, e.g. "4/20/4 Optiwhite/Optitherm S4+"
    std::string supplier;
    std::string ugText;  // field texts exactly as in the line ("" when the line has no such field)
    std::string gText;
    std::string ownPsiText;
    std::string reportReference;         // file stem, optionally followed by "[+date]"/"[-date]"
    std::optional<double> ugWPerM2K;     // centre-pane U value
    std::optional<double> g;             // total solar energy transmittance, 0..1
    std::optional<double> ownPsiWPerMK;  // above 0 for a unit that carries its own spacer
    int fieldCount = 0;                  // strict field count
};
GlassRecord ParseGlassRecord(std::string_view line);

// Spacer bar: "name,supplier,psi double[,psi triple]". A three-field record gives its
// double-glazing psi for triple glazing too (the field reader returns the last field).
struct SpacerRecord {
    std::string line;
    std::string name;
    std::string supplier;
    std::string psiDoubleText;
    std::string psiTripleText;
    std::optional<double> psiDoubleWPerMK;
    std::optional<double> psiTripleWPerMK;
};
SpacerRecord ParseSpacerRecord(std::string_view line);

// Five lines of the system section: a header "name,air leakage,(unused),type" and the four
// section lists (outer frame; vent frame or threshold/interlock/head; mullion or sash/jamb;
// bead), each a comma list of section codes written as they are offered.
struct SystemBlock {
    int firstLine = 0;   // index of the header line in the section
    std::string header;  // the whole header line, as the system list shows it
    std::string name;    // header field 0, marker included
    std::string airLeakageText;
    std::string type;  // header field 3, a product type name
    // The air leakage at 50 Pa, read when asked (the system list reads thousands of blocks).
    std::optional<double> AirLeakageM3PerHM2() const;
    std::array<std::string, 4> listLines;
    // List line k split at every "," (SplitCommaList). Split when asked: a command reads the
    // lists of the system it rates, and a dataset holds thousands of systems.
    std::vector<std::string> List(size_t k) const;
    // Consecutive blocks of the same five blank lines are kept as the first with their count:
    // they differ only in where they are, and a file may hold millions of them.
    size_t repeats = 1;
};
// Blocks start at lines 0, 5, 10, ...; a block is read only while its start is less than the
// line count minus 4, so a block cut short at the end is not read at all.
std::vector<SystemBlock> ParseSystemBlocks(const LineStore& lines);
// All five lines are blank.
bool IsBlankBlock(const SystemBlock& block);

// The pieces of a comma list exactly as written (spaces and markers kept, empty pieces too).
std::vector<std::string> SplitCommaList(std::string_view line);
// Calls visit(piece) for each of those pieces, a view into `line`.
template <typename Visit>
void ForEachCommaPiece(std::string_view line, Visit&& visit) {
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        visit(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos)
            return;
        start = comma + 1;
    }
}

// Window frame combination: "KEY,Uf,sight width in metres". Save-history lines parse too;
// they simply match no key.
struct WindowDataRecord {
    int lineIndex = 0;
    std::string keyUpper;  // field 0 in upper case, as lookups compare it
    std::string ufText;
    std::string widthText;
    std::optional<double> ufWPerM2K;
    std::optional<double> sightWidthM;
};
WindowDataRecord ParseWindowDataRecord(std::string_view line, int lineIndex);

// Door frame combination: "KEY,Uf1,width1 mm,Uf2,width2 mm,...".
struct DoorDataRecord {
    int lineIndex = 0;
    std::string keyUpper;
    std::vector<std::string> valueTexts;  // fields 1.. as written
};
DoorDataRecord ParseDoorDataRecord(std::string_view line, int lineIndex);

// Door panel: "thickness mm,description,supplier,U panel,psi".
struct PanelRecord {
    std::string line;
    std::string thicknessText;
    std::string description;
    std::string supplier;
    std::string uPanelText;
    std::string psiText;
    std::optional<double> thicknessMm;
    std::optional<double> uPanelWPerM2K;
    std::optional<double> psiWPerMK;
};
PanelRecord ParsePanelRecord(std::string_view line);

// Simplified energy label values: "system[+type],value A,value B,value C" (a short line gives
// its last field for the missing values, as the field reader does).
struct SelRecord {
    std::string keyUpper;  // field 0 trimmed, national letters upper-cased too
    std::array<std::string, 3> values;
};
SelRecord ParseSelRecord(std::string_view line);

}  // namespace daz
