#include "core/Fingerprint.h"

#include <charconv>
#include <cstdint>

#include "core/Sha256.h"

namespace daz {

namespace {

constexpr std::string_view kBase32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

int HexValue(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

}  // namespace

FingerprintBuilder::FingerprintBuilder(std::string_view format) {
    Add(format);
}

FingerprintBuilder& FingerprintBuilder::Add(std::string_view text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        bytes_ += static_cast<char>((n >> shift) & 0xFF);
    bytes_ += text;
    return *this;
}

std::string FingerprintBuilder::Code() {
    const std::string hex = Sha256Hex(bytes_);
    // Five bits per character from the front of the digest: 50 bits, 13 hex digits.
    std::uint64_t bits = 0;
    for (size_t i = 0; i < 13; ++i)
        bits = bits << 4 | static_cast<std::uint64_t>(HexValue(hex[i]));
    bits >>= 2;
    std::string code(kFingerprintLength, ' ');
    for (size_t i = kFingerprintLength; i-- > 0;) {
        code[i] = kBase32[bits & 31];
        bits >>= 5;
    }
    bytes_.clear();
    return code;
}

std::string FingerprintNumber(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string NormalizeFingerprint(std::string_view text) {
    std::string code;
    for (char c : text) {
        if (c == ' ' || c == '-')
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (kBase32.find(c) == std::string_view::npos)
            return {};
        code += c;
    }
    return code.size() == kFingerprintLength ? code : std::string();
}

}  // namespace daz
