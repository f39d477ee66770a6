#include "core/Fields.h"

#include <charconv>
#include <cstdint>

#include "core/Text.h"

namespace daz {

namespace {

constexpr size_t kFieldWindowChars = 1000;

// Byte length of the first `chars` characters of UTF-8 text (continuation bytes do not count),
// so the 1000-character window means characters as the original single-byte files had them.
size_t PrefixBytes(std::string_view s, size_t chars) {
    size_t i = 0;
    size_t seen = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) {
            if (seen == chars)
                break;
            ++seen;
        }
        ++i;
    }
    return i;
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks the fields of a line the way the field reader does, optionally as if a "," were
// appended to the line, without copying it.
class FieldCursor {
  public:
    FieldCursor(std::string_view line, bool appendComma)
        : rest_(line), virtualComma_(appendComma) {}

    // Skips one comma; false when there is none left (the cursor then stays on the last field).
    bool Skip() {
        const size_t comma = rest_.find(',');
        if (comma != std::string_view::npos) {
            rest_ = rest_.substr(comma + 1);
        } else if (virtualComma_) {
            rest_ = rest_.substr(rest_.size());
            virtualComma_ = false;
        } else {
            return false;
        }
        // Keep the next 1000 characters; the appended comma counts as one of them. Fewer bytes
        // than that are fewer characters too: nothing to cut.
        if (rest_.size() < kFieldWindowChars)
            return true;
        const size_t keep = PrefixBytes(rest_, kFieldWindowChars);
        if (keep < rest_.size() || CharCount(rest_) >= kFieldWindowChars)
            virtualComma_ = false;
        rest_ = rest_.substr(0, keep);
        return true;
    }

    std::string_view Current() const { return rest_.substr(0, rest_.find(',')); }

  private:
    static size_t CharCount(std::string_view s) {
        size_t n = 0;
        for (char c : s)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return n;
    }

    std::string_view rest_;
    bool virtualComma_;
};

std::string_view FieldView(std::string_view line, int n, bool appendComma) {
    FieldCursor cursor(line, appendComma);
    for (int i = 0; i < n; ++i) {
        if (!cursor.Skip())
            break;
    }
    return cursor.Current();
}

}  // namespace

std::string FieldAt(std::string_view line, int n) {
    return std::string(FieldView(line, n, false));
}

std::string_view FieldViewAt(std::string_view line, int n) {
    return FieldView(line, n, false);
}

void FieldViewsAt(std::string_view line, std::span<std::string_view> fields) {
    // FieldView skips from the start for each field: the same skips, once.
    FieldCursor cursor(line, false);
    bool more = true;
    for (size_t n = 0; n < fields.size(); ++n) {
        if (n > 0 && more)
            more = cursor.Skip();
        fields[n] = cursor.Current();
    }
}

std::string StrictFieldAt(std::string_view line, int n) {
    return std::string(FieldView(line, n, true));
}

std::string_view StrictFieldViewAt(std::string_view line, int n) {
    return FieldView(line, n, true);
}

int StrictFieldCount(std::string_view line) {
    FieldCursor cursor(line, true);
    int n = 0;
    while (!TrimView(cursor.Current()).empty()) {
        ++n;
        if (!cursor.Skip())
            break;  // cannot happen while the appended comma is ahead
    }
    return n;
}

std::vector<std::string> StrictFieldsUntilEmpty(std::string_view line) {
    std::vector<std::string> fields;
    FieldCursor cursor(line, true);
    for (;;) {
        std::string field = Trim(cursor.Current());
        if (field.empty())
            break;
        fields.push_back(std::move(field));
        if (!cursor.Skip())
            break;
    }
    return fields;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    std::string_view t = TrimView(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : t) {
        if (!IsAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{1} << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> ParseNumber(std::string_view text) {
    const std::string_view t = TrimView(text);
    if (t.empty())
        return std::nullopt;
    const size_t dot = t.find('.');
    if (dot != std::string_view::npos) {
        const std::string_view before = t.substr(0, dot);
        const std::string_view after = t.substr(dot + 1, 7);
        if (before.empty() || after.empty())
            return std::nullopt;
        const auto whole = ParseWholeNumber(before);
        if (!whole || *whole == -999 || !ParseWholeNumber(after))
            return std::nullopt;
    } else {
        const auto whole = ParseWholeNumber(t);
        if (!whole || *whole == -999)
            return std::nullopt;
    }
    // Both parts are plain digits here; from_chars checks that nothing else follows them.
    std::string_view body = t;
    if (body.front() == '+')
        body.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size())
        return std::nullopt;
    return value;
}

bool HasMarker(std::string_view name) {
    if (name.empty())
        return false;
    const auto c = static_cast<unsigned char>(name.front());
    if (c >= 0x80)
        return false;  // a non-ASCII first letter is part of the name
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return !letter && !IsAsciiDigit(static_cast<char>(c));
}

std::string StripMarker(std::string_view name) {
    return std::string(StripMarkerView(name));
}

std::string_view StripMarkerView(std::string_view name) {
    return HasMarker(name) ? name.substr(1) : name;
}

}  // namespace daz
