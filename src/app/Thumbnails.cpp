#include "app/Thumbnails.h"

#include "core/Fields.h"
#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {

std::string ThumbnailFileName(std::string_view sectionName) {
    std::string name = StripMarker(sectionName);
    name = name.substr(0, name.find('('));
    return Trim(name) + ".bmp";
}

const std::string& Thumbnails::Known(std::string_view sectionName) const {
    static const std::string none;
    const auto it = found_.find(ThumbnailFileName(sectionName));
    return it == found_.end() ? none : it->second;
}

std::filesystem::path ThumbnailCopyFolder() {
#ifdef _WIN32
    return std::filesystem::path(L"C:\\Temp\\Bitmap STD");
#else
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temp) / "Bitmap STD";
#endif
}

void Thumbnails::SetCopyFolder(std::filesystem::path folder) {
    copyFolder_ = std::move(folder);
    for (const auto& [name, picture] : shown_)
        CopyOut(name, picture);
}

void Thumbnails::CopyOut(const std::string& name, const std::string& picture) const {
    // A name that would leave the folder is not copied.
    if (copyFolder_.empty() || name.find_first_of("/\\:") != std::string::npos ||
        name.rfind("..", 0) == 0)
        return;
    std::error_code ec;
    std::filesystem::create_directories(copyFolder_, ec);
    const std::filesystem::path target = copyFolder_ / Utf8ToPath(name);
    if (!std::filesystem::exists(target, ec))
        std::filesystem::copy_file(Utf8ToPath(picture), target, ec);
}

const std::string& Thumbnails::For(std::string_view sectionName) {
    const std::string file = ThumbnailFileName(sectionName);
    const auto it = found_.find(file);
    if (it != found_.end()) {
        if (!it->second.empty()) {
            const std::string name = Trim(StripMarker(sectionName)) + ".bmp";
            shown_.emplace(name, it->second);
            CopyOut(name, it->second);
        }
        return it->second;
    }
    std::string path = ThumbnailSearch(folders_.updatesRoot, folders_.updatesTail, file);
    if (path == kNotFound && !folders_.sharedUpdatesRoot.empty())
        path = ThumbnailSearch(folders_.sharedUpdatesRoot, folders_.updatesTail, file);
    if (path == kNotFound)
        path = ThumbnailLookup(folders_.fixedFolder, file);
    if (path == kNotFound) {
        path.clear();
        missing_.push_back(file);
    } else {
        const std::string name = Trim(StripMarker(sectionName)) + ".bmp";
        shown_.emplace(name, path);
        CopyOut(name, path);
    }
    return found_.emplace(file, std::move(path)).first->second;
}

}  // namespace daz
