#include "dataset/Pictures.h"

#include <algorithm>
#include <vector>

#include "core/Text.h"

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

PictureFolders DefaultPictureFolders(const fs::path& programFolder) {
#if defined(_WIN32)
    (void)programFolder;
    return {fs::path("C:\\TarvosV6\\Database\\Updates"), fs::path("Pics\\Bitmap STD"),
            fs::path("C:\\TarvosV6\\Bin\\Pics\\Bitmap STD")};
#else
    return {programFolder / "Database" / "Updates", fs::path("Pics") / "Bitmap STD",
            programFolder / "Bin" / "Pics" / "Bitmap STD"};
#endif
}

fs::path GlassFolder(const fs::path& programFolder) {
    return programFolder / "Glass";
}

std::optional<fs::path> FindFile(const fs::path& folder, std::string_view pattern) {
    std::error_code ec;
    const std::string wanted = ToUpperAscii(pattern);
    const bool wild = wanted.find_first_of("*?") != std::string::npos;
    if (!wild && fs::is_regular_file(folder / std::string(pattern), ec)) {
        return folder / std::string(pattern);
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        if (WildcardMatch(wanted, ToUpperAscii(it->path().filename().string())))
            return it->path();
    }
    return std::nullopt;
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
    return found ? found->string() : std::string(kNotFound);
}

std::string ThumbnailSearch(const fs::path& root, const fs::path& tail, std::string_view name) {
    const std::string normalised = NormalisePictureName(name);
    if (Contains(normalised, "*"))
        return std::string(kNotFound);
    const std::string file = Trim(normalised);
    std::vector<std::string> entries;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!Contains(entry, "."))
            entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const fs::path folder = root / *it / tail;
        if (const auto found = file.empty() ? std::nullopt : FindFile(folder, file)) {
            return found->string();
        }
    }
    return std::string(kNotFound);
}

}  // namespace daz
