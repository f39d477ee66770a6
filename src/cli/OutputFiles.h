// Writing the files the drawing commands produce: pictures by extension, written atomically.
#pragma once

#include <QImage>
#include <initializer_list>
#include <string>

#include "cli/Cli.h"

namespace daz::cli {

inline constexpr int kExitNotAvailable = 3;

// --out, required, ending in one of `extensions` (any letter case).
std::string RequiredOut(const Args& args, std::initializer_list<const char*> extensions);
// PNG or BMP by the file's extension; false with a message on ctx.err when it cannot be written.
bool WriteImage(const QImage& image, const std::string& path, CliContext& ctx);
bool WriteBytes(const std::string& bytes, const std::string& path, CliContext& ctx);

}  // namespace daz::cli
