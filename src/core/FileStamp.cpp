#include "core/FileStamp.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <system_error>

namespace daz {

namespace fs = std::filesystem;

namespace {

constexpr size_t kBlock = size_t{64} * 1024;

std::uint64_t Combine(std::uint64_t state, std::uint64_t value) {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;  // FNV's 64-bit prime
    return (state ^ value) * kPrime;
}

std::uint64_t HashOf(std::string_view block) {
    return static_cast<std::uint64_t>(std::hash<std::string_view>{}(block));
}

}  // namespace

void Digest::Fold(std::string_view block) {
    state_ = Combine(state_, HashOf(block));
}

void Digest::Add(std::string_view bytes) {
    length_ += bytes.size();
    if (!pending_.empty()) {
        const size_t take = std::min(kBlock - pending_.size(), bytes.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() < kBlock)
            return;
        Fold(pending_);
        pending_.clear();
    }
    for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock))
        Fold(bytes.substr(0, kBlock));
    pending_.assign(bytes);
}

std::uint64_t Digest::Value() const {
    return Combine(Combine(state_, HashOf(pending_)), length_);
}

std::uint64_t DigestOf(std::string_view bytes) {
    Digest digest;
    digest.Add(bytes);
    return digest.Value();
}

FileStamp StampOf(const fs::path& path, std::string_view bytes) {
    FileStamp stamp;
    std::error_code ec;
    stamp.exists = fs::exists(path, ec);
    if (stamp.exists) {
        stamp.size = fs::file_size(path, ec);
        stamp.modified = fs::last_write_time(path, ec);
    }
    stamp.digest = DigestOf(bytes);
    return stamp;
}

bool StillAsStamped(const fs::path& path, const FileStamp& stamp, std::string* why) {
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (!exists || !stamp.exists) {
        if (exists == stamp.exists)
            return true;
        *why = exists ? "created" : "removed";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    const auto modified = fs::last_write_time(path, ec);
    if (ec || size != stamp.size || modified != stamp.modified) {
        *why = "changed";
        return false;
    }
    // The same size and time can still hide an edit: a time kept in whole seconds, or a program
    // that sets the time back.
    std::ifstream in(path, std::ios::binary);
    Digest digest;
    std::string block(kBlock, '\0');
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        digest.Add(std::string_view(block.data(), static_cast<size_t>(in.gcount())));
    if (in.bad() || digest.Value() != stamp.digest) {
        *why = "changed";
        return false;
    }
    return true;
}

}  // namespace daz
