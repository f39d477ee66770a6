// A compact list of text lines: the lines' bytes back to back in one buffer, an end offset per
// non-empty line, and one bit per line saying whether it has any text. An empty line costs two
// bits and a short line its bytes plus four, where a std::string costs 32 bytes each; the dataset
// sections are kept this way so that memory stays near the file's size whatever the file holds.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/Lines.h"

namespace daz {

class LineStore {
  public:
    class const_iterator;
    using value_type = std::string_view;
    using size_type = size_t;

    LineStore() = default;
    LineStore(const LineList& lines);  // NOLINT: implicit, a line list is the same lines
    LineStore(std::initializer_list<std::string_view> lines);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view operator[](size_t i) const;
    std::string_view at(size_t i) const;  // throws std::out_of_range past the end
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const;
    const_iterator end() const;
    size_t NonEmptyCount() const { return ends_.size(); }
    // The non-empty lines back to back: every line's view points into it.
    std::string_view Text() const { return text_; }
    // Calls visit(index, line) for each non-empty line in order, walking the text once rather
    // than finding each line's place in it.
    template <typename Visit>
    void ForEachNonEmpty(Visit&& visit) const {
        const std::string_view text = text_;
        size_t rank = 0;
        size_t begin = 0;
        for (size_t w = 0; w < words_.size(); ++w) {
            for (uint64_t bits = words_[w].filled; bits != 0; bits &= bits - 1) {
                const size_t end = ends_[rank++];
                visit(w * 64 + static_cast<size_t>(std::countr_zero(bits)),
                      text.substr(begin, end - begin));
                begin = end;
            }
        }
    }

    // Room for `lines` lines of which `filled` are not empty, with `bytes` bytes of text in all.
    void Reserve(size_t lines, size_t filled, size_t bytes);
    void push_back(std::string_view line);
    // Appends one line whose text `fill` appends to the string it is given (and nothing else).
    template <typename Fill>
    void AppendWith(Fill&& fill) {
        const size_t before = text_.size();
        fill(text_);
        EndLine(before);
    }
    // The same lines with every byte mapped by `map` (one byte to one, so no line changes
    // length): a transform of the whole text at once rather than line by line.
    template <typename Map>
    LineStore MappedBytes(Map&& map) const {
        LineStore out = *this;
        for (char& c : out.text_)
            c = map(c);
        return out;
    }
    // Replaces line i (i < size()); the lines after it are copied once.
    void Set(size_t i, std::string_view line);
    void clear() { *this = LineStore(); }

    LineList ToList() const;
    // The lines that hold more than blanks, as a save keeps them: a list chosen from (glass rows,
    // spacer bars) has no use for the rest.
    LineStore NonBlank() const;
    LineList NonBlankList() const;

    friend bool operator==(const LineStore& a, const LineStore& b);
    friend bool operator==(const LineStore& a, const LineList& b);

  private:
    // Lines 64 k to 64 k + 63: which have text, and how many lines before them have.
    struct Word {
        uint64_t filled = 0;
        size_t filledBefore = 0;
    };
    void EndLine(size_t textBefore);
    size_t FilledBefore(size_t i) const;
    bool Filled(size_t i) const { return (words_[i >> 6].filled >> (i & 63)) & 1U; }
    std::string_view FilledLine(size_t rank) const;

    std::string text_;            // the non-empty lines back to back
    std::vector<uint32_t> ends_;  // where each non-empty line ends in text_
    std::vector<Word> words_;     // one per 64 lines
    size_t size_ = 0;
};

class LineStore::const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const {
        return store_->Filled(i_) ? store_->FilledLine(rank_) : std::string_view();
    }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() {
        rank_ += store_->Filled(i_) ? 1 : 0;
        ++i_;
        return *this;
    }
    const_iterator operator++(int) {
        auto old = *this;
        ++*this;
        return old;
    }
    const_iterator& operator--() { return *this = const_iterator(store_, i_ - 1); }
    const_iterator operator--(int) {
        auto old = *this;
        --*this;
        return old;
    }
    const_iterator& operator+=(difference_type n) {
        return *this = const_iterator(store_, i_ + static_cast<size_t>(n));
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
        return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
        return a.i_ == b.i_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
        return a.i_ <=> b.i_;
    }

  private:
    friend class LineStore;
    const_iterator(const LineStore* store, size_t i)
        : store_(store), i_(i), rank_(i < store->size_ ? store->FilledBefore(i) : 0) {}

    const LineStore* store_ = nullptr;
    size_t i_ = 0;
    size_t rank_ = 0;  // non-empty lines before i_
};

inline LineStore::const_iterator LineStore::begin() const {
    return const_iterator(this, 0);
}
inline LineStore::const_iterator LineStore::end() const {
    return const_iterator(this, size_);
}

// The lines of `text`, split as SplitLines splits them, straight into a store: no string is made
// per line (a section of tens of thousands of lines typed into its editor).
LineStore SplitLinesToStore(std::string_view text);

}  // namespace daz
