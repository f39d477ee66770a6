#include "core/Lines.h"

#include <algorithm>
#include <cstring>

#include "core/Cp1252.h"

namespace daz {

namespace {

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

// An upper bound on the number of lines, to size the list once.
size_t CountLineEnds(std::string_view text) {
    size_t n = 1;
    for (const char c : text)
        n += static_cast<size_t>((c == '\n') | (c == '\r'));
    return n;
}

}  // namespace

LineList SplitLines(std::string_view text) {
    LineList lines;
    lines.reserve(CountLineEnds(text));
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

LineList SplitCp1252Lines(std::string_view bytes) {
    LineList lines;
    lines.reserve(CountLineEnds(bytes));
    ForEachLine(bytes, [&](std::string_view line) { lines.push_back(DecodeCp1252(line)); });
    return lines;
}

std::string JoinLinesCrlf(const LineList& lines) {
    size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out.append(l);
        out.append("\r\n");
    }
    return out;
}

}  // namespace daz
