// Converting between paths and the UTF-8 text the program keeps in memory. A path built from a
// plain std::string, or read back with path::string(), uses the system's narrow encoding, which
// on Windows is neither UTF-8 nor the same in both directions; these go through std::u8string.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace daz {

// The path as UTF-8 text (for messages, results shown to the user, name comparisons).
std::string PathToUtf8(const std::filesystem::path& path);

// The path that UTF-8 text names.
std::filesystem::path Utf8ToPath(std::string_view utf8);

}  // namespace daz
