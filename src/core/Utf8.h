// Checking UTF-8 text from outside (files a user edits) before it reaches output that must be
// valid UTF-8, such as JSON. Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once

#include <string>
#include <string_view>

namespace daz {

// The byte offset of the first byte that does not start a valid UTF-8 sequence; npos when the
// whole text is valid.
size_t InvalidUtf8At(std::string_view text);

// The text with every byte that is not part of a valid sequence replaced by U+FFFD; valid text
// comes back unchanged.
std::string ToValidUtf8(std::string_view text);

}  // namespace daz
