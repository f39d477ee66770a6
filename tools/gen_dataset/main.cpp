// daz-gen-dataset: writes the sample thermal dataset DAZ.DAT.
//
//   daz-gen-dataset [--scale N] --out FILE
//
// The output is deterministic: the same bytes for the same scale on every run
// and platform (Windows-1252 text, CR LF line ends). Scale 1 is the sample
// shipped in data/; larger scales keep that content and add about N times as
// many glass units, systems, frame data and SEL lines, for benchmarks.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Dataset.h"

namespace gen {
namespace {

const std::string kUnderscores(67, '_');

// The file has been saved twice since it was assembled: each save appended a
// history pair to both frame sections, and between the two saves a few values
// were re-entered in the frame-data editors (appended lines win over older ones).
const char* const kFirstSave = ">>>> Thermal Data 11/03/2024 10:05 Build (0041)";
const char* const kSecondSave = ">>>> Thermal Data 14/03/2024 16:47 Build (0042)";

void addSchemeLabels(Dataset& ds) {
    std::vector<std::string> named;
    for (const SystemEntry& s : ds.written) {
        if (s.name.empty() || s.name[0] == '#')
            continue;  // beta systems carry no licence
        std::string key = s.name;
        if (std::find(named.begin(), named.end(), s.name) != named.end())
            key += "+" + s.type;  // a second product type of the same system
        else
            named.push_back(s.name);
        if (key == "Aluline 50")
            key = "ALULINE 50";  // keys are compared in upper case
        Rng rng = rngFor("SEL|" + key);
        std::string line = key;
        for (int band = 0; band < 3; ++band)
            line += "," + integer(rng.between(10000, 99999));
        ds.sel.push_back(line);
    }
}

// Frame and spacer combinations: for each block the product of its list sizes,
// each plus one; the blocks are summed and multiplied by the spacer bars.
std::uint64_t simulationCount(const Dataset& ds) {
    std::uint64_t total = 0;
    for (const SystemEntry& s : ds.written) {
        std::uint64_t block = 1;
        for (int n : s.listSizes)
            block *= static_cast<std::uint64_t>(n) + 1;
        total += block;
    }
    return total * ds.spacers.size();
}

void addVersionBlock(Dataset& ds) {
    ds.version = {
        "Sample thermal dataset for development and testing",
        "Sample 2024.1",
        "0042",
        "14/03/2024",
        integer(static_cast<long long>(simulationCount(ds))),
        "31/12/2099",
        "https://example.invalid/daz/",
    };
}

void addSaveHistory(Dataset& ds) {
    ds.windowData.push_back(kFirstSave);
    ds.windowData.push_back(kUnderscores);
    // "Write Uf" on Ventra 70, VN102 / VN202 / VN302 with bead VNB28.
    ds.windowData.push_back("VN102+VNB28,1.29,0.0705");
    ds.windowData.push_back("VN102+VN202+VNB28,1.36,0.1115");
    ds.windowData.push_back("VNB28+VN302+VN202+VNB28,1.41,0.1165");
    ds.windowData.push_back("VNB28+VN202+VN302+VN202+VNB28,-0,0.096");
    ds.windowData.push_back(kSecondSave);
    ds.windowData.push_back(kUnderscores);

    ds.doorData.push_back(kFirstSave);
    ds.doorData.push_back(kUnderscores);
    // "Save" on the Doors tab: every grid row, plus the empty pair past the grid.
    ds.doorData.push_back("AD401+AD501+AD601,2.38,64,2.71,96.5,0,0,0,0,2.45,108,0,0,0,0,0,0,,");
    ds.doorData.push_back(kSecondSave);
    ds.doorData.push_back(kUnderscores);
}

Dataset build(int scale) {
    Dataset ds;
    addGlass(ds.glass, scale);
    addSystems(ds, scale);
    addSpacerBars(ds.spacers);
    addDoorPanels(ds.panels);
    addSchemeLabels(ds);
    addSaveHistory(ds);
    addVersionBlock(ds);
    return ds;
}

std::string render(const Dataset& ds, int scale) {
    std::string out;
    auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    // Free text before the first tag; the loader ignores it. 0xB2 and 0xB3 are
    // the Windows-1252 superscript two and three.
    line("Thermal dataset: sample data for development and testing (scale " + integer(scale) +
         ").");
    line(
        "Frame Uf and centre-pane Ug in W/m\xB2K, psi in W/mK, air leakage in m\xB3/h.m\xB2 at 50 "
        "Pa.");
    line("Written by daz-gen-dataset; edit the generator, not this file.");

    const std::pair<const char*, const Lines*> sections[] = {
        {"MemoGlassFull", &ds.glass}, {"MemoSEL", &ds.sel},         {"MemoSystem", &ds.systems},
        {"Memo1", &ds.windowData},    {"Memo2", &ds.doorData},      {"MemoSpacer", &ds.spacers},
        {"MemoPanel", &ds.panels},    {"MemoVersion", &ds.version},
    };
    for (const auto& [name, lines] : sections) {
        line("<" + std::string(name) + ">");
        for (const std::string& text : *lines)
            line(text);
        line("</" + std::string(name) + ">");
    }
    return out;
}

int usage(std::ostream& os, int code) {
    os << "usage: daz-gen-dataset [--scale N] --out FILE\n"
          "  Writes the sample thermal dataset. N is a positive integer (default 1);\n"
          "  scale 1 is the sample shipped in data/DAZ.DAT.\n";
    return code;
}

}  // namespace
}  // namespace gen

int main(int argc, char** argv) {
    int scale = 1;
    std::string outPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return gen::usage(std::cout, 0);
        if (i + 1 >= argc)
            return gen::usage(std::cerr, 2);
        const std::string_view value = argv[++i];
        if (arg == "--scale") {
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), scale);
            if (ec != std::errc() || end != value.data() + value.size() || scale < 1) {
                std::cerr << "daz-gen-dataset: --scale needs a positive integer, got '" << value
                          << "'\n";
                return 2;
            }
        } else if (arg == "--out") {
            outPath = value;
        } else {
            return gen::usage(std::cerr, 2);
        }
    }
    if (outPath.empty())
        return gen::usage(std::cerr, 2);

    const std::string bytes = gen::render(gen::build(scale), scale);
    std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "daz-gen-dataset: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}
