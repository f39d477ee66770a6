// The steps of a safe file write that POSIX and Windows do differently, each with one branch per
// platform: creating a file exclusively, flushing it to disk, giving it another file's
// permissions, telling a read-only file, following links, replacing one file by another, and the
// lock file. The portable write built on them is in AtomicFile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace daz::platform {

// A file this process has just created and holds open for writing; closed, not removed, when it
// goes out of scope. Until then it is one of the files an interrupt removes (see
// RemoveNewFilesOnInterrupt).
class NewFile {
  public:
    // Creates `path`, failing when any entry of that name exists already, a link included, so
    // nothing planted there is ever written through (O_CREAT|O_EXCL|O_NOFOLLOW, CREATE_NEW).
    // With `model` (an existing file) the new file gets its permissions before any byte is
    // written: the POSIX mode, owner and group (as far as the system lets this user), or the
    // Windows attributes and access list. nullopt with the reason in *why; *exists says whether
    // the name was taken.
    static std::optional<NewFile> Create(const std::filesystem::path& path,
                                         const std::filesystem::path* model, bool* exists,
                                         std::string* why);
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    bool Write(std::string_view bytes, std::string* why);
    // Flushes the bytes to the disk itself (fsync, FlushFileBuffers) and closes the file.
    bool SyncAndClose(std::string* why);

  private:
    NewFile(std::intptr_t handle, const std::filesystem::path& path);
    std::intptr_t handle_;  // a descriptor (POSIX) or a HANDLE (Windows); -1 once closed
    int interruptSlot_;     // where an interrupt finds it; -1 when it is not registered
};

// Has an interrupt remove the files NewFile holds (and, on POSIX, the lock files WriteLock holds)
// before the process ends as it would have anyway, so that a long write stopped by the user (a
// catalogue of gigabytes) leaves no temporary file behind. POSIX: SIGINT, SIGTERM and SIGHUP, each
// only where it still has its default action (a signal ignored from the start stays ignored; a
// handler someone else set stays). Windows: a console's Ctrl+C, Ctrl+Break, close, log-off and
// shut-down. Programs call it once at start; a file is still removed by the next write of its
// target when more are open at once than it keeps.
void RemoveNewFilesOnInterrupt();

// True when the user marked `path` read-only: no write permission bit at all (so also for root)
// or no write permission for this user on POSIX, the read-only attribute on Windows. False for a
// missing file.
bool IsReadOnly(const std::filesystem::path& path);

// The platform's folder for each user's application data, named as the toolkit names it:
// $XDG_DATA_HOME, else $HOME/.local/share (Unix), $HOME/Library/Application Support (macOS), the
// roaming application data folder (Windows). "" when the platform gives none.
std::filesystem::path UserAppDataFolder();

// True when this process can make files in `folder`: an existing folder with a write
// permission bit that this user's permissions (or a read-only mount) do not take away on POSIX,
// one in which a probe file can be made on Windows. False for a missing folder or a file.
bool IsWritableFolder(const std::filesystem::path& folder);

// The file a write of `path` must replace: `path` itself, or where its chain of symbolic links
// ends (also when the end does not exist yet), so that a link stays a link and the file it
// shares is the one updated. nullopt with the reason in *why for a loop of links.
std::optional<std::filesystem::path> FinalTarget(const std::filesystem::path& path,
                                                 std::string* why);

// Moves `from` over `to` in one step, so that `to` is the old or the new file and never neither,
// and makes the change durable: rename, then fsync of the folder on POSIX; MoveFileExW with
// write-through on Windows, where a file another program holds open is retried for about a
// second. False with the system's reason in *why. (Not named ReplaceFile: windows.h makes that a
// macro.)
bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string* why);

// The lock a write of a file holds: an exclusive lock on a lock file, released when this goes out
// of scope and by the system when the process ends in any way, so a killed process never leaves a
// lock that blocks. POSIX: flock on the file, which is removed on release (a file left by a killed
// process is simply locked again). Windows: the file opened without sharing and deleted by the
// system when closed.
class WriteLock {
  public:
    // Takes the lock without waiting; nullopt when another holder has it (*busy true) or the
    // file cannot be made (*busy false, the reason in *why).
    static std::optional<WriteLock> Take(const std::filesystem::path& path, bool* busy,
                                         std::string* why);
    WriteLock(WriteLock&& other) noexcept;
    WriteLock& operator=(WriteLock&&) = delete;
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock();

  private:
    WriteLock(std::intptr_t handle, std::filesystem::path path);
    std::intptr_t handle_;  // as in NewFile
    std::filesystem::path path_;
    int interruptSlot_;  // POSIX: an interrupt releases it as the destructor does
};

}  // namespace daz::platform
