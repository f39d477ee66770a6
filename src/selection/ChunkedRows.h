// A vector of per-row values for a list of thousands of which a screenful is ever reached: the
// values live in chunks made the first time one of theirs is reached, so sizing it for a whole
// list neither allocates nor clears memory for rows that are never shown.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace daz {

template <typename T, size_t kChunk = 256>
class ChunkedRows {
  public:
    ChunkedRows() = default;
    ChunkedRows(const ChunkedRows& other) { *this = other; }
    ChunkedRows(ChunkedRows&&) noexcept = default;
    ChunkedRows& operator=(ChunkedRows&&) noexcept = default;
    ChunkedRows& operator=(const ChunkedRows& other) {
        if (this == &other)
            return *this;
        chunks_.clear();
        chunks_.resize(other.chunks_.size());
        for (size_t c = 0; c < chunks_.size(); ++c) {
            if (other.chunks_[c])
                chunks_[c] = std::make_unique<Chunk>(*other.chunks_[c]);
        }
        size_ = other.size_;
        return *this;
    }

    size_t size() const { return size_; }
    void clear() { Assign(0); }
    // `rows` values, each T{} until it is set.
    void Assign(size_t rows) {
        chunks_.clear();
        chunks_.resize(ChunksFor(rows));
        size_ = rows;
    }
    // Keeps the values of the rows kept; rows added are T{}.
    void Resize(size_t rows) {
        if (rows < size_ && rows % kChunk != 0 && chunks_[rows / kChunk]) {
            Chunk& last = *chunks_[rows / kChunk];
            for (size_t i = rows % kChunk; i < kChunk; ++i)
                last[i] = T{};
        }
        chunks_.resize(ChunksFor(rows));
        size_ = rows;
    }
    // Row i (i < size()), its chunk made on first use.
    T& operator[](size_t i) {
        std::unique_ptr<Chunk>& chunk = chunks_[i / kChunk];
        if (!chunk)
            chunk = std::make_unique<Chunk>();
        return (*chunk)[i % kChunk];
    }

  private:
    using Chunk = std::array<T, kChunk>;
    static size_t ChunksFor(size_t rows) { return (rows + kChunk - 1) / kChunk; }
    std::vector<std::unique_ptr<Chunk>> chunks_;
    size_t size_ = 0;
};

}  // namespace daz
