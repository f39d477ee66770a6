// Any bytes as a record line: the field readers, the number reader and the formatting of what
// it reads, and the text encodings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Cp1252.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int index = data[0] % 64;
    const std::string line =
        daz::DecodeCp1252(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::string field = daz::FieldAt(line, index);
    const std::string strict = daz::StrictFieldAt(line, index);
    if (field.size() > line.size() || strict.size() > line.size())
        std::abort();
    daz::StrictFieldCount(line);
    daz::StripMarker(line);
    if (const auto v = daz::ParseNumber(field)) {
        for (const char* p :
             {"0", "0.0", "0.00", "0.000", "0.0000", "0.00##", "00.0", "0000.00", "0.#"}) {
            daz::FormatFloat(*v, p);
        }
        daz::FormatGeneral(*v);
    }
    if (daz::EncodeCp1252(line) != std::string(reinterpret_cast<const char*>(data) + 1, size - 1)) {
        std::abort();  // decoding then encoding must give the bytes back
    }
    return 0;
}
