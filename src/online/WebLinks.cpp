#include "online/WebLinks.h"

#include "core/Lines.h"
#include "core/Text.h"
#include "online/UsageReport.h"

namespace daz::online {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return ToUpperAscii(TrimView(a)) == ToUpperAscii(TrimView(b));
}

}  // namespace

std::string IndexAddress(std::string_view setting, std::string_view environment) {
    if (!TrimView(setting).empty())
        return Trim(setting);
    if (!TrimView(environment).empty())
        return Trim(environment);
    return std::string(kMakerSite) + "/TarvoIndex";
}

std::string IniValue(std::string_view iniText, std::string_view section, std::string_view key) {
    bool inSection = false;
    std::string value;
    bool found = false;
    ForEachLine(iniText, [&](std::string_view line) {
        line = TrimView(line);
        if (found)
            return;
        if (line.starts_with('[')) {
            const size_t close = line.find(']');
            inSection =
                close != std::string_view::npos && SameName(line.substr(1, close - 1), section);
            return;
        }
        const size_t eq = line.find('=');
        if (inSection && eq != std::string_view::npos && SameName(line.substr(0, eq), key)) {
            value = Trim(line.substr(eq + 1));
            found = true;
        }
    });
    return value;
}

std::string SupportLinkAddress(SupportLink link, std::string_view systemIniText) {
    const char* key = "DocLib";
    std::string fallback = std::string(kMakerSite) + "/documentlibrary/";
    if (link == SupportLink::DocumentBrowser) {
        key = "DocBrowser";
        fallback = std::string(kMakerSite) + "/docs/";
    } else if (link == SupportLink::RemoteAssist) {
        key = "RemoteAssist";
        fallback = std::string(kMakerSite) + "/v6support";
    }
    std::string value = IniValue(systemIniText, "VERSION", key);
    return value.empty() ? fallback : value;
}

std::string WebLinkAddress(std::string_view caption) {
    const size_t dots = caption.find("...");
    if (dots != std::string_view::npos)
        return std::string(kSearchSite) + "search?q=" + PercentEncode(caption.substr(0, dots + 1)) +
               "&btnI";
    // The menu's captions are bare host names; the shell needs a scheme.
    return "http://" + Trim(caption);
}

std::string BuildingRegulationsAddress() {
    return std::string(kMakerSite) + "/content/2/92/acces-building-regulations.html";
}

std::string ProductPageAddress() {
    return std::string(kMakerSite) + "/DAZ";
}

}  // namespace daz::online
