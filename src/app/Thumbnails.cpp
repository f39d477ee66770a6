#include "app/Thumbnails.h"

#include "core/Fields.h"
#include "core/Text.h"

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

const std::string& Thumbnails::For(std::string_view sectionName) {
    const std::string file = ThumbnailFileName(sectionName);
    const auto it = found_.find(file);
    if (it != found_.end())
        return it->second;
    std::string path = ThumbnailSearch(folders_.updatesRoot, folders_.updatesTail, file);
    if (path == kNotFound)
        path = ThumbnailLookup(folders_.fixedFolder, file);
    if (path == kNotFound) {
        path.clear();
        missing_.push_back(file);
    }
    return found_.emplace(file, std::move(path)).first->second;
}

}  // namespace daz
