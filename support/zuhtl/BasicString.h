#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "support/zuerr/Status.h"
#include "support/zuhtl/Allocator.h"

namespace zuhtl {

// Character operations of the strings; moves are overlap-safe.
template <class T>
struct CharTraits {
  static std::size_t length(const T* text) noexcept {
    std::size_t n = 0;
    while (text[n] != T()) ++n;
    return n;
  }
  static void move(T* dest, const T* source, std::size_t count) noexcept {
    if (count != 0) std::memmove(dest, source, count * sizeof(T));
  }
  static void fill(T* dest, std::size_t count, T value) noexcept {
    for (std::size_t i = 0; i < count; ++i) dest[i] = value;
  }
};

template <>
struct CharTraits<char> {
  static std::size_t length(const char* text) noexcept { return std::strlen(text); }
  static void move(char* dest, const char* source, std::size_t count) noexcept {
    if (count != 0) std::memmove(dest, source, count);
  }
  static void fill(char* dest, std::size_t count, char value) noexcept {
    if (count != 0) std::memset(dest, value, count);
  }
};

// The growable string of the status-reporting code. No operation throws: every operation
// that may allocate takes the status record last, does nothing when the record already
// holds an error, and raises -52000 ("zuapalerr_memoryFull") when memory is short or a size
// would overflow, leaving the string as it was. A null status only loses that report.
//
// A string that never allocated has no block and reads as "". Once a block exists the text
// in it is always terminated.
template <class T, class Traits = CharTraits<T>, class Alloc = err::Allocator<T>>
class BasicString {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // Smallest capacity a block is made with.
  static constexpr std::size_t kMinCapacity = 127;

  BasicString() noexcept = default;

  // A copy of the terminated text, in a block of capacity at least 127. When the status holds
  // an error, or the block cannot be had, the string stays empty without block.
  BasicString(const T* text, zuerr::Status* status) noexcept {
    assignConstructed(text, text != nullptr ? Traits::length(text) : 0, status);
  }

  // A copy of count characters that need not be terminated; otherwise as above.
  BasicString(const T* text, std::size_t count, zuerr::Status* status) noexcept {
    assignConstructed(text, text != nullptr ? count : 0, status);
  }

  ~BasicString() { Alloc::deallocate(data_); }

  // Copies go through copyConstruct, which can report failure.
  BasicString(const BasicString&) = delete;
  BasicString& operator=(const BasicString&) = delete;

  BasicString(BasicString&& other) noexcept
      : data_(other.data_), capacity_(other.capacity_), length_(other.length_) {
    other.data_ = nullptr;
    other.capacity_ = 0;
    other.length_ = 0;
  }
  BasicString& operator=(BasicString&& other) noexcept {
    BasicString moved(static_cast<BasicString&&>(other));
    swap(moved);
    return *this;
  }

  void swap(BasicString& other) noexcept {
    T* d = data_;
    data_ = other.data_;
    other.data_ = d;
    std::size_t c = capacity_;
    capacity_ = other.capacity_;
    other.capacity_ = c;
    std::size_t l = length_;
    length_ = other.length_;
    other.length_ = l;
  }

  // The terminated text; "" when there is no block.
  const T* c_str() const noexcept { return data_ != nullptr ? data_ : emptyText(); }
  // The block itself; null until the first allocation.
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  std::size_t length() const noexcept { return length_; }
  std::size_t size() const noexcept { return length_; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return length_ == 0; }
  const T* begin() const noexcept { return c_str(); }
  const T* end() const noexcept { return c_str() + length_; }
  T& operator[](std::size_t i) noexcept { return data_[i]; }
  const T& operator[](std::size_t i) const noexcept { return c_str()[i]; }

  // Makes the capacity at least n. Nothing changes when a block exists and holds n; otherwise
  // the new capacity is the largest of n, 127 and, from a capacity of 2 up, one and a half
  // times the old one, and the text moves into the new block.
  void reserve(std::size_t n, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    if (capacity_ != 0 && capacity_ >= n) return;
    std::size_t newCapacity = n > kMinCapacity ? n : kMinCapacity;
    if (capacity_ >= 2) {
      const std::size_t grown = capacity_ + capacity_ / 2;
      if (grown < capacity_) {  // would overflow
        err::raiseMemoryFull(status);
        return;
      }
      if (grown > newCapacity) newCapacity = grown;
    }
    if (newCapacity >= Alloc::maxCount()) {
      err::raiseMemoryFull(status);
      return;
    }
    T* block = Alloc::allocate(newCapacity + 1, status);
    if (block == nullptr) return;
    Traits::move(block, data_, length_);
    block[length_] = T();
    Alloc::deallocate(data_);
    data_ = block;
    capacity_ = newCapacity;
  }

  // Removes min(count, length - pos) characters at pos; a position at or past the end
  // changes nothing.
  void erase(std::size_t pos, std::size_t count = npos) noexcept {
    if (data_ == nullptr || pos >= length_) return;
    if (count > length_ - pos) count = length_ - pos;
    if (count == 0) return;
    Traits::move(data_ + pos, data_ + pos + count, length_ - pos - count);
    length_ -= count;
    data_[length_] = T();
  }

