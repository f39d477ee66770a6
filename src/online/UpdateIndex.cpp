/*
 * Reads the TAB-separated update index and finds, for an item name, the newest entry above a local
 * version. LookUp scans the whole text on each call. ParsedIndex splits the text once and chains
 * each name's lines in index order under an upper-case key. Both feed every matching line, top to
 * bottom, to Consider, which keeps a running best version and either takes the entry or refuses it
 * for a malformed digest.
 */
#include "online/UpdateIndex.h"

#include <algorithm>
#include <charconv>

#include "core/Lines.h"
#include "core/Text.h"

namespace daz::online {

namespace {

// Only a-z are folded, so other bytes, including UTF-8 bytes, must match exactly.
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
    // For example, field 2 of "DAZ.7Z\t5\thttp..." is the address; with n = 0 the text up to the
    // first TAB is returned.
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

// Only Newer returns an address; every other kind returns an "Info: ..." status.
std::string LookupResult::Text() const {
    switch (kind) {
        case Kind::Newer:
            return entry.address;
        case Kind::Current:
            return std::string(kVerifiedCurrent);
        case Kind::Refused:
            return refusal;
        case Kind::NotListed:
            break;
    }
    return std::string(kUnableVerify);
}

std::int64_t ReadVersion(std::string_view field) {
    field = TrimView(field);
    // The '+' is stripped because from_chars does not accept one. For example "+42" gives 42, "-3"
    // gives -3, "12x" gives 0, and a value that overflows 64 bits gives 0.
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
// A digest field that is present but malformed refuses the entry: taking it unchecked would turn
// the check off for exactly the entries whose index was damaged or tampered with.
void Consider(LookupResult& result, std::int64_t& best, std::int64_t version,
              std::string_view address, std::string_view digest, size_t lineNumber) {
    // The first matching line makes the name listed (Current), even when it is not newer than the
    // local version.
    if (result.kind == LookupResult::Kind::NotListed)
        result.kind = LookupResult::Kind::Current;
    // A tie does not replace the best, so of several lines with the same version the first one
    // wins.
    if (version <= best)
        return;
    best = version;
    result.entry.version = version;
    result.entry.address = Trim(address);
    digest = TrimView(digest);
    // A refused entry still raises `best`. For example, with local version 5, a line at version 7
    // with a bad digest followed by a good line at version 6 stays Refused, because 6 is not above
    // 7; a later good line at version 8 would replace it.
    if (!digest.empty() && !IsHexDigest(digest)) {
        result.kind = LookupResult::Kind::Refused;
        result.entry.sha256.clear();
        result.refusal = "Info: Update index line " + std::to_string(lineNumber) +
                         ": the SHA-256 field is not 64 hex digits (" +
                         std::to_string(digest.size()) + " characters), so its entry is refused";
        return;
    }
    result.kind = LookupResult::Kind::Newer;
    result.refusal.clear();
    // The digest is stored in lower case so that it matches the lower-case hex the download
    // compares it against.
    result.entry.sha256 = LowerAscii(digest);
}

}  // namespace

LookupResult LookUp(std::string_view indexText, std::string_view name, std::int64_t localVersion) {
    LookupResult result;
    std::int64_t best = localVersion;
    size_t number = 0;
    ForEachLine(indexText, [&](std::string_view line) {
        // Lines are numbered from 1 in the order ForEachLine yields them, and that number is
        // quoted in a refusal.
        ++number;
        if (EqualsIgnoringCase(Field(line, 0), name))
            Consider(result, best, ReadVersion(Field(line, 1)), Field(line, 2), Field(line, 3),
                     number);
    });
    return result;
}

// The keys are cut out of upper_ at the same offsets the names have in text_, which relies on the
// upper-case copy keeping each byte at its position.
ParsedIndex::ParsedIndex(std::string text) : text_(std::move(text)), upper_(ToUpperAscii(text_)) {
    // One more than the number of newlines is an upper bound on the line count, so neither
    // container grows while it is being filled.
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
        // Each Line's views point into text_, and its number is its position from 1, matching
        // LookUp's numbering.
        lines_.push_back({ReadVersion(fields[1]), fields[2], fields[3], index + 1, kNone});
        // The key views upper_, so lookups ignore ASCII case, and the map stays valid only as long
        // as this object keeps its strings.
        const std::string_view key(upper_.data() + (name.data() - text_.data()), name.size());
        // Appending at chain.last keeps each name's lines in index order, so Find sees them top to
        // bottom just as LookUp does.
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
    // The name is upper-cased the same way as the keys. A name that is absent gives a NotListed
    // result.
    const auto it = byName_.find(ToUpperAscii(name));
    if (it == byName_.end())
        return result;
    std::int64_t best = localVersion;
    for (std::uint32_t i = it->second.first; i != kNone; i = lines_[i].next)
        Consider(result, best, lines_[i].version, lines_[i].address, lines_[i].digest,
                 lines_[i].number);
    return result;
}

}  // namespace daz::online
