// Text <-> line lists. A CR, an LF or a CR LF ends a line; a final line without an ending still
// counts, and a final ending adds no empty line.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace daz {

using LineList = std::vector<std::string>;

LineList SplitLines(std::string_view text);

// Calls add(line) for each line of `text`. Lines end at CR, LF or CR LF; memchr finds the ends.
// The next LF is remembered until the cursor passes it, so a text of CR-only line ends is not
// searched to its end once per line: every byte is looked at a bounded number of times.
template <typename Add>
void ForEachLine(std::string_view text, Add&& add) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* lf = nullptr;  // the next LF at or after p, or end when none is left
    while (p < end) {
        if (lf == nullptr || lf < p) {
            lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (lf == nullptr)
                lf = end;
        }
        const auto* cr =
            static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(lf - p)));
        const char* q = cr ? cr : lf;
        add(std::string_view(p, static_cast<size_t>(q - p)));
        if (q == end)
            break;
        p = q + ((*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1);
    }
}

// SplitLines of Windows-1252 bytes, each line decoded to UTF-8 (one pass, no copy of the text).
LineList SplitCp1252Lines(std::string_view bytes);

// Each line followed by CR LF, as every file the program writes ends its lines.
std::string JoinLinesCrlf(const LineList& lines);

}  // namespace daz
