// The systems of the sample dataset, in block order.
//
// Every product type is offered by at least one unmarked system; the first
// "Casement" system and the first system of each door type have data for their
// default frame combination. The beta ("#") and legacy ("~") systems come last,
// as they would in a dataset that grew over the years.
#include <algorithm>
#include <vector>

#include "Dataset.h"

namespace gen {

namespace {

using M = Material;

const std::vector<WindowSystemDef> kWindows = {
    {.name = "Ventra 70",
     .airLeakage = 60,
     .prefix = "VN",
     .vents = 4,
     .transoms = 3,
     .foamEvery = 2,
     .beads = {28, 36, 44},
     .markedSections = true},
    {.name = "Ventra 70", .type = "Tilt Turn", .airLeakage = 60, .prefix = "VT", .beads = {28, 44}},
    {.name = "Halcyon 60",
     .airLeakage = 150,
     .prefix = "HL",
     .beads = {20, 24, 28},
     .genericBeadKeys = true,
     .percentMullion = true,
     .twoVentUfBlank = false,
     .ufDecimals = 3},
    {.name = "Halcyon 60",
     .type = "Top Swing",
     .airLeakage = 150,
     .prefix = "HT",
     .beads = {20, 24, 28},
     .genericBeadKeys = true,
     .percentMullion = true,
     .twoVentUfBlank = false,
     .spacedList = 1,
     .ufDecimals = 3},
    {.name = "Stratus 75 Flush",
     .airLeakage = 0,
     .prefix = "SR",
     .outers = 2,
     .vents = 2,
     .foamEvery = 1,
     .beads = {28, 36, 44},
     .foamPrefixKeys = true},
    {.name = "Aluline 50",
     .material = M::Aluminium,
     .airLeakage = 240,
     .prefix = "AX",
     .beads = {28, 36},
     .twoVentUfBlank = false},
};

const std::vector<WindowSystemDef> kLateWindows = {
    {.name = "#Ventra 76 Beta",
     .airLeakage = 40,
     .prefix = "VX",
     .outers = 2,
     .vents = 2,
     .transoms = 1,
     .foamEvery = 1,
     .beads = {28, 44}},
    {.name = "~Ventra 65",
     .airLeakage = 290,
     .prefix = "VL",
     .outers = 2,
     .vents = 2,
     .beads = {24},
     .ufDecimals = 3,
     .firstVentGap = true},
};

const std::vector<DoorSystemDef> kDoors = {
    {.name = "Ventra Slider", .type = "Vertical Slider", .airLeakage = 120, .prefix = "VR"},
    {.name = "Foldline 70",
     .type = "BiFold",
     .material = M::Aluminium,
     .airLeakage = 90,
     .prefix = "KB"},
    {.name = "Glidemaster 65", .type = "Patio", .airLeakage = 150, .prefix = "GM", .ufDecimals = 3},
    {.name = "Aluslide 90",
     .type = "Patio",
     .material = M::Aluminium,
     .airLeakage = 180,
     .prefix = "AP",
     .seconds = 1,
     .thirds = 3,
     .fullyCovered = false,
     .repeatedKeyForm = true},
    {.name = "Ventra Door",
     .type = "Hinge Door Single",
     .airLeakage = 100,
     .prefix = "VD",
     .thirds = 3},
    {.name = "Aluline Door",
     .type = "Hinge Door Single",
     .material = M::Aluminium,
     .airLeakage = 200,
     .prefix = "AD",
     .firsts = 1,
     .fullyCovered = false},
    // Shares the single door's outer frames and thresholds; its sashes differ.
    {.name = "Ventra Door",
     .type = "Hinge Door Double",
     .airLeakage = 100,
     .prefix = "VD",
     .thirdStart = 611},
};

long isqrt(long n) {
    long r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

void addCopy(Dataset& ds, int copy, int scale) {
    for (const WindowSystemDef& def : kWindows) {
        // The first twin of the first system grows with the scale (about 26 outer
        // frames, 27 vents and 14 transoms at 100) so that a frame-data matrix has work.
        if (copy == 1 && &def == &kWindows[0]) {
            const int r = static_cast<int>(isqrt(scale));
            addWindowSystem(ds, def, copy, std::max(def.outers, 2 * r - 1),
                            std::max(def.vents, 2 * r), std::max(def.transoms, r));
        } else {
            addWindowSystem(ds, def, copy);
        }
    }
    for (const DoorSystemDef& def : kDoors)
        addDoorSystem(ds, def, copy);
    for (const WindowSystemDef& def : kLateWindows)
        addWindowSystem(ds, def, copy);
}

}  // namespace

std::string copyName(const char* name, int copy) {
    return copy == 0 ? std::string(name) : std::string(name) + " Mk" + integer(copy + 1);
}

std::string sectionCode(const char* prefix, int copy, int number) {
    return std::string(prefix) + integer(copy * 1000L + number);
}

std::string materialName(Material m) {
    return m == Material::PvcU ? "PVC-U" : "Aluminium";
}

void addSystems(Dataset& ds, int scale) {
    for (int copy = 0; copy < scale; ++copy)
        addCopy(ds, copy, scale);
}

}  // namespace gen
