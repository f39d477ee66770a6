// A short code over a list of texts: 10 characters of base32 (A-Z, 2-7) of the SHA-256 of the
// texts in a fixed byte layout (each a 32-bit little-endian length and its UTF-8 bytes), so the
// same texts give the same code on every platform.
#pragma once

#include <string>
#include <string_view>

namespace daz {

class FingerprintBuilder {
  public:
    // `format` names the layout of what follows; a change of the fields' meaning takes a new one.
    explicit FingerprintBuilder(std::string_view format);
    FingerprintBuilder& Add(std::string_view text);
    // The code; the builder is spent afterwards.
    std::string Code();

  private:
    std::string bytes_;
};

inline constexpr size_t kFingerprintLength = 10;

// A figure as the fingerprint takes it: the shortest text that reads back to the same double
// ("1.39", "0.1", "69.7"), never through the locale, so it is the same text on every platform.
std::string FingerprintNumber(double value);

// A code as a user may type it (any case, with spaces or dashes) in its written form, or ""
// when it is no code.
std::string NormalizeFingerprint(std::string_view text);

}  // namespace daz
