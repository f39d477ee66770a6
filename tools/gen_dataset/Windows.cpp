// Casement-family systems: the five-line system block and the window data lines
// of its frame combinations.
//
// Window data keys are the section codes joined by "+", in the shapes the
// section lookup builds them: "OF+BD" (outer frame with bead), "OF+VF+BD"
// (outer frame, vent frame, bead), "BD+TM+VF+BD" (mullion beside a fixed light)
// and "BD+VF+TM+VF+BD" (mullion between two opening lights), or the older
// "TM+VF+BD%" / "TM+VF+BD" shapes for the two mullions. Widths are stored in
// metres. A mullion line's width is its fixed-side share plus its vent-side
// share; the two-vent line is twice the vent-side share, as the frame-data editor
// writes them.
#include <initializer_list>
#include <string>
#include <vector>

#include "Dataset.h"

namespace gen {

namespace {

struct Section {
    std::string code;  // as written in the list, marker and foam suffix included
    std::string seed;  // the plain profile the values derive from
    bool foam = false;
    bool hasTwin = false;  // exists with and without foam
};

// Values of one profile, drawn from its plain code so that a foam twin and every
// combination it takes part in stay consistent.
struct Profile {
    long uf;        // mW/m2K
    long width;     // tenths of a mm: sight width; for a transom half its sight width
    long share;     // transom: fixed-side share of the mullion; vent: what the vent
                    // adds to the mullion's vent-side share
    long foamGain;  // how much the foam filling lowers Uf
};

Profile profileOf(const Section& s, Material m, char kind) {
    Rng rng = rngFor(s.seed);
    const bool pvc = m == Material::PvcU;
    Profile p{};
    switch (kind) {
        case 'O':
            p.uf = pvc ? rng.between(1180, 1450) : rng.between(2050, 2400);
            p.width = pvc ? rng.between(600, 720) : rng.between(500, 620);
            break;
        case 'V':
            p.uf = pvc ? rng.between(1250, 1550) : rng.between(2500, 2900);
            p.width = pvc ? rng.between(700, 820) : rng.between(650, 780);
            p.share = rng.between(150, 200);
            break;
        default:  // transom
            p.uf = pvc ? rng.between(1300, 1650) : rng.between(2600, 3000);
            p.width = pvc ? rng.between(300, 340) : rng.between(270, 320);
            p.share = rng.between(500, 650);
            break;
    }
    p.foamGain = s.foam ? rng.between(80, 130) : 0;
    return p;
}

std::vector<Section> sectionList(const WindowSystemDef& def, int copy, int first, int count) {
    std::vector<Section> list;
    for (int i = 0; i < count; ++i) {
        const std::string code = sectionCode(def.prefix, copy, first + i);
        const bool twin = def.foamEvery > 0 && i % def.foamEvery == 0;
        list.push_back({code, code, false, twin});
        if (twin)
            list.push_back({code + "F", code, true, true});
    }
    return list;
}

// A combination is "natural" when the sections that come with and without foam
// agree on it; those are the ones a frame supplier simulates first.
bool natural(std::initializer_list<const Section*> sections) {
    int seen = -1;
    for (const Section* s : sections) {
        if (!s->hasTwin)
            continue;
        if (seen >= 0 && seen != static_cast<int>(s->foam))
            return false;
        seen = s->foam;
    }
    return true;
}

class WindowSystemWriter {
  public:
    WindowSystemWriter(Dataset& ds, const WindowSystemDef& def, int copy)
        : ds_(ds), def_(def), copy_(copy) {}

    void write(int outers, int vents, int transoms) {
        outers_ = sectionList(def_, copy_, 101, outers);
        vents_ = sectionList(def_, copy_, 201, vents);
        transoms_ = sectionList(def_, copy_, 301, transoms);
        if (def_.markedSections) {
            const std::string beta = sectionCode(def_.prefix, copy_, 199);
            const std::string legacy = sectionCode(def_.prefix, copy_, 299);
            outers_.push_back({"#" + beta, beta, false, false});
            vents_.push_back({"~" + legacy, legacy, false, false});
        }
        for (int thickness : def_.beads)
            beads_.push_back(std::string(def_.prefix) + "B" + integer(thickness));
        writeBlock();
        writeData();
    }

  private:
    void writeBlock() {
        const std::string name = copyName(def_.name, copy_);
        ds_.systems.push_back(name + "," + decimal(def_.airLeakage, 2) + "," +
                              materialName(def_.material) + "," + def_.type);
        SystemEntry entry{name, def_.type, {}};
        const std::vector<std::vector<Section>*> lists = {&outers_, &vents_, &transoms_};
        for (int line = 1; line <= 3; ++line) {
            std::vector<std::string> codes;
            for (const Section& s : *lists[static_cast<std::size_t>(line - 1)])
                codes.push_back(s.code);
            ds_.systems.push_back(join(codes, def_.spacedList == line ? ", " : ","));
            entry.listSizes.push_back(static_cast<int>(codes.size()));
        }
        ds_.systems.push_back(join(beads_, def_.spacedList == 4 ? ", " : ","));
        entry.listSizes.push_back(static_cast<int>(beads_.size()));
        ds_.written.push_back(entry);
    }

