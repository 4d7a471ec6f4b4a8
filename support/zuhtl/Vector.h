#pragma once

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/Allocator.h"

namespace zuhtl {

// The growable array of the status-reporting code. Like BasicString, no operation throws:
// each that may allocate takes the status record last, does nothing when it already holds an
// error, and raises -52000 when memory is short or a count would overflow, leaving the vector
// as it was.
//
// Plain elements are copied bit by bit; other elements (strings) must be movable without
// failure and are moved, never copied, when the block is reallocated.
template <class T, class Alloc = err::Allocator<T>>
class Vector {
 public:
  Vector() noexcept = default;
  ~Vector() {
    destroyRange(data_, data_ + size_);
    Alloc::deallocate(data_);
  }

  // Copies go through copyConstruct, which can report failure.
  Vector(const Vector&) = delete;
  Vector& operator=(const Vector&) = delete;

  Vector(Vector&& other) noexcept : capacity_(other.capacity_), size_(other.size_), data_(other.data_) {
    other.capacity_ = 0;
    other.size_ = 0;
    other.data_ = nullptr;
  }
  Vector& operator=(Vector&& other) noexcept {
    Vector moved(static_cast<Vector&&>(other));
    swap(moved);
    return *this;
  }

  void swap(Vector& other) noexcept {
    std::size_t c = capacity_;
    capacity_ = other.capacity_;
    other.capacity_ = c;
    std::size_t s = size_;
    size_ = other.size_;
    other.size_ = s;
    T* d = data_;
    data_ = other.data_;
    other.data_ = d;
  }

  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }
  T& operator[](std::size_t i) noexcept { return data_[i]; }
  const T& operator[](std::size_t i) const noexcept { return data_[i]; }

  // Inserts the elements of [first, last) before index pos (pos == size appends). A position
  // past the end raises -52005 ("zuapalerr_invalidParameter").
  void insertRange(std::size_t pos, const T* first, const T* last, zuerr::Status* status) noexcept {
    static_assert(std::is_trivially_copyable<T>::value, "insertRange copies plain elements only");
    if (failed(status) || !validPosition(pos, status)) return;
    const std::size_t count = first != nullptr && last > first ? static_cast<std::size_t>(last - first) : 0;
    if (count == 0) return;
    // A range inside this vector stays readable: a new block is filled before the old one
    // is freed, and in place its elements are read where the opening of the gap put them.
    const bool inside = data_ != nullptr && first >= data_ && first < data_ + size_;
    const std::size_t from = inside ? static_cast<std::size_t>(first - data_) : 0;
    if (!makeGap(pos, count, status)) return;
    if (!inside) {
      std::memcpy(static_cast<void*>(data_ + pos), first, count * sizeof(T));
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t source = from + i < pos ? from + i : from + i + count;
        data_[pos + i] = data_[source];
      }
    }
  }

  // Inserts count copies of value before pos.
  void insertFill(std::size_t pos, std::size_t count, const T& value, zuerr::Status* status) noexcept {
    static_assert(std::is_trivially_copyable<T>::value, "insertFill copies plain elements only");
    if (failed(status) || !validPosition(pos, status)) return;
    if (count == 0) return;
    const T copy = value;  // value may be an element that the gap moves
    if (!makeGap(pos, count, status)) return;
    for (std::size_t i = 0; i < count; ++i) data_[pos + i] = copy;
  }

  // A smaller n truncates to n elements; a larger one appends copies of value.
  void resize(std::size_t n, const T& value, zuerr::Status* status) noexcept {
    if (failed(status)) return;
    if (n < size_) {
      destroyRange(data_ + n, data_ + size_);
      size_ = n;
    } else if (n > size_) {
      insertFill(size_, n - size_, value, status);
    }
  }

  // Inserts count default-constructed elements (empty strings) before pos.
  void growBy(std::size_t pos, std::size_t count, zuerr::Status* status) noexcept {
    static_assert(std::is_nothrow_default_constructible<T>::value, "growBy builds elements without failure");
    if (failed(status) || !validPosition(pos, status)) return;
    if (count == 0) return;
    if (!makeGap(pos, count, status)) return;
    for (std::size_t i = 0; i < count; ++i) new (static_cast<void*>(data_ + pos + i)) T();
  }

  // Makes this vector a copy of plain-element other, in a block of other's capacity. On
  // failure this vector is unchanged.
  void copyConstruct(const Vector& other, zuerr::Status* status) noexcept {
    static_assert(std::is_trivially_copyable<T>::value, "copyConstruct copies plain elements only");
    if (failed(status)) return;
    Vector copy;
    if (other.capacity_ != 0) {
      copy.data_ = Alloc::allocate(other.capacity_, status);
      if (copy.data_ == nullptr) return;
      copy.capacity_ = other.capacity_;
      if (other.size_ != 0) std::memcpy(static_cast<void*>(copy.data_), other.data_, other.size_ * sizeof(T));
      copy.size_ = other.size_;
    }
    swap(copy);
  }

 private:
  static bool failed(const zuerr::Status* status) noexcept { return status != nullptr && status->code < 0; }

  bool validPosition(std::size_t pos, zuerr::Status* status) const noexcept {
    if (pos <= size_) return true;
    if (status != nullptr) {
      status->setCodeWithConstant(zuapalerr_invalidParameter,
                                  ZUERR_CONSTANT_SITE_IN("wavex4410", zuapalerr_invalidParameter));
    }
    return false;
  }

  static void destroyRange(T* first, T* last) noexcept {
    if (!std::is_trivially_destructible<T>::value)
      for (; first != last; ++first) first->~T();
  }

  // Moves count live elements from source to raw memory at dest, leaving source raw.
  static void relocate(T* dest, T* source, std::size_t count) noexcept {
    if (count == 0) return;
    if (std::is_trivially_copyable<T>::value) {
      std::memmove(static_cast<void*>(dest), static_cast<const void*>(source), count * sizeof(T));
    } else if (dest < source) {
      for (std::size_t i = 0; i < count; ++i) {
        new (static_cast<void*>(dest + i)) T(static_cast<T&&>(source[i]));
        source[i].~T();
      }
    } else {
      for (std::size_t i = count; i-- > 0;) {
        new (static_cast<void*>(dest + i)) T(static_cast<T&&>(source[i]));
        source[i].~T();
      }
    }
  }

  // Opens a gap of count raw slots at pos: in place when the capacity suffices, otherwise in
  // a block of max(8, capacity * 1.5, size + count) elements. size_ counts the gap on success.
  bool makeGap(std::size_t pos, std::size_t count, zuerr::Status* status) noexcept {
    if (count > Alloc::maxCount() - size_) {
      err::raiseMemoryFull(status);
      return false;
    }
    const std::size_t needed = size_ + count;
    if (needed <= capacity_) {
      relocate(data_ + pos + count, data_ + pos, size_ - pos);
      size_ = needed;
      return true;
    }
    std::size_t newCapacity = 8;
    const std::size_t grown = capacity_ + capacity_ / 2;
    if (grown > newCapacity) newCapacity = grown;
    if (needed > newCapacity) newCapacity = needed;
    if (newCapacity > Alloc::maxCount()) newCapacity = needed;
    T* block = Alloc::allocate(newCapacity, status);
    if (block == nullptr) return false;
    relocate(block, data_, pos);
    relocate(block + pos + count, data_ + pos, size_ - pos);
    Alloc::deallocate(data_);
    data_ = block;
    capacity_ = newCapacity;
    size_ = needed;
    return true;
  }

  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  T* data_ = nullptr;
};

}  // namespace zuhtl
