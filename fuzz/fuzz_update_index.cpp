// Any bytes as the update index: a look-up never crashes, and the index read once into lines
// gives the same answer as scanning the text, for every item the program looks up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "online/UpdateIndex.h"

namespace {

// The index is a few lines; a few kilobytes reach every path of the reader.
constexpr size_t kMostInput = 4096;

bool Same(const daz::online::LookupResult& a, const daz::online::LookupResult& b) {
    return a.kind == b.kind && a.entry.address == b.entry.address &&
           a.entry.version == b.entry.version && a.entry.sha256 == b.entry.sha256 &&
           a.Text() == b.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMostInput)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const daz::online::ParsedIndex index(text);
    for (const std::string_view name :
         {daz::online::kPackageItem, daz::online::kDatasetItem, daz::online::kExtractorItem,
          daz::online::kReportItem, std::string_view("daz.dat")}) {
        for (const std::int64_t local :
             {std::int64_t{0}, std::int64_t{20240101}, std::numeric_limits<std::int64_t>::min(),
              std::numeric_limits<std::int64_t>::max()}) {
            if (!Same(daz::online::LookUp(text, name, local), index.Find(name, local)))
                std::abort();
        }
    }
    daz::online::ReadVersion(text);
    return 0;
}
