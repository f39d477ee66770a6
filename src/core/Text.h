// Small text helpers shared by every layer: trimming, ASCII case, searching.
// Comparisons in the dataset are ASCII upper case, so no locale takes part.
#pragma once

#include <string>
#include <string_view>

namespace daz {

// Removes leading and trailing characters up to and including the space (control characters too).
std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);
std::string_view TrimLeftView(std::string_view s);

std::string ToUpperAscii(std::string_view s);
// Upper case of every letter the Windows-1252 code page has (é -> É, š -> Š, ÿ -> Ÿ), as the
// dataset's own tools compare names "with national characters".
std::string ToUpperAnsi(std::string_view utf8);
// The same into `out`, which takes exactly utf8.size() bytes (every mapping keeps the length of
// the letter it maps); `out` may be utf8's own bytes.
void ToUpperAnsiInto(std::string_view utf8, char* out);

bool Contains(std::string_view haystack, std::string_view needle);
// Whether `text` ends with `tail`, ASCII letters in either case (file name extensions).
bool EndsWithIgnoringCase(std::string_view text, std::string_view tail);

}  // namespace daz
