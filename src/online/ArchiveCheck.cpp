#include "online/ArchiveCheck.h"

#include <charconv>
#include <system_error>

#include "core/Lines.h"
#include "core/Text.h"

namespace daz::online {

namespace {

// The path's parts, split at "/" and "\"; nullopt when it is absolute (a leading separator or a
// drive letter) or climbs above where it starts.
std::optional<std::vector<std::string_view>> InsideParts(std::string_view path,
                                                         std::vector<std::string_view> base) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        (path.size() >= 2 && path[1] == ':'))
        return std::nullopt;
    auto parts = std::move(base);
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::string> RefuseArchive(const std::vector<ArchiveEntry>& entries,
                                         std::uint64_t mostBytes) {
    std::uint64_t total = 0;
    for (const auto& e : entries) {
        const auto parts = InsideParts(e.path, {});
        if (parts && parts->empty() && e.folder && !e.link)
            continue;  // "." of a tar made from inside its folder: the extraction folder itself
        if (!parts || parts->empty())
            return "Info: Package refused - the entry \"" + e.path + "\" leaves its folder";
        // A link whose target the listing does not give cannot be judged before extraction, and
        // extractors differ in what they make of such a target: a package has no need of one.
        if (e.link && e.linkTarget.empty())
            return "Info: Package refused - the link \"" + e.path + "\" names no target";
        if (e.link) {
            auto folder = *parts;
            folder.pop_back();
            if (!InsideParts(e.linkTarget, std::move(folder)))
                return "Info: Package refused - the link \"" + e.path + "\" points outside (to \"" +
                       e.linkTarget + "\")";
        }
        if (e.size > mostBytes - total)
            return "Info: Package refused - it unpacks to more than " +
                   std::to_string(mostBytes >> 20) + " MB";
        total += e.size;
    }
    return std::nullopt;
}

std::vector<ArchiveEntry> ParseSevenZipListing(std::string_view listing) {
    std::vector<ArchiveEntry> entries;
    bool started = false;
    bool open = false;
    ForEachLine(listing, [&](std::string_view line) {
        if (!started) {
            started = line.starts_with("----------");
            return;
        }
        if (TrimView(line).empty()) {
            open = false;
            return;
        }
        const size_t eq = line.find(" = ");
        const std::string_view key = line.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : line.substr(eq + 3);
        if (key == "Path") {
            entries.emplace_back().path = std::string(value);
            open = true;
            return;
        }
        if (!open)
            return;
        ArchiveEntry& e = entries.back();
        if (key == "Folder") {
            e.folder = value == "+";
        } else if (key == "Size") {
            std::from_chars(value.data(), value.data() + value.size(), e.size);
        } else if (key == "Symbolic Link" || key == "Hard Link") {
            // Tar listings give both fields for every entry, empty when it is no link.
            if (!value.empty()) {
                e.link = true;
                e.linkTarget = std::string(value);
            }
        } else if (key == "Mode") {
            if (value.starts_with('l'))  // the tar entry's Unix mode: "lrwxrwxrwx"
                e.link = true;
        } else if (key == "Attributes") {
            // Unix modes follow the Windows letters: "A_ lrwxrwxrwx" is a link.
            for (size_t at = 0; at < value.size();) {
                size_t end = value.find(' ', at);
                if (end == std::string_view::npos)
                    end = value.size();
                const std::string_view token = value.substr(at, end - at);
                if (token.size() == 10 && token.front() == 'l')
                    e.link = true;
                at = end + 1;
            }
        }
    });
    return entries;
}

std::optional<std::filesystem::path> LinkLeaving(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto root = folder.lexically_normal();
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_symlink(ec))
            continue;
        auto target = std::filesystem::read_symlink(it->path(), ec);
        if (ec)
            return it->path();
        if (target.is_relative())
            target = it->path().parent_path() / target;
        const auto rel = target.lexically_normal().lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..")
            return it->path();
    }
    return std::nullopt;
}

}  // namespace daz::online