  // Empties the string, keeping its block.
  void clear() noexcept { erase(0); }

  // Replaces the content by the terminated text (null reads as ""). An empty text only
  // empties the string. The text may lie inside this string.
  void assign(const T* text, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    assignChecked(text, text != nullptr ? Traits::length(text) : 0, status);
  }

  // As assign, for count characters that need not be terminated. A new block has capacity
  // max(count, 127); the old text is not carried over.
  void assignBuffer(const T* text, std::size_t count, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    assignChecked(text, text != nullptr ? count : 0, status);
  }

  // As assign, for the range [first, last).
  void assignRange(const T* first, const T* last, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    assignChecked(first, rangeLength(first, last), status);
  }

  // Appends [first, last), which may lie inside this string.
  void append(const T* first, const T* last, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    const std::size_t count = rangeLength(first, last);
    if (count == 0) return;
    std::size_t newLength = 0;
    if (!grownLength(count, newLength, status)) return;
    if (newLength > capacity_) {
      // The range may be our own text, which reserve is about to move.
      const bool inside = data_ != nullptr && first >= data_ && first <= data_ + length_;
      const std::size_t offset = inside ? static_cast<std::size_t>(first - data_) : 0;
      reserve(newLength, status);
      if (newLength > capacity_) return;
      if (inside) first = data_ + offset;
    }
    Traits::move(data_ + length_, first, count);
    length_ = newLength;
    data_[length_] = T();
  }

  // Appends count copies of value.
  void appendFill(std::size_t count, T value, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    if (count == 0) return;
    std::size_t newLength = 0;
    if (!grownLength(count, newLength, status)) return;
    if (newLength > capacity_) {
      reserve(newLength, status);
      if (newLength > capacity_) return;
    }
    Traits::fill(data_ + length_, count, value);
    length_ = newLength;
    data_[length_] = T();
  }

  // A shorter n truncates, a longer one fills the new positions with value.
  void resize(std::size_t n, T value, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    if (n < length_) {
      erase(n);
    } else if (n > length_) {
      appendFill(n - length_, value, status);
    }
  }

  // Makes this string a copy of other in a block of capacity at least 127, also for an empty
  // source. On failure this string is unchanged.
  void copyConstruct(const BasicString& other, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    BasicString copy;
    copy.reserve(other.length_, status);
    if (copy.data_ == nullptr) return;
    Traits::move(copy.data_, other.c_str(), other.length_);
    copy.length_ = other.length_;
    copy.data_[copy.length_] = T();
    swap(copy);
  }

 private:
  static bool failed(const zuerr::Status* status) noexcept { return status != nullptr && status->code < 0; }

  static const T* emptyText() noexcept {
    static const T empty[1] = {T()};
    return empty;
  }

  static std::size_t rangeLength(const T* first, const T* last) noexcept {
    return first != nullptr && last > first ? static_cast<std::size_t>(last - first) : 0;
  }

  // newLength = length + count, unless that overflows or exceeds what a block can hold.
  bool grownLength(std::size_t count, std::size_t& newLength, zuerr::Status* status) const noexcept {
    if (count > std::numeric_limits<std::size_t>::max() - length_ || length_ + count >= Alloc::maxCount()) {
      err::raiseMemoryFull(status);
      return false;
    }
    newLength = length_ + count;
    return true;
  }

  // False after raising -52000 when count characters and the terminator exceed what a block
  // can hold: the copies below then never see a length that no block could have.
  static bool fitsInABlock(std::size_t count, zuerr::Status* status) noexcept {
    if (count < Alloc::maxCount()) return true;
    err::raiseMemoryFull(status);
    return false;
  }

  void assignConstructed(const T* text, std::size_t count, zuerr::Status* status) noexcept {
    if (failed(status) || !fitsInABlock(count, status)) return;
    reserve(count, status);
    if (data_ == nullptr) return;
    Traits::move(data_, text, count);
    length_ = count;
    data_[length_] = T();
  }

  void assignChecked(const T* text, std::size_t count, zuerr::Status* status) noexcept {
    if (count == 0) {
      length_ = 0;
      if (data_ != nullptr) data_[0] = T();
      return;
    }
    if (!fitsInABlock(count, status)) return;
    if (data_ != nullptr && count <= capacity_) {
      Traits::move(data_, text, count);
      length_ = count;
      data_[length_] = T();
      return;
    }
    BasicString fresh;
    fresh.assignConstructed(text, count, status);
    if (fresh.data_ == nullptr) return;
    swap(fresh);
  }

  T* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t length_ = 0;
};

using String = BasicString<char>;

// Three-way comparison of a string with a C string after the C library's tolower on each
// byte: -1, 0 or 1. The common part decides first, then the shorter text is less; an empty
// C string equals only an empty string. A null C string reads as "".
int compareCaseless(const BasicString<char>& string, const char* text) noexcept;

}  // namespace zuhtl
