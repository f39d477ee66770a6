// Door-style systems: the five-line system block and the door data records.
//
// A door data record is the key C1+C2+C3 (outer frame or cill, threshold /
// interlock / head, sash or jamb) followed by one "Uf,width" pair per section of
// the doorset, Uf in W/m2K and the sight width in millimetres. Which section each
// pair describes depends on the product type; the tables below follow the
// doorset area formulas. A section the type does not use is written "0,0", and a
// hinge door's lock box section is "0,0" when the sash has none: a record must
// spell that zero out, because a short record repeats its last field into the
// missing pairs.
#include <string>
#include <vector>

#include "Dataset.h"

namespace gen {

namespace {

enum class Kind {
    Plain,
    Warm,     // runs warmer than the rest: meeting rails, interlocks
    LockBox,  // hinge door lock box; present only on sashes that carry one
};

// One pair of a door data record: which list's code the section belongs to (1-3,
// 0 for a section the type does not use) and its range of sight widths (tenths
// of a millimetre).
struct Role {
    int list;
    long widthLo, widthHi;
    Kind kind;
};

std::vector<Role> rolesOf(const std::string& type) {
    using enum Kind;
    if (type == "Vertical Slider")
        return {
            {2, 680, 760, Plain},  // head
            {3, 900, 980, Plain},  // upper jamb
            {3, 900, 980, Plain},  // lower jamb
            {1, 620, 700, Plain},  // cill
            {3, 460, 520, Warm},   // meeting rail
        };
    if (type == "BiFold")
        return {
            {1, 550, 700, Plain},    // outer frame
            {1, 550, 700, Plain},    // head
            {3, 1000, 1200, Plain},  // sash stiles
            {2, 600, 800, Plain},    // threshold
        };
    if (type == "Patio")
        return {
            {1, 550, 700, Plain},  // jamb
            {1, 550, 700, Plain},  // head
            {1, 600, 750, Plain},  // cill
            {3, 700, 850, Plain},  // sash top rail
            {3, 700, 850, Plain},  // sash stile
            {3, 750, 900, Plain},  // sash bottom rail
            {2, 900, 1150, Warm},  // interlock
        };
    if (type == "Hinge Door Single")
        return {
            {1, 650, 750, Plain},     // outer frame
            {2, 600, 750, Plain},     // threshold
            {0, 0, 0, Plain},         // not used
            {0, 0, 0, Plain},         // not used
            {3, 1000, 1200, Plain},   // sash
            {3, 900, 1100, LockBox},  // lock box
        };
    return {
        // Hinge Door Double
        {1, 650, 750, Plain},     // outer frame
        {2, 600, 750, Plain},     // threshold
        {3, 1000, 1200, Plain},   // meeting stile
        {3, 600, 800, Plain},     // bottom rail
        {3, 1000, 1200, Plain},   // sash
        {0, 0, 0, Plain},         // not used
        {3, 900, 1100, LockBox},  // lock box
    };
}

std::vector<std::string> codes(const DoorSystemDef& def, int copy, int first, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
        list.push_back(sectionCode(def.prefix, copy, first + i));
    return list;
}

std::string pairText(const DoorSystemDef& def, const Role& role, const std::string& code,
                     int section, const std::string& key) {
    Rng rng = rngFor(code + "#" + integer(section));
    const bool pvc = def.material == Material::PvcU;
    const bool warm = role.kind != Kind::Plain;
    long uf = warm ? (pvc ? rng.between(1650, 1900) : rng.between(2700, 3200))
                   : (pvc ? rng.between(1300, 1750) : rng.between(2100, 2800));
    const long width = rng.between(role.widthLo, role.widthHi);
    uf += rngFor(key + "#" + integer(section)).between(-10, 10);
    uf = roundTo(uf, 3, def.ufDecimals);
    uf = pvc ? clamp(uf, 1100, 1900) : clamp(uf, 1800, 3200);
    return decimal(uf, 3) + "," + decimal(width, 1);
}

}  // namespace

void addDoorSystem(Dataset& ds, const DoorSystemDef& def, int copy) {
    const std::vector<std::string> firsts = codes(def, copy, 401, def.firsts);
    const std::vector<std::string> seconds = codes(def, copy, 501, def.seconds);
    const std::vector<std::string> thirds = codes(def, copy, def.thirdStart, def.thirds);
    const std::string bead = std::string(def.prefix) + "B28";

    const std::string name = copyName(def.name, copy);
    ds.systems.push_back(name + "," + decimal(def.airLeakage, 2) + "," +
                         materialName(def.material) + "," + def.type);
    ds.systems.push_back(join(firsts, ","));
    ds.systems.push_back(join(seconds, ","));
    ds.systems.push_back(join(thirds, ","));
    ds.systems.push_back(bead);
    ds.written.push_back({name,
                          def.type,
                          {static_cast<int>(firsts.size()), static_cast<int>(seconds.size()),
                           static_cast<int>(thirds.size()), 1}});

    const std::vector<Role> roles = rolesOf(def.type);
    for (const std::string& c1 : firsts) {
        for (const std::string& c2 : seconds) {
            for (std::size_t i3 = 0; i3 < thirds.size(); ++i3) {
                const std::string& c3 = thirds[i3];
                std::string key = c1 + "+" + c2 + "+" + c3;
                const bool isDefault = &c1 == &firsts[0] && &c2 == &seconds[0] && i3 == 0;
                if (!def.fullyCovered && !isDefault && !rngFor("keep|" + key).chance(85))
                    continue;
                // The last combination of such a system is stored under the
                // alternative key that repeats the second section.
                if (def.repeatedKeyForm && &c1 == &firsts.back() && &c2 == &seconds.back() &&
                    i3 + 1 == thirds.size())
                    key += "+" + c2;

                std::string line = key;
                for (std::size_t j = 0; j < roles.size(); ++j) {
                    const Role& role = roles[j];
                    // Every second sash of a hinge door carries a lock box.
                    if (role.list == 0 || (role.kind == Kind::LockBox && i3 % 2 == 0)) {
                        line += ",0,0";
                        continue;
                    }
                    const std::string& code = role.list == 1 ? c1 : (role.list == 2 ? c2 : c3);
                    line += "," + pairText(def, role, code, static_cast<int>(j + 1), key);
                }
                ds.doorData.push_back(line);
            }
        }
    }
}

}  // namespace gen
