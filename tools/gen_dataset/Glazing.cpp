// Glass units, spacer bars and door panels of the sample dataset.
//
// Centre-pane values follow the usual UK ranges: argon-filled double glazing
// with a soft low-E coating Ug 1.0-1.4 W/m2K and g 0.60-0.75, triple glazing
// Ug 0.5-0.8 and g 0.45-0.60. Ug falls as the cavity widens (up to about 16 mm)
// and with krypton; laminated panes lower g a little, low-iron glass raises it.
#include <string>
#include <vector>

#include "Dataset.h"

namespace gen {

namespace {

struct Coating {
    const char* name;
    int ugDelta;  // mW/m2K against the supplier's standard coating
    int g;        // ten-thousandths
};

struct Supplier {
    const char* name;
    int ugKeep;       // decimals published for Ug
    int gKeep;        // decimals published for g
    const char* gap;  // between make-up and description
    std::vector<Coating> doubles;
    std::vector<Coating> triples;
    std::vector<int> doubleMakeUps;  // indices into kDoubleMakeUps
    std::vector<int> tripleMakeUps;  // indices into kTripleMakeUps
};

// Pane / cavity / pane widths in tenths of a millimetre.
const std::vector<std::vector<int>> kDoubleMakeUps = {
    {40, 160, 40}, {40, 200, 40}, {60, 160, 40}, {40, 160, 60}, {64, 140, 40},
    {40, 140, 40}, {40, 120, 40}, {64, 160, 40}, {68, 140, 40}, {60, 140, 60},
};
const std::vector<std::vector<int>> kTripleMakeUps = {
    {40, 120, 40, 120, 40}, {40, 140, 40, 140, 40}, {40, 160, 40, 160, 40},
    {60, 120, 40, 120, 40}, {40, 100, 40, 100, 40}, {64, 120, 40, 120, 40},
};

// Order matters: suppliers first appear in this order, and "AGC Glass" must
// come before "AGC" (the supplier tab row skips a name contained in an earlier one).
const std::vector<Supplier> kSuppliers = {
    {.name = "Crystal Units",
     .ugKeep = 1,
     .gKeep = 2,
     .gap = " ",
     .doubles = {{"CU Warmcoat", 0, 6700},
                 {"CU Warmcoat Plus", -50, 6300},
                 {"CU Solar Gain", 40, 7200}},
     .triples = {{"CU Triplecoat", 0, 5300}, {"CU Triplecoat Plus", -40, 5000}},
     .doubleMakeUps = {0, 1, 2, 5, 6, 4},
     .tripleMakeUps = {0, 1, 3}},
    {.name = "AGC Glass",
     .ugKeep = 2,
     .gKeep = 2,
     .gap = "  ",
     .doubles = {{"LumaTherm One", -40, 6600},
                 {"LumaTherm Top", 0, 7000},
                 {"LumaTherm Sun", 30, 7300}},
     .triples = {{"LumaTherm Tri", 0, 5500}, {"LumaTherm Tri Plus", -30, 5200}},
     .doubleMakeUps = {0, 1, 3, 4, 5, 8},
     .tripleMakeUps = {0, 2, 5}},
    {.name = "Kestrel Glass",
     .ugKeep = 2,
     .gKeep = 2,
     .gap = "  ",
     .doubles = {{"Kestrel E1", 0, 6900}, {"Kestrel E2", -40, 6500}, {"Kestrel Solar", 50, 7300}},
     .triples = {{"Kestrel E3 Triple", 0, 5400}, {"Kestrel E3 Plus", -30, 5100}},
     .doubleMakeUps = {0, 2, 3, 5, 7, 9},
     .tripleMakeUps = {1, 2, 4}},
    {.name = "AGC",
     .ugKeep = 1,
     .gKeep = 2,
     .gap = " ",
     .doubles = {{"LumaTherm Neo", -20, 6800},
                 {"LumaTherm 1.0", -60, 6200},
                 {"LumaTherm Clear", 40, 7100}},
     .triples = {{"LumaTherm Neo Tri", 0, 5600}, {"LumaTherm Neo Tri Plus", -40, 5200}},
     .doubleMakeUps = {0, 1, 2, 4, 5, 6},
     .tripleMakeUps = {0, 1, 3}},
    {.name = "Pilkingtons",
     .ugKeep = 3,
     .gKeep = 4,
     .gap = " ",
     .doubles = {{"Thermaclear S3", 0, 7000},
                 {"Thermaclear S1", -60, 6400},
                 {"Thermaclear Sun", 40, 7300}},
     .triples = {{"Thermaclear T", 0, 5600}, {"Thermaclear T Plus", -40, 5200}},
     .doubleMakeUps = {0, 1, 2, 3, 4, 8},
     .tripleMakeUps = {0, 1, 2}},
    {.name = "Severn Sealed Units",
     .ugKeep = 2,
     .gKeep = 2,
     .gap = "  ",
     .doubles = {{"SevernTherm", 0, 6800},
                 {"SevernTherm Ultra", -60, 6300},
                 {"SevernTherm Solar", 30, 7200}},
     .triples = {{"SevernTherm Tri", 0, 5300}, {"SevernTherm Tri Ultra", -50, 4900}},
     .doubleMakeUps = {0, 1, 5, 6, 7, 9},
     .tripleMakeUps = {0, 3, 4}},
    // This supplier's descriptions carry a non-ASCII letter (e-acute, 0xE9 in
    // Windows-1252), so the sample also exercises the file's encoding.
    {.name = "Halden Glass",
     .ugKeep = 1,
     .gKeep = 2,
     .gap = " ",
     .doubles = {{"Clart\xE9 Low-E", 0, 6900},
                 {"Clart\xE9 Plus", -50, 6500},
                 {"Clart\xE9 Sun", 40, 7400}},
     .triples = {{"Clart\xE9 Tri", 0, 5500}, {"Clart\xE9 Tri Plus", -40, 5100}},
     .doubleMakeUps = {0, 2, 3, 4, 5, 6},
     .tripleMakeUps = {0, 1, 5}},
    {.name = "Northbank IGU",
     .ugKeep = 2,
     .gKeep = 3,
     .gap = "  ",
     .doubles = {{"NB Heatguard", 0, 6700},
                 {"NB Heatguard Plus", -50, 6300},
                 {"NB Clearsun", 40, 7200}},
     .triples = {{"NB Heatguard Tri", 0, 5400}, {"NB Heatguard Tri Plus", -30, 5000}},
     .doubleMakeUps = {0, 1, 3, 5, 6, 8},
     .tripleMakeUps = {1, 2, 3}},
    {.name = "Brightwell Glazing",
     .ugKeep = 3,
     .gKeep = 2,
     .gap = "  ",
     .doubles = {{"Brightwell Eco", 0, 6800},
                 {"Brightwell Eco Plus", -50, 6400},
                 {"Brightwell Daylight", 40, 7300}},
     .triples = {{"Brightwell Tri", 0, 5500}, {"Brightwell Tri Plus", -40, 5100}},
     .doubleMakeUps = {0, 1, 2, 4, 5, 9},
     .tripleMakeUps = {0, 2, 4}},
};

std::string makeUpText(const std::vector<int>& tenths) {
    std::vector<std::string> parts;
    for (int t : tenths)
        parts.push_back(decimal(t, 1));
    return join(parts, "/");
}

// What the outer pane is, from its thickness: 6.4 and 6.8 mm are laminated.
std::string paneWord(int tenths, Rng& rng) {
    switch (tenths) {
        case 60:
            return "Toughened";
        case 64:
            return "Laminated";
        case 68:
            return "Acoustic Laminated";
        default: {
            static const char* const kFour[] = {"Float", "Toughened", "Ultra Clear"};
            return kFour[rng.between(0, 2)];
        }
    }
}

// Ug (mW/m2K) of an argon-filled unit with a standard soft coating, by cavity.
int doubleUgForCavity(int cavity) {
    if (cavity <= 120)
        return 1330;
    if (cavity <= 140)
        return 1230;
    if (cavity <= 160)
        return 1130;
    if (cavity <= 180)
        return 1110;
    return 1100;
}
int tripleUgForCavity(int cavity) {
    if (cavity <= 100)
        return 820;
    if (cavity <= 120)
        return 740;
    if (cavity <= 140)
        return 660;
    return 600;
}

std::string glassLine(const Supplier& s, const std::vector<int>& makeUp, const Coating& c,
                      bool triple, const std::string& range) {
    const std::string spec = makeUpText(makeUp);
    Rng rng = rngFor(std::string(s.name) + "|" + spec + "|" + c.name + range);

    const int cavity = makeUp[1];
    const bool krypton = cavity <= (triple ? 100 : 120) && rng.chance(50);
    const std::string pane = paneWord(makeUp[0], rng);

    long ug = (triple ? tripleUgForCavity(cavity) : doubleUgForCavity(cavity)) + c.ugDelta;
    if (krypton)
        ug -= triple ? 180 : 200;
    if (makeUp[0] >= 60)
        ug += 10;
    ug += rng.between(-20, 20);
    ug = triple ? clamp(roundTo(ug, 3, s.ugKeep), 500, 800)
                : clamp(roundTo(ug, 3, s.ugKeep), 1000, 1400);

    long g = c.g + rng.between(-60, 60);
    if (pane == "Ultra Clear")
        g += 150;
    if (makeUp[0] >= 64)
        g -= 150;
    if (makeUp[0] == 60)
        g -= 50;
    g = triple ? clamp(roundTo(g, 4, s.gKeep), 4500, 6000)
               : clamp(roundTo(g, 4, s.gKeep), 6000, 7500);

    const std::string description = pane + "/" + c.name + (krypton ? " Krypton" : " Argon") + range;
    return spec + s.gap + description + "," + s.name + "," + decimal(ug, 3) + "," + decimal(g, 4) +
           ",";
}

void addSupplierRange(Lines& out, const Supplier& s, int copy) {
    const std::string range = copy == 0 ? "" : " R" + integer(copy + 1);
    for (const Coating& c : s.doubles)
        for (int m : s.doubleMakeUps)
            out.push_back(glassLine(s, kDoubleMakeUps[m], c, false, range));
    for (const Coating& c : s.triples)
        for (int m : s.tripleMakeUps)
            out.push_back(glassLine(s, kTripleMakeUps[m], c, true, range));
}

// Units that are not plain catalogue lines: the program's default glass, units
// that bring their own spacer (field 4) and units with test reports (field 5,
// stem "yyyymmdd-nnnn", optional "[+yyyymmdd]" validated or "[-yyyymmdd]" invalid).
void addSpecialUnits(Lines& out, const std::string& supplier) {
    if (supplier == "Kestrel Glass") {
        out.push_back("4/16/4  Kestrel E1 Argon Certified,Kestrel Glass,1.1,0.69,,20240202-0001");
        out.push_back(
            "4/20/4  Kestrel E2 Argon Certified,Kestrel Glass,1.04,0.66,,"
            "20240202-0002[+20240209]");
        out.push_back(
            "4/12/4/12/4  Kestrel E3 Triple Certified,Kestrel Glass,0.74,0.54,,"
            "20231107-0001[-20231201]");
    } else if (supplier == "Pilkingtons") {
        out.push_back("4/20/4 Optiwhite/Optitherm S4+,Pilkingtons,1.198,0.7426,");
    } else if (supplier == "Severn Sealed Units") {
        out.push_back(
            "4/16/4  SevernTherm Argon Integral Spacer,Severn Sealed Units,1.13,0.68,0.038");
    } else if (supplier == "Brightwell Glazing") {
        out.push_back(
            "4/14/4/14/4  Brightwell Tri Integral Spacer,Brightwell Glazing,0.661,0.53,"
            "0.035,20240312-0001[+20240314]");
    }
}

}  // namespace

void addGlass(Lines& out, int scale) {
    for (const Supplier& s : kSuppliers) {
        addSpecialUnits(out, s.name);
        addSupplierRange(out, s, 0);
    }
    for (int copy = 1; copy < scale; ++copy)
        for (const Supplier& s : kSuppliers)
            addSupplierRange(out, s, copy);
}

void addSpacerBars(Lines& out) {
    // Name, supplier, psi for double glazing [, psi for triple glazing] in W/mK.
    static const char* const kSpacers[] = {
        "Aluminium Spacer,Generic,0.078",
        "Edgetherm Plus,Kestrel Components,0.039,0.036",
        "Edgetherm Classic,Kestrel Components,0.046",
        "Polyflex Black,Brightwell Components,0.041,0.038",
        "Polyflex Grey,Brightwell Components,0.041,0.038",
        "Thermobar TS,Halden Components,0.034,0.032",
        "Thermobar Standard,Halden Components,0.048",
        "Foamline S,Norland Edge,0.031,0.03",
        "Foamline Standard,Norland Edge,0.036",
        "Stainless Warm Edge,Generic,0.058,0.055",
        "Hybrid Steel,Severn Components,0.052",
        "Composite Edge 2,Severn Components,0.044,0.041",
    };
    for (const char* line : kSpacers)
        out.emplace_back(line);
}

void addDoorPanels(Lines& out) {
    // Thickness (mm), design-thickness code, supplier, panel U (W/m2K), edge psi (W/mK).
    // Thicker foam cores give lower U; records of one design stay together.
    static const char* const kPanels[] = {
        "24,Ashford-24,Wyvern Panels,1.12,0.062",
        "28,Ashford-28,Wyvern Panels,0.94,0.058",
        "36,Ashford-36,Wyvern Panels,0.78,0.055",
        "44,Ashford-44,Wyvern Panels,0.62,0.052",
        "28,Balmoral-28,Wyvern Panels,0.98,0.061",
        "44,Balmoral-44,Wyvern Panels,0.66,0.054",
        "28,Cheviot-28,Kestrel Panels,1.02,0.064",
        "36,Cheviot-36,Kestrel Panels,0.83,0.059",
        "44,Cheviot-44,Kestrel Panels,0.68,0.056",
        "28,Dalton-28,Kestrel Panels,0.96,0.07",
        "44,Dalton-44,Kestrel Panels,0.64,0.066",
        "28,Elmwood-28,Halden Door Panels,1.05,0.048",
        "36,Elmwood-36,Halden Door Panels,0.86,0.045",
        "48,Elmwood-48,Halden Door Panels,0.55,0.042",
        "28,Fenwick-28,Halden Door Panels,0.99,0.08",
    };
    for (const char* line : kPanels)
        out.emplace_back(line);
}

}  // namespace gen
