#include "online/ActivityLog.h"

#include <fstream>
#include <system_error>

#include "core/Cp1252.h"

namespace daz::online {

std::string LogLine(const LogEvent& e) {
    return FormatDateDmySlash(e.when) + " " + FormatTimeHm(e.when) + "  " + e.user + " " +
           e.computer + "  (" + e.event + ") - " + e.versionLabel + " (" + e.build + ")";
}

bool AppendLogLine(const std::filesystem::path& logFile, std::string_view line) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(logFile, ec))
        return false;
    std::string bytes;
    // A last line someone left without its ending gets one, so the new line stays its own.
    {
        std::ifstream in(logFile, std::ios::binary | std::ios::ate);
        const auto size = static_cast<std::streamoff>(in.tellg());
        if (in && size > 0) {
            in.seekg(size - 1);
            const int last = in.get();
            if (last != '\n' && last != '\r')
                bytes = "\r\n";
        }
    }
    bytes += EncodeCp1252(line);
    bytes += "\r\n";
    // Opened for appending, each write lands at the current end of the file, also when another
    // program appended meanwhile; the line goes out in a single write.
    std::ofstream out(logFile, std::ios::binary | std::ios::app);
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace daz::online
