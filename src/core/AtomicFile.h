// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// same folder and is renamed over the target, so the target is either the old or the new file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace daz {

// The file's bytes, or nullopt when it does not exist or cannot be read (error text in *error).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::string* error = nullptr);

// Writes `bytes` to `path` through a temporary file and a rename. False with *error set when any
// step fails; the target is then untouched and the temporary file removed. Where the system will
// not replace a file another program has open (Windows), the rename is retried for about a second.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                         std::string* error = nullptr);

}  // namespace daz
