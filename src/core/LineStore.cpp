#include "core/LineStore.h"

#include <bit>
#include <limits>
#include <new>
#include <stdexcept>

#include "core/Text.h"

namespace daz {

LineStore::LineStore(const LineList& lines) {
    size_t filled = 0;
    size_t bytes = 0;
    for (const auto& line : lines) {
        filled += line.empty() ? 0 : 1;
        bytes += line.size();
    }
    Reserve(lines.size(), filled, bytes);
    for (const auto& line : lines)
        push_back(line);
}

LineStore::LineStore(std::initializer_list<std::string_view> lines) {
    for (const auto line : lines)
        push_back(line);
}

size_t LineStore::FilledBefore(size_t i) const {
    const Word& w = words_[i >> 6];
    const uint64_t below = (uint64_t{1} << (i & 63)) - 1;
    return w.filledBefore + static_cast<size_t>(std::popcount(w.filled & below));
}

std::string_view LineStore::FilledLine(size_t rank) const {
    const size_t begin = rank == 0 ? 0 : ends_[rank - 1];
    return std::string_view(text_).substr(begin, ends_[rank] - begin);
}

std::string_view LineStore::operator[](size_t i) const {
    return Filled(i) ? FilledLine(FilledBefore(i)) : std::string_view();
}

std::string_view LineStore::at(size_t i) const {
    if (i >= size_)
        throw std::out_of_range("LineStore::at");
    return (*this)[i];
}

void LineStore::Reserve(size_t lines, size_t filled, size_t bytes) {
    words_.reserve((lines + 63) / 64);
    ends_.reserve(filled);
    text_.reserve(bytes);
}

void LineStore::push_back(std::string_view line) {
    AppendWith([&](std::string& text) { text.append(line); });
}

void LineStore::EndLine(size_t textBefore) {
    // Offsets are 32-bit to keep short lines small: a list holds at most 4 GiB of text, and more
    // is as good as no memory at all.
    if (text_.size() > std::numeric_limits<uint32_t>::max()) {
        text_.resize(textBefore);
        throw std::bad_alloc();
    }
    if (size_ % 64 == 0)
        words_.push_back({0, ends_.size()});
    if (text_.size() != textBefore) {
        ends_.push_back(static_cast<uint32_t>(text_.size()));
        words_.back().filled |= uint64_t{1} << (size_ & 63);
    }
    ++size_;
}

void LineStore::Set(size_t i, std::string_view line) {
    LineStore rebuilt;
    rebuilt.Reserve(size_, ends_.size() + 1, text_.size() + line.size());
    auto it = begin();
    for (size_t k = 0; k < size_; ++k, ++it)
        rebuilt.push_back(k == i ? line : *it);
    *this = std::move(rebuilt);
}

LineList LineStore::ToList() const {
    return LineList(begin(), end());
}

LineStore LineStore::NonBlank() const {
    size_t count = 0;
    size_t bytes = 0;
    for (size_t rank = 0; rank < ends_.size(); ++rank) {
        const std::string_view line = FilledLine(rank);
        if (!TrimView(line).empty()) {
            ++count;
            bytes += line.size();
        }
    }
    if (count == size_)
        return *this;  // no line is empty or blank: the same lines, copied whole
    LineStore kept;
    kept.Reserve(count, count, bytes);
    for (size_t rank = 0; rank < ends_.size(); ++rank) {
        const std::string_view line = FilledLine(rank);
        if (!TrimView(line).empty())
            kept.push_back(line);
    }
    return kept;
}

LineList LineStore::NonBlankList() const {
    return NonBlank().ToList();
}

bool operator==(const LineStore& a, const LineStore& b) {
    return a.size_ == b.size_ && a.words_.size() == b.words_.size() && a.ends_ == b.ends_ &&
           a.text_ == b.text_ && [&] {
               for (size_t k = 0; k < a.words_.size(); ++k) {
                   if (a.words_[k].filled != b.words_[k].filled)
                       return false;
               }
               return true;
           }();
}

bool operator==(const LineStore& a, const LineList& b) {
    if (a.size() != b.size())
        return false;
    auto it = a.begin();
    for (const auto& line : b) {
        if (*it++ != line)
            return false;
    }
    return true;
}

LineStore SplitLinesToStore(std::string_view text) {
    LineStore lines;
    lines.Reserve(0, 0, text.size());
    ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

}  // namespace daz
