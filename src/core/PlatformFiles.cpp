#include "core/PlatformFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <aclapi.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <chrono>
#include <thread>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace daz::platform {

namespace fs = std::filesystem;

namespace {
constexpr std::intptr_t kNoHandle = -1;

// The files NewFile holds, in slots an interrupt handler can read while other threads go on. A
// slot's file is written only while the slot is Filling, which only a Free slot becomes, and the
// handler claims a Ready slot before it reads it, so it never reads a name half written. A
// claimed slot is never freed: the process is ending.
enum InterruptSlotState : int { kFree, kFilling, kReady, kClaimed };
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

struct InterruptSlot {
    std::atomic<int> state{kFree};
    std::intptr_t handle = kNoHandle;  // Windows marks the file for deletion through its handle
    bool isLock = false;               // removed only while the name still means the file held
    char name[4096] = {};              // POSIX unlinks it by name
};
constexpr int kInterruptSlots = 16;
InterruptSlot interruptSlots[kInterruptSlots];

int RegisterForInterrupt(std::intptr_t handle, [[maybe_unused]] const fs::path& path, bool isLock) {
#if !defined(_WIN32)
    const std::string& name = path.native();
    if (name.size() >= sizeof InterruptSlot::name)
        return -1;
#endif
    for (int i = 0; i < kInterruptSlots; ++i) {
        int expected = kFree;
        if (!interruptSlots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        interruptSlots[i].handle = handle;
        interruptSlots[i].isLock = isLock;
#if !defined(_WIN32)
        std::memcpy(interruptSlots[i].name, name.c_str(), name.size() + 1);
#endif
        interruptSlots[i].state.store(kReady);
        return i;
    }
    return -1;
}

void UnregisterForInterrupt(int slot) {
    int expected = kReady;
    if (slot >= 0)
        interruptSlots[slot].state.compare_exchange_strong(expected, kFree);
}

// Claims every registered file and hands it to `remove`; safe in a signal handler.
template <typename Remove>
void ClaimRegisteredFiles(Remove remove) {
    for (InterruptSlot& slot : interruptSlots) {
        int expected = kReady;
        if (slot.state.compare_exchange_strong(expected, kClaimed))
            remove(slot);
    }
}

}  // namespace

NewFile::NewFile(std::intptr_t handle, const fs::path& path)
    : handle_(handle), interruptSlot_(RegisterForInterrupt(handle, path, false)) {}

NewFile::NewFile(NewFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      interruptSlot_(std::exchange(other.interruptSlot_, -1)) {}

WriteLock::WriteLock(WriteLock&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      path_(std::move(other.path_)),
      interruptSlot_(std::exchange(other.interruptSlot_, -1)) {}

#if defined(_WIN32)

namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::string SystemMessage(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

// The model's own access list, so that a file someone restricted stays restricted. Best effort:
// where the list cannot be read or set, the new file keeps what it inherits from the folder,
// which is what the model has unless someone changed it.
void CopyAccessList(const fs::path& model, HANDLE file) {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(model.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS) {
        return;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    const bool isProtected = GetSecurityDescriptorControl(descriptor, &control, &revision) &&
                             (control & SE_DACL_PROTECTED) != 0;
    SetSecurityInfo(
        file, SE_FILE_OBJECT,
        DACL_SECURITY_INFORMATION | (isProtected ? PROTECTED_DACL_SECURITY_INFORMATION
                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION),
        nullptr, nullptr, list, nullptr);
    LocalFree(descriptor);
}

}  // namespace

std::optional<NewFile> NewFile::Create(const fs::path& path, const fs::path* model, bool* exists,
                                       std::string* why) {
    *exists = false;
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    // DELETE lets an interrupt mark the file for deletion through its handle.
    DWORD access = GENERIC_WRITE | DELETE;
    if (model) {
        const DWORD modelAttributes = GetFileAttributesW(model->c_str());
        if (modelAttributes != INVALID_FILE_ATTRIBUTES && (modelAttributes & kKept) != 0)
            attributes = modelAttributes & kKept;
        access |= WRITE_DAC;
    }
    const HANDLE handle =
        CreateFileW(path.c_str(), access, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        *exists = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
        *why = SystemMessage(code);
        return std::nullopt;
    }
    if (model)
        CopyAccessList(*model, handle);
    return NewFile(reinterpret_cast<std::intptr_t>(handle), path);
}

NewFile::~NewFile() {
    UnregisterForInterrupt(interruptSlot_);
    if (handle_ != kNoHandle)
        CloseHandle(AsHandle(handle_));
}

bool NewFile::Write(std::string_view bytes, std::string* why) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), size_t{1} << 30));
        DWORD written = 0;
        if (!WriteFile(AsHandle(handle_), bytes.data(), chunk, &written, nullptr)) {
            *why = SystemMessage(GetLastError());
            return false;
        }
        if (written == 0) {
            *why = "the system wrote nothing";
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool NewFile::SyncAndClose(std::string* why) {
    // The handle an interrupt would use is about to close; the rename follows at once.
    UnregisterForInterrupt(std::exchange(interruptSlot_, -1));
    const HANDLE handle = AsHandle(std::exchange(handle_, kNoHandle));
    const DWORD flushError = FlushFileBuffers(handle) ? ERROR_SUCCESS : GetLastError();
    const DWORD closeError = CloseHandle(handle) ? ERROR_SUCCESS : GetLastError();
    const DWORD code = flushError != ERROR_SUCCESS ? flushError : closeError;
    if (code != ERROR_SUCCESS)
        *why = SystemMessage(code);
    return code == ERROR_SUCCESS;
}

bool IsWritableFolder(const fs::path& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
    // The folder's access list decides, and it is not worth reading by hand (groups, inherited
    // entries, the elevation of this process): a file made and deleted on closing says it. The
    // read-only attribute of a folder means nothing to Windows, so it is not looked at.
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        const fs::path probe =
            folder / (L".daz-write-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(GetTickCount64() + attempt));
        const HANDLE handle = CreateFileW(
            probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

bool IsReadOnly(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::optional<fs::path> FinalTarget(const fs::path& path, std::string* why) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    // Opening follows the links; the handle then names the file at their end.
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *why = "is a link whose target cannot be opened: " + SystemMessage(GetLastError());
        return std::nullopt;
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= name.size()) {
        name.resize(length);
        length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    const DWORD code = GetLastError();
    CloseHandle(handle);
    if (length == 0 || length >= name.size()) {
        *why = "is a link whose target cannot be named: " + SystemMessage(code);
        return std::nullopt;
    }
    name.resize(length);
    // "\\?\C:\..." reads as "C:\..." in messages; longer paths keep the prefix they need.
    if (name.size() > 6 && name.size() < MAX_PATH && name.compare(0, 4, L"\\\\?\\") == 0 &&
        name[5] == L':')
        name.erase(0, 4);
    return fs::path(name);
}

bool MoveIntoPlace(const fs::path& from, const fs::path& to, std::string* why) {
    // Windows will not replace a file that another program holds open (a viewer, a virus scanner,
    // the search indexer). Such handles are mostly let go within moments, so sharing errors are
    // retried for about a second before the write gives up.
    constexpr int kAttempts = 20;
    constexpr auto kPause = std::chrono::milliseconds(50);
    DWORD code = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        code = GetLastError();
        const bool sharing = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
                             code == ERROR_ACCESS_DENIED;
        if (!sharing || attempt == kAttempts)
            break;
        std::this_thread::sleep_for(kPause);
    }
    *why = SystemMessage(code);
    return false;
}

std::optional<WriteLock> WriteLock::Take(const fs::path& path, bool* busy, std::string* why) {
    *busy = false;
    // No sharing at all: a second open fails while this one lives. A lock file that a holder is
    // just deleting refuses opens for a moment (access denied), so that is tried a few times.
    constexpr int kAttempts = 5;
    DWORD code = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const HANDLE handle = CreateFileW(
            path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
            nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return WriteLock(reinterpret_cast<std::intptr_t>(handle), path);
        code = GetLastError();
        if (code != ERROR_ACCESS_DENIED)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    *busy = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
    *why = SystemMessage(code);
    return std::nullopt;
}

// The system deletes the lock file when its handle closes, however the process ends.
WriteLock::WriteLock(std::intptr_t handle, fs::path path)
    : handle_(handle), path_(std::move(path)), interruptSlot_(-1) {}

WriteLock::~WriteLock() {
    if (handle_ != kNoHandle)
        CloseHandle(AsHandle(handle_));  // the system deletes the file
}

namespace {

BOOL WINAPI RemoveNewFilesOnConsoleEvent(DWORD) {
    ClaimRegisteredFiles([](InterruptSlot& slot) {
        // The file goes when its last handle closes, as the process ends, even while another
        // thread is still writing to it.
        FILE_DISPOSITION_INFO dispose{TRUE};
        SetFileInformationByHandle(AsHandle(slot.handle), FileDispositionInfo, &dispose,
                                   sizeof dispose);
    });
    return FALSE;  // the next handler, in the end the system's, ends the process
}

}  // namespace

void RemoveNewFilesOnInterrupt() {
    SetConsoleCtrlHandler(RemoveNewFilesOnConsoleEvent, TRUE);
}

std::filesystem::path UserAppDataFolder() {
    PWSTR folder = nullptr;
    std::filesystem::path found;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder)) &&
        folder)
        found = std::filesystem::path(folder);
    CoTaskMemFree(folder);
    return found;
}

#else  // POSIX

namespace {

int AsDescriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

std::string ErrnoMessage(int code) {
    return std::generic_category().message(code);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::optional<NewFile> NewFile::Create(const fs::path& path, const fs::path* model, bool* exists,
                                       std::string* why) {
    *exists = false;
    struct stat modelStat {};
    const bool haveModel =
        model && ::stat(model->c_str(), &modelStat) == 0 && S_ISREG(modelStat.st_mode);
    // Created with no more permission than the model has, so that its bytes are never readable
    // by anyone the model would keep out; the exact mode is set below.
    const mode_t mode = haveModel ? (modelStat.st_mode & 0777) : 0666;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        *exists = errno == EEXIST || errno == ELOOP;
        *why = ErrnoMessage(errno);
        return std::nullopt;
    }
    NewFile file(fd, path);
    if (haveModel) {
        // Owner and group first, since changing them clears the set-id bits that the mode then
        // gives back. Only root may give a file away; a plain user can still keep the group when
        // it is one of theirs. Neither is required: the mode below is.
        if (::fchown(fd, modelStat.st_uid, modelStat.st_gid) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), modelStat.st_gid) != 0) {
        }
        if (::fchmod(fd, modelStat.st_mode & 07777) != 0) {
            *why = "cannot give it the permissions of the file it replaces: " + ErrnoMessage(errno);
            ::unlink(path.c_str());
            return std::nullopt;
        }
    }
    return file;
}

NewFile::~NewFile() {
    // Registered until now, past the close: the name stays until the rename that follows it.
    UnregisterForInterrupt(interruptSlot_);
    if (handle_ != kNoHandle)
        ::close(AsDescriptor(handle_));
}

bool NewFile::Write(std::string_view bytes, std::string* why) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(AsDescriptor(handle_), bytes.data(),
                                        std::min<size_t>(bytes.size(), size_t{1} << 30));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            *why = written < 0 ? ErrnoMessage(errno) : std::string("the system wrote nothing");
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool NewFile::SyncAndClose(std::string* why) {
    const int fd = AsDescriptor(std::exchange(handle_, kNoHandle));
#if defined(F_FULLFSYNC)
    // macOS: fsync leaves the bytes in the drive's cache; this reaches the medium.
    int synced = ::fcntl(fd, F_FULLFSYNC) == 0 ? 0 : ::fsync(fd);
#else
    int synced = ::fsync(fd);
#endif
    const int syncError = synced == 0 ? 0 : errno;
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    const int code = syncError != 0 ? syncError : closeError;
    if (code != 0)
        *why = ErrnoMessage(code);
    return code == 0;
}

bool IsWritableFolder(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // No write permission bit at all is read-only for everyone, root included, as for a file.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    // Making an entry needs write and search permission; a read-only mount says EROFS here.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsReadOnly(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM || errno == EROFS);
}

std::optional<fs::path> FinalTarget(const fs::path& path, std::string* why) {
    constexpr int kMostLinks = 40;  // as the system allows when it follows links itself
    fs::path current = path;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            *why = "is a link that cannot be read: " + ec.message();
            return std::nullopt;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    *why = "is a link in a loop of links (or a chain of more than 40)";
    return std::nullopt;
}

bool MoveIntoPlace(const fs::path& from, const fs::path& to, std::string* why) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        *why = ErrnoMessage(errno);
        return false;
    }
    // The new name is on the disk only once the folder is. The file is already in place, so a
    // folder that cannot be synced (some file systems refuse) does not fail the write.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        if (::fsync(fd) != 0) {
        }
        ::close(fd);
    }
    return true;
}

