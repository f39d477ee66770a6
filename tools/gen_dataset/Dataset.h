// The sample dataset as the generator builds it: the eight sections as line
// lists, plus what the SEL lines and the version block need to know about the
// systems that were written.
#pragma once

#include <string>
#include <vector>

#include "Support.h"

namespace gen {

enum class Material { PvcU, Aluminium };

// One system block as written, for the SEL section and the simulation count.
struct SystemEntry {
    std::string name;            // header field 0, marker included
    std::string type;            // header field 3
    std::vector<int> listSizes;  // number of comma-separated names in block lines 1-4
};

struct Dataset {
    Lines glass;       // MemoGlassFull
    Lines sel;         // MemoSEL
    Lines systems;     // MemoSystem
    Lines windowData;  // Memo1
    Lines doorData;    // Memo2
    Lines spacers;     // MemoSpacer
    Lines panels;      // MemoPanel
    Lines version;     // MemoVersion
    std::vector<SystemEntry> written;
};

// Casement-family system ("Casement", "Tilt Turn", "Top Swing") and the window
// data keys its frame combinations are looked up under.
struct WindowSystemDef {
    const char* name = "";
    const char* type = "Casement";
    Material material = Material::PvcU;
    int airLeakage = 0;       // hundredths of m3/h.m2 at 50 Pa
    const char* prefix = "";  // codes: prefix + 101.. (outer), 201.. (vent), 301.. (transom)
    int outers = 3, vents = 3, transoms = 2;  // plain profiles in each list
    int foamEvery = 0;  // every n-th plain profile has a foam-filled "F" twin; 0 for none
    std::vector<int> beads = {28};  // glazing thicknesses (mm); bead = prefix + "B" + thickness
    bool genericBeadKeys = false;   // data keyed on "BEAD" rather than the system's bead codes
    bool percentMullion = false;    // mullion keys in the "TM+VF+BD%" / "TM+VF+BD" shape
    bool foamPrefixKeys = false;    // foamed outer frames keyed "FOAM+" + plain code
    bool twoVentUfBlank = true;     // two-vent mullion lines carry "-0" as Uf
    int spacedList = 0;             // block line (1-4) written with ", " between names; 0 none
    int ufDecimals = 2;             // decimals the frame supplier publishes
    bool markedSections = false;    // lists end in a beta ("#") outer and a legacy ("~") vent
    bool firstVentGap = false;      // the default opening-light combination has no data
};

// Door-style system: "Vertical Slider", "BiFold", "Patio", "Hinge Door Single",
// "Hinge Door Double". Codes: prefix + 401.. (outer frame / cill), 501..
// (threshold, interlock, head), thirdStart.. (sash, jamb).
struct DoorSystemDef {
    const char* name = "";
    const char* type = "";
    Material material = Material::PvcU;
    int airLeakage = 0;
    const char* prefix = "";
    int firsts = 2, seconds = 2, thirds = 2;
    int thirdStart = 601;
    bool fullyCovered = true;      // every combination of the lists has a record
    bool repeatedKeyForm = false;  // one record keyed C1+C2+C3+C2
    int ufDecimals = 2;
};

void addGlass(Lines& out, int scale);
void addSpacerBars(Lines& out);
void addDoorPanels(Lines& out);

// `copy` 0 is the base system; copy k > 0 is a scaled-up twin with its own name
// (" Mk" + (k + 1)) and its own section codes. Counts of 0 keep the definition's.
void addWindowSystem(Dataset& ds, const WindowSystemDef& def, int copy, int outers = 0,
                     int vents = 0, int transoms = 0);
void addDoorSystem(Dataset& ds, const DoorSystemDef& def, int copy);

// All system blocks with their window and door data, in block order.
void addSystems(Dataset& ds, int scale);

std::string copyName(const char* name, int copy);
// Section number n of copy k: the copy number is put in front, so "VN" + 101
// becomes VN101 for the base system and VN1101 for copy 1.
std::string sectionCode(const char* prefix, int copy, int number);
std::string materialName(Material m);

}  // namespace gen
