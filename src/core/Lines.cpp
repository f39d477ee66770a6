/*
 * Splits text into lines through the header's ForEachLine, either keeping each line's bytes or
 * decoding it from Windows-1252, and joins a list back with CR LF after every line; each result is
 * sized once before it is filled.
 */
#include "core/Lines.h"

#include "core/Cp1252.h"

namespace daz {

namespace {

// An upper bound on the number of lines, to size the list once.
size_t CountLineEnds(std::string_view text) {
    // Starting at 1 covers a final line without an ending. A CR LF counts twice, so "a\r\nb" gives
    // 3 for its 2 lines, never too few.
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