std::optional<WriteLock> WriteLock::Take(const fs::path& path, bool* busy, std::string* why) {
    *busy = false;
    // A holder removes the file while it still holds the lock, so an open that came just before
    // may lock a file that no longer has the name, while a third process creates a new one. Only
    // a lock on the file the name still means counts; otherwise open again.
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            *why = ErrnoMessage(errno);
            return std::nullopt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            // Some network file systems keep no locks at all. The write then goes on without
            // one, as it did before locks existed, rather than never being possible there.
            if (code != ENOLCK && code != EOPNOTSUPP && code != ENOSYS) {
                ::close(fd);
                *busy = code == EWOULDBLOCK;
                *why = ErrnoMessage(code);
                return std::nullopt;
            }
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            SameFile(held, named)) {
            return WriteLock(fd, path);
        }
        ::close(fd);
    }
    *why = "the lock file keeps being replaced";
    return std::nullopt;
}

WriteLock::WriteLock(std::intptr_t handle, fs::path path)
    : handle_(handle),
      path_(std::move(path)),
      interruptSlot_(RegisterForInterrupt(handle, path_, true)) {}

WriteLock::~WriteLock() {
    UnregisterForInterrupt(interruptSlot_);
    if (handle_ == kNoHandle)
        return;
    const int fd = AsDescriptor(handle_);
    // Removed while still locked, and only if the name still means this file.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 && SameFile(held, named))
        ::unlink(path_.c_str());
    ::close(fd);
}

