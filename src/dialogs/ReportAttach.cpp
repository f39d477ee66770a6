/*
 * Copies a chosen PDF into the glass folder under the first free stem of the given day, creating
 * the folder first. A failure returns an empty stem with a reason instead of a partial copy. The
 * copy is read into memory whole and then written atomically.
 */
#include "dialogs/ReportAttach.h"

#include <system_error>

#include "core/AtomicFile.h"
#include "core/Utf8Path.h"
#include "dialogs/ReportReference.h"

namespace daz {

namespace fs = std::filesystem;

namespace {

AttachedReport Failed(std::string why) {
    return AttachedReport{{}, std::move(why)};
}

}  // namespace

AttachedReport AttachReport(const fs::path& pdf, const fs::path& glassFolder,
                            const DateTime& today) {
    std::error_code ec;
    // The error from create_directories only enriches the message. The folder is usable whenever
    // is_directory holds afterwards, for example when it already existed.
    fs::create_directories(glassFolder, ec);
    if (!fs::is_directory(glassFolder)) {
        return Failed(PathToUtf8(glassFolder) + ": cannot create the folder" +
                      (ec ? ": " + ec.message() : std::string()));
    }

    std::string stem;
    // Numbers 1 up to kLastReportNumber are tried in order, and the loop stops at the first name
    // whose status is not_found. symlink_status makes a dangling link count as taken.
    for (int number = 1; number <= kLastReportNumber && stem.empty(); ++number) {
        std::string candidate = ReportStemFor(today, number);
        // A name whose state cannot be read counts as taken, so nothing is ever overwritten.
        const fs::file_status status = fs::symlink_status(*ReportFile(glassFolder, candidate), ec);
        if (status.type() == fs::file_type::not_found)
            stem = std::move(candidate);
    }
    if (stem.empty()) {
        return Failed("no free report name is left for today in " + PathToUtf8(glassFolder) + " (" +
                      std::to_string(kLastReportNumber) + " reports a day at most)");
    }

    std::string error;
    // The whole PDF is held in memory until the write finishes.
    const auto bytes = ReadFileBytes(pdf, &error);
    if (!bytes)
        return Failed(error);
    if (!WriteFileAtomically(*ReportFile(glassFolder, stem), *bytes, &error))
        return Failed(error);
    return AttachedReport{stem, {}};
}

}  // namespace daz
