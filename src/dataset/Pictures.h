// Finding section thumbnails. A foam variant (code ending "F") shares the picture of its base
// profile, so names are normalised before the look-up.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace daz {

inline constexpr std::string_view kNotFound = "Not Found";

// The picture folders: a root whose subfolders each hold a picture folder at `updatesTail`,
// searched first, then the same below `sharedUpdatesRoot` (when set), then one fixed picture
// folder.
struct PictureFolders {
    std::filesystem::path updatesRoot;
    std::filesystem::path updatesTail;
    std::filesystem::path fixedFolder;
    std::filesystem::path sharedUpdatesRoot;
};

// On Windows the program's fixed installation folders; elsewhere the same layout below the
// program folder ("Database/Updates/*/Pics/Bitmap STD" and "Bin/Pics/Bitmap STD"), with the
// user folder's "Database/Updates" searched first where it is another folder (updates go there).
PictureFolders DefaultPictureFolders(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& userFolder = {});

// The program folder's "Glass" subfolder (test report PDFs).
std::filesystem::path GlassFolder(const std::filesystem::path& programFolder);

// True for a name that can only mean an entry of the folder it is looked up in: not empty, not
// "." or "..", and without "/", "\", ":" (a drive, or a stream on Windows) or a NUL. Names from
// the dataset that fail this never resolve, so they cannot reach a file elsewhere.
bool IsPlainFileName(std::string_view name);

// The first file in `folder` that matches `pattern` ("*" and "?" wildcards; letter case is
// ignored, as it is on the platform the dataset comes from), named as it is on disk; nothing for
// a pattern that is not a plain file name.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder,
                                              std::string_view pattern);
inline bool FileTest(const std::filesystem::path& folder, std::string_view pattern) {
    return FindFile(folder, pattern).has_value();
}

// Drops a final "F" and turns a final "F.BMP" (any case) into ".BMP".
std::string NormalisePictureName(std::string_view name);

// The file named by the trimmed normalised name, as UTF-8 text with its name as on disk, when
// it exists in `folder`; else "Not Found" (also for a name that is not a plain file name).
std::string ThumbnailLookup(const std::filesystem::path& folder, std::string_view name);

// The subfolders of `root` whose names hold no ".", from the last in name order to the first:
// the first root/entry/tail/name that exists; "Not Found" when none does or the name holds "*".
std::string ThumbnailSearch(const std::filesystem::path& root, const std::filesystem::path& tail,
                            std::string_view name);

}  // namespace daz