namespace {

void RemoveNewFilesAndEnd(int number) {
    const int savedErrno = errno;
    ClaimRegisteredFiles([](InterruptSlot& slot) {
        struct stat held {};
        struct stat named {};
        // A lock file goes as its holder's release removes it: only if the name still means it.
        if (!slot.isLock || (::fstat(AsDescriptor(slot.handle), &held) == 0 &&
                             ::lstat(slot.name, &named) == 0 && SameFile(held, named)))
            ::unlink(slot.name);
    });
    errno = savedErrno;
    // The action is back to the default (SA_RESETHAND), so this ends the process as the signal
    // would have, with the status that tells a shell which signal it was.
    ::raise(number);
}

}  // namespace

void RemoveNewFilesOnInterrupt() {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0)
            continue;
        struct sigaction action {};
        action.sa_handler = &RemoveNewFilesAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(number, &action, nullptr);
    }
}

std::filesystem::path UserAppDataFolder() {
    // An unset or empty HOME is the root folder, as the toolkit takes it.
    const char* home = std::getenv("HOME");
    const std::filesystem::path homeFolder = home && *home ? home : "/";
#if defined(__APPLE__)
    return homeFolder / "Library" / "Application Support";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return xdg;
    return homeFolder / ".local" / "share";
#endif
}

#endif

}  // namespace daz::platform
