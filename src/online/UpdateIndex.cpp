#include "online/UpdateIndex.h"

#include <charconv>

#include "core/Lines.h"
#include "core/Text.h"

namespace daz::online {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
        if (up(a[i]) != up(b[i]))
            return false;
    }
    return true;
}

// Field `n` of a TAB-separated line, empty when the line has fewer fields.
std::string_view Field(std::string_view line, int n) {
    for (int i = 0; i < n; ++i) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return {};
        line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

bool IsHexDigest(std::string_view s) {
    if (s.size() != 64)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

}  // namespace

std::string LookupResult::Text() const {
    switch (kind) {
        case Kind::Newer:
            return entry.address;
        case Kind::Current:
            return std::string(kVerifiedCurrent);
        case Kind::NotListed:
            break;
    }
    return std::string(kUnableVerify);
}

std::int64_t ReadVersion(std::string_view field) {
    field = TrimView(field);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size())
        return 0;
    return value;
}

LookupResult LookUp(std::string_view indexText, std::string_view name, std::int64_t localVersion) {
    LookupResult result;
    std::int64_t best = localVersion;
    ForEachLine(indexText, [&](std::string_view line) {
        if (!EqualsIgnoringCase(Field(line, 0), name))
            return;
        if (result.kind == LookupResult::Kind::NotListed)
            result.kind = LookupResult::Kind::Current;
        const std::int64_t version = ReadVersion(Field(line, 1));
        if (version <= best)
            return;
        best = version;
        result.kind = LookupResult::Kind::Newer;
        result.entry.version = version;
        result.entry.address = Trim(Field(line, 2));
        // A fourth field that is not a digest is ignored rather than refusing every download.
        const std::string_view digest = TrimView(Field(line, 3));
        result.entry.sha256 = IsHexDigest(digest) ? LowerAscii(digest) : std::string();
    });
    return result;
}

}  // namespace daz::online
