// Whole-file reads and crash-safe whole-file writes. A write goes to a new temporary file beside
// the target, flushed to the disk, which is then renamed over the target, so the target is either
// the old or the new file. Every write of a file holds the file's lock, so two writes of it (in
// any processes) never interleave.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/FileStamp.h"

namespace daz {

// Why `path` is not a file whose bytes can be read: nothing for a regular file (links followed),
// else "no such file", "is a folder, not a file" or "is not a regular file (a pipe, a device or a
// socket)". Reading a pipe or a device would wait for ever or never end, so only files are read.
std::optional<std::string> WhyNotARegularFile(const std::filesystem::path& path);

// The file's bytes, or nullopt when it does not exist, is not a regular file, cannot be read or
// holds more than `maxBytes` (error text in *error, "<path>: why"). With `stamp`, also what the
// file was when read, for WriteFileIfUnchanged.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::string* error = nullptr, FileStamp* stamp = nullptr,
                                         std::uintmax_t maxBytes = UINTMAX_MAX);

// Writes `bytes` to `path` through a temporary file and a rename. False with *error naming the
// file when any step fails or the write is refused; the target is then untouched and the
// temporary file removed. Refused: a read-only target, and a target another write is writing
// now (its lock is taken; the write does not wait). A symbolic link is written through: the file
// at the end of the links is replaced and the link stays. The replaced file keeps its
// permissions. Temporary files that killed writes of the same target left behind are removed.
// Where the system will not replace a file another program has open (Windows), the rename is
// retried for about a second.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                         std::string* error = nullptr);

// The same, once the file is confirmed, under its lock, to be still as `expected` says (what it
// was when the program read it); refused, writing nothing, when another program has changed,
// removed or created it since. On success *written describes the file as now written.
bool WriteFileIfUnchanged(const std::filesystem::path& path, const std::string& bytes,
                          const FileStamp& expected, FileStamp* written,
                          std::string* error = nullptr);

// WriteFileIfUnchanged that replaces a file kept as `backup`: once the check has passed under the
// lock, the current file (if any) is written to `backup`, so the backup is always the file that
// was replaced; when the write fails or is refused no backup is left. *conflict is true when the
// refusal is because another program is saving the file or has changed it since `expected`.
bool ReplaceFileIfUnchanged(const std::filesystem::path& path, const std::string& bytes,
                            const FileStamp& expected, const std::filesystem::path& backup,
                            bool* conflict, std::string* error = nullptr);

// The lock file that writes of `target` hold: "<name>.lock" beside it (beside the file itself,
// where `target` is reached through links).
std::filesystem::path LockFileFor(const std::filesystem::path& target);

// The temporary file of a write of `target`: beside it, "<name>.tmp-" and `token` in 16 hex
// digits. Writes take random tokens, so no other program can guess the name in advance.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target, std::uint64_t token);

// Where writes take their tokens from; tests put known ones first. Returns the previous source.
using TokenSource = std::uint64_t (*)();
TokenSource SetTemporaryTokenSource(TokenSource source);

}  // namespace daz
