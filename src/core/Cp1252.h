// Windows-1252 <-> UTF-8. The dataset and user files are Windows ANSI text; the program works
// in UTF-8 and converts at the file edge so that an unchanged file saves byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace daz {

// Every byte maps to a character; the five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, so decoding never fails and
// encoding gives the same bytes back.
std::string DecodeCp1252(std::string_view bytes);
void AppendDecodedCp1252(std::string& out, std::string_view bytes);
// The length of DecodeCp1252(bytes), without decoding.
size_t DecodedCp1252Size(std::string_view bytes);

// Characters with no Windows-1252 byte become "?"; malformed UTF-8 bytes become "?" too.
std::string EncodeCp1252(std::string_view utf8);
void AppendCp1252(std::string& out, std::string_view utf8);

// Whether every byte is below 0x80: such text is the same in UTF-8 and Windows-1252.
bool IsAscii(std::string_view bytes);

}  // namespace daz
