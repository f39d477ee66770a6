// The window data look-up by its definition, for checking the indexes against: the last line
// whose upper-case text begins with the key and passes the "%" filter.
#pragma once

#include <string>
#include <string_view>

#include "calc/WindowDataIndex.h"
#include "core/Text.h"

namespace daz {

template <typename Lines>
int PlainLineScan(const Lines& lines, std::string_view key, PercentFilter filter) {
    for (size_t i = lines.size(); i-- > 0;) {
        const std::string upper = ToUpperAscii(lines[i]);
        const bool percent = upper.find('%') != std::string::npos;
        if (upper.starts_with(key) &&
            (filter == PercentFilter::Any || percent == (filter == PercentFilter::WithPercent)))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace daz
