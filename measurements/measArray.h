#pragma once

#include <cstdint>

#include "measurements/measStatus.h"

// A block of doubles with its x axis: a waveform, an array result or scratch storage.
// The array owns its buffer unless assignShallow made two arrays share one; then the code
// that made them share it releases it through exactly one of them.
// Writers keep `count` within `capacity`; the class does not.
class measArray {
 public:
  measArray() noexcept = default;
  virtual ~measArray();
  measArray(const measArray&) = delete;
  measArray& operator=(const measArray&) = delete;

  // Makes the buffer hold at least n doubles: keeps it while capacity >= n and
  // capacity <= max(100000, 10 n), else frees it and allocates exactly n (none for 0).
  // Returns 0, or measNoMemory with no buffer. Old elements are not kept; count and the
  // x fields never change.
  measStatus reserve(uint32_t n) noexcept;

  // True when x increment, count and initial x are equal (ordered: a NaN differs).
  virtual bool sameShape(const measArray& other) const noexcept;
  // Shares the other's buffer and copies its shape; no element is copied.
  virtual void assignShallow(const measArray& other) noexcept;
  // Element i; no bounds check.
  virtual double* at(uint32_t i) noexcept;
  // Frees the buffer; count stays.
  virtual void release() noexcept;

  double* data = nullptr;
  double xIncrement = 0.0;
  double initialX = 0.0;
  uint32_t count = 0;
  uint32_t capacity = 0;
};
