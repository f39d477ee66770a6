// Numbered copies of a file, "DAZ(3).exe": where a new executable goes when the running one
// cannot be overwritten, and how the numbered copy takes over the plain name at the next start.
#pragma once

#include <filesystem>
#include <functional>

namespace daz::online {

using ExistsFn = std::function<bool(const std::filesystem::path&)>;

// The name for `attempt` (1, 2, ...): the highest existing number k in 0..100 of `path`'s plain
// name (any "(n)" at the end of the stem is dropped first), plus `attempt`: with copies 1 and 2,
// attempt 1 gives "(3)". Attempt 0 searches only: the newest existing copy, or an empty path
// when there is none.
std::filesystem::path NumberedName(const std::filesystem::path& path, int attempt,
                                   const ExistsFn& exists);

// The plain name of a numbered copy ("DAZ(3).exe" -> "DAZ.exe"); `path` itself otherwise.
std::filesystem::path PlainName(const std::filesystem::path& path);

// The start-up tidy-up. Running as a numbered copy: replaces the plain name's file by a copy of
// the running executable. Running under the plain name: deletes the numbered copies beside it
// (files named stem + "(n)" + extension).
// Failures are left for the next start.
void TidyUpNumberedCopies(const std::filesystem::path& executable);

}  // namespace daz::online
