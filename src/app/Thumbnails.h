// The thumbnail pictures of the section lists: found once per name in the picture folders and
// remembered, and the names with no picture listed once for the developers' "Missing BMP" tab.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/Lines.h"
#include "dataset/Pictures.h"

namespace daz {

class Thumbnails {
  public:
    explicit Thumbnails(PictureFolders folders) : folders_(std::move(folders)) {}

    // The picture file of a section name (UTF-8 path), "" when there is none: the name without
    // its marker, cut before any "(", trimmed, + ".bmp"; the updates folders first, then the
    // fixed folder.
    const std::string& For(std::string_view sectionName);

    // The picture already found for a section name ("" when none was or it was not asked for):
    // what the view shows, without touching the disk while it paints.
    const std::string& Known(std::string_view sectionName) const;

    // `MemoBMPMissing`: every file name not found, once each, in the order first asked for.
    const LineList& Missing() const { return missing_; }

    // The developers' "Save to ...\Bitmap STD" box: while a folder is set, every picture found
    // (those found already, at once) is copied there under the section's name + ".bmp", unless
    // a file of that name is there. An empty path switches it off.
    void SetCopyFolder(std::filesystem::path folder);
    const std::filesystem::path& CopyFolder() const { return copyFolder_; }

  private:
    void CopyOut(const std::string& name, const std::string& picture) const;

    PictureFolders folders_;
    std::filesystem::path copyFolder_;
    std::map<std::string, std::string, std::less<>> shown_;  // section name + ".bmp" -> picture
    std::map<std::string, std::string, std::less<>> found_;
    LineList missing_;
};

// The thumbnail file name of a section: "AB12 (white)" -> "AB12.bmp".
std::string ThumbnailFileName(std::string_view sectionName);

// Where the developers' box copies the pictures: C:\Temp\Bitmap STD on Windows, the system's
// temporary folder's "Bitmap STD" elsewhere.
std::filesystem::path ThumbnailCopyFolder();

}  // namespace daz
