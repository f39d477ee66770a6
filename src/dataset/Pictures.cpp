#include "dataset/Pictures.h"

#include <algorithm>
#include <vector>

#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {

namespace fs = std::filesystem;

namespace {

bool WildcardMatch(std::string_view pattern, std::string_view text) {
    // Iterative matcher with one backtrack point: linear enough for file names.
    size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

PictureFolders DefaultPictureFolders(const fs::path& programFolder, const fs::path& userFolder) {
#if defined(_WIN32)
    (void)programFolder;
    (void)userFolder;
    return {fs::path("C:\\TarvosV6\\Database\\Updates"),
            fs::path("Pics\\Bitmap STD"),
            fs::path("C:\\TarvosV6\\Bin\\Pics\\Bitmap STD"),
            {}};
#else
    PictureFolders folders{programFolder / "Database" / "Updates",
                           fs::path("Pics") / "Bitmap STD",
                           programFolder / "Bin" / "Pics" / "Bitmap STD",
                           {}};
    if (!userFolder.empty() && userFolder != programFolder) {
        folders.sharedUpdatesRoot = folders.updatesRoot;
        folders.updatesRoot = userFolder / "Database" / "Updates";
    }
    return folders;
#endif
}

fs::path GlassFolder(const fs::path& programFolder) {
    return programFolder / "Glass";
}

std::optional<fs::path> FindFile(const fs::path& folder, std::string_view pattern) {
    if (!IsPlainFileName(pattern))
        return std::nullopt;
    // Always a directory entry, never `folder / pattern`: the result must carry the name as it is
    // on disk, and a file system that ignores case (Windows) would accept the name as asked.
    // Where case matters (Linux) and several names differ only in case, the exact one wins.
    const std::string wanted = ToUpperAscii(pattern);
    const bool wild = wanted.find_first_of("*?") != std::string::npos;
    std::optional<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError))
            continue;
        const std::string name = PathToUtf8(it->path().filename());
        if (!wild && name == pattern)
            return it->path();
        if (!found && WildcardMatch(wanted, ToUpperAscii(name)))
            found = it->path();
    }
    return found;
}

std::string NormalisePictureName(std::string_view name) {
    std::string n(name);
    if (!n.empty() && n.back() == 'F')
        n.pop_back();
    if (Contains(ToUpperAscii(n), "F.BMP") && n.size() >= 5)
        n.replace(n.size() - 5, 5, ".BMP");
    return n;
}

std::string ThumbnailLookup(const fs::path& folder, std::string_view name) {
    const std::string file = Trim(NormalisePictureName(name));
    const auto found = file.empty() ? std::nullopt : FindFile(folder, file);
    return found ? PathToUtf8(*found) : std::string(kNotFound);
}

std::string ThumbnailSearch(const fs::path& root, const fs::path& tail, std::string_view name) {
    const std::string normalised = NormalisePictureName(name);
    if (Contains(normalised, "*"))
        return std::string(kNotFound);
    const std::string file = Trim(normalised);
    // Each entry keeps the path the listing gave; the UTF-8 name only orders and filters, so that
    // the order is the same on every platform.
    struct Entry {
        std::string name;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = PathToUtf8(it->path().filename());
        if (!Contains(entry, "."))
            entries.push_back({std::move(entry), it->path()});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (const auto found = file.empty() ? std::nullopt : FindFile(it->path / tail, file)) {
            return PathToUtf8(*found);
        }
    }
    return std::string(kNotFound);
}

}  // namespace daz
