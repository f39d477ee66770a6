// Whether this user may install a program update: the package is moved over the program folder,
// which an installation for every user keeps read-only, so the answer is given before anything is
// downloaded and an update never stops half-way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace daz::online {

// nullopt when this user can write `programFolder`; otherwise the "Info: ..." status that says
// release `release` (not positive: unknown) needs an administrator, or the package manager that
// installed the program.
std::optional<std::string> ProgramUpdateNeedsAdministrator(
    const std::filesystem::path& programFolder, std::int64_t release);

}  // namespace daz::online
