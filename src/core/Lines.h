// Text <-> line lists. A CR, an LF or a CR LF ends a line; a final line without an ending still
// counts, and a final ending adds no empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daz {

using LineList = std::vector<std::string>;

LineList SplitLines(std::string_view text);

// SplitLines of Windows-1252 bytes, each line decoded to UTF-8 (one pass, no copy of the text).
LineList SplitCp1252Lines(std::string_view bytes);

// Each line followed by CR LF, as every file the program writes ends its lines.
std::string JoinLinesCrlf(const LineList& lines);

}  // namespace daz