    long finishUf(long uf, const std::string& key) const {
        uf += rngFor("uf|" + key).between(-12, 12);
        uf = roundTo(uf, 3, def_.ufDecimals);
        return def_.material == Material::PvcU ? clamp(uf, 1100, 1900) : clamp(uf, 1800, 3200);
    }

    // Keeps most combinations, so that some products show "no data" as in a
    // real dataset, but never the system's default product.
    static bool keep(const std::string& key, bool isNatural, bool isDefault) {
        if (isDefault)
            return true;
        return rngFor("keep|" + key).chance(isNatural ? 95 : 25);
    }

    void emit(const std::string& key, long uf, long width) {
        ds_.windowData.push_back(key + "," + decimal(uf, 3) + "," + decimal(width, 4));
    }
    void emitBlankUf(const std::string& key, long width) {
        ds_.windowData.push_back(key + ",-0," + decimal(width, 4));
    }

    void writeData() {
        const Material m = def_.material;
        const std::vector<std::string> beadKeys =
            def_.genericBeadKeys ? std::vector<std::string>{"BEAD"} : beads_;

        for (const Section& f : outers_) {
            const Profile of = profileOf(f, m, 'O');
            for (std::size_t b = 0; b < beadKeys.size(); ++b) {
                const std::string& t = beadKeys[b];
                const std::string key = outerKey(f) + "+" + t;
                if (!keep(key, true, &f == &outers_[0] && b == 0))
                    continue;
                emit(key, finishUf(of.uf - of.foamGain - 10 * static_cast<long>(b), key), of.width);
            }
        }
        for (const Section& f : outers_) {
            const Profile of = profileOf(f, m, 'O');
            for (const Section& g : vents_) {
                const Profile vf = profileOf(g, m, 'V');
                for (std::size_t b = 0; b < beadKeys.size(); ++b) {
                    const std::string key = outerKey(f) + "+" + g.code + "+" + beadKeys[b];
                    const bool isDefault = &f == &outers_[0] && &g == &vents_[0] && b == 0;
                    if (isDefault && def_.firstVentGap)
                        continue;
                    if (!keep(key, natural({&f, &g}), isDefault))
                        continue;
                    const long uf = (of.uf + vf.uf) / 2 + 60 - (of.foamGain + vf.foamGain) / 2 -
                                    10 * static_cast<long>(b);
                    emit(key, finishUf(uf, key), clamp(of.width / 2 + vf.width, 450, 1200));
                }
            }
        }
        for (const Section& h : transoms_) {
            const Profile tm = profileOf(h, m, 'T');
            for (const Section& g : vents_) {
                const Profile vf = profileOf(g, m, 'V');
                const long ventSide = tm.width + vf.share;
                for (std::size_t b = 0; b < beadKeys.size(); ++b) {
                    const std::string& t = beadKeys[b];
                    const std::string fixedKey = def_.percentMullion
                                                     ? h.code + "+" + g.code + "+" + t + "%"
                                                     : t + "+" + h.code + "+" + g.code + "+" + t;
                    const std::string twoVentKey =
                        def_.percentMullion
                            ? h.code + "+" + g.code + "+" + t
                            : t + "+" + g.code + "+" + h.code + "+" + g.code + "+" + t;
                    const bool isDefault = &h == &transoms_[0] && &g == &vents_[0] && b == 0;
                    const bool isNatural = natural({&h, &g});
                    const long uf = (tm.uf + vf.uf) / 2 + 60 - (tm.foamGain + vf.foamGain) / 2 -
                                    10 * static_cast<long>(b);
                    if (keep(fixedKey, isNatural, isDefault))
                        emit(fixedKey, finishUf(uf, fixedKey), tm.share + ventSide);
                    if (!keep(twoVentKey, isNatural, isDefault))
                        continue;
                    if (def_.twoVentUfBlank)
                        emitBlankUf(twoVentKey, 2 * ventSide);
                    else
                        emit(twoVentKey, finishUf(uf + 60, twoVentKey), 2 * ventSide);
                }
            }
        }
    }

    // A foamed outer frame is keyed either by its own code (ending in "F") or as
    // "FOAM+" + the plain code, the older form.
    std::string outerKey(const Section& f) const {
        return f.foam && def_.foamPrefixKeys ? "FOAM+" + f.seed : f.code;
    }

    Dataset& ds_;
    const WindowSystemDef& def_;
    int copy_;
    std::vector<Section> outers_, vents_, transoms_;
    std::vector<std::string> beads_;
};

}  // namespace

void addWindowSystem(Dataset& ds, const WindowSystemDef& def, int copy, int outers, int vents,
                     int transoms) {
    WindowSystemWriter(ds, def, copy)
        .write(outers > 0 ? outers : def.outers, vents > 0 ? vents : def.vents,
               transoms > 0 ? transoms : def.transoms);
}

}  // namespace gen
