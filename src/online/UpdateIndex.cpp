#include "online/UpdateIndex.h"

#include <algorithm>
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

namespace {

// One entry of `name` seen, top to bottom: the result takes it when it is above the best so far.
void Consider(LookupResult& result, std::int64_t& best, std::int64_t version,
              std::string_view address, std::string_view digest) {
    if (result.kind == LookupResult::Kind::NotListed)
        result.kind = LookupResult::Kind::Current;
    if (version <= best)
        return;
    best = version;
    result.kind = LookupResult::Kind::Newer;
    result.entry.version = version;
    result.entry.address = Trim(address);
    // A fourth field that is not a digest is ignored rather than refusing every download.
    digest = TrimView(digest);
    result.entry.sha256 = IsHexDigest(digest) ? LowerAscii(digest) : std::string();
}

}  // namespace

LookupResult LookUp(std::string_view indexText, std::string_view name, std::int64_t localVersion) {
    LookupResult result;
    std::int64_t best = localVersion;
    ForEachLine(indexText, [&](std::string_view line) {
        if (EqualsIgnoringCase(Field(line, 0), name))
            Consider(result, best, ReadVersion(Field(line, 1)), Field(line, 2), Field(line, 3));
    });
    return result;
}

ParsedIndex::ParsedIndex(std::string text) : text_(std::move(text)), upper_(ToUpperAscii(text_)) {
    const size_t lineCount = static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
    lines_.reserve(lineCount);
    byName_.reserve(lineCount);
    ForEachLine(text_, [&](std::string_view line) {
        std::string_view fields[4];  // the first four, split in one pass; missing ones empty
        for (int i = 0; i < 4; ++i) {
            const size_t tab = line.find('\t');
            fields[i] = line.substr(0, tab);
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        const std::string_view name = fields[0];
        const auto index = static_cast<std::uint32_t>(lines_.size());
        lines_.push_back({ReadVersion(fields[1]), fields[2], fields[3], kNone});
        const std::string_view key(upper_.data() + (name.data() - text_.data()), name.size());
        Chain& chain = byName_[key];
        if (chain.last == kNone)
            chain.first = index;
        else
            lines_[chain.last].next = index;
        chain.last = index;
    });
}

LookupResult ParsedIndex::Find(std::string_view name, std::int64_t localVersion) const {
    LookupResult result;
    const auto it = byName_.find(ToUpperAscii(name));
    if (it == byName_.end())
        return result;
    std::int64_t best = localVersion;
    for (std::uint32_t i = it->second.first; i != kNone; i = lines_[i].next)
        Consider(result, best, lines_[i].version, lines_[i].address, lines_[i].digest);
    return result;
}

}  // namespace daz::online
