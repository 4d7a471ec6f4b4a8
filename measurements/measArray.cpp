/*
 * Manages a growable buffer of doubles and its x axis; reserve reuses the buffer while it is
 * neither too small nor far too large, and release is the one place that frees it.
 */
#include "measurements/measArray.h"

#include <algorithm>
#include <new>

measArray::~measArray() { release(); }

measStatus measArray::reserve(uint32_t n) noexcept {
  if (data != nullptr) {
    // Example: for n = 20000 the limit is 200000, so a buffer of 150000 is kept, while one of
    // 300000 is replaced by exactly 20000.
    const uint64_t limit = std::max<uint64_t>(100000, uint64_t{10} * n);
    if (capacity >= n && capacity <= limit) return measOk;
    release();
  }
  if (n == 0) return measOk;
  data = new (std::nothrow) double[n];
  if (data == nullptr) return measNoMemory;
  capacity = n;
  return measOk;
}

bool measArray::sameShape(const measArray& other) const noexcept {
  return other.xIncrement == xIncrement && other.count == count && other.initialX == initialX;
}

void measArray::assignShallow(const measArray& other) noexcept {
  xIncrement = other.xIncrement;
  initialX = other.initialX;
  data = other.data;
  capacity = other.capacity;
  count = other.count;
}

double* measArray::at(uint32_t i) noexcept { return data + i; }

void measArray::release() noexcept {
  delete[] data;
  data = nullptr;
  capacity = 0;
}
