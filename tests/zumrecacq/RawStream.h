/*
 * Supplies raw byte streams, random raw samples and reference conversions for the consumer tests.
 * rawStream packs samples at a chosen width, and randomSamples draws them from a width's signed
 * range. The Reference specialisations compute each modifier's expected output with plain
 * arithmetic, to compare against the consumers.
 */
#pragma once

// Builders of raw fetch streams and reference conversions for the consumer tests.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "zusdo/fetch/DataModifiers.h"
#include "zusdo/fetch/FetchParameters.h"

namespace zutest {

// Interleaved raw samples of `width` bytes each, in the host's byte order as
// the fetch FIFO delivers them.
inline std::vector<std::uint8_t> rawStream(const std::vector<std::int64_t>& samples, unsigned width) {
  std::vector<std::uint8_t> bytes(samples.size() * width);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const std::int64_t v = samples[k];
    // Each sample is truncated to the width's signed type and copied in host byte order. Any width
    // other than 1, 2 or 4 copies all eight bytes per sample.
    switch (width) {
      case 1: {
        const auto r = static_cast<std::int8_t>(v);
        std::memcpy(&bytes[k], &r, 1);
        break;
      }
      case 2: {
        const auto r = static_cast<std::int16_t>(v);
        std::memcpy(&bytes[k * 2], &r, 2);
        break;
      }
      case 4: {
        const auto r = static_cast<std::int32_t>(v);
        std::memcpy(&bytes[k * 4], &r, 4);
        break;
      }
      default:
        std::memcpy(&bytes[k * 8], &v, 8);
        break;
    }
  }
  return bytes;
}

// Random raw samples covering the whole range of `width` bytes.
inline std::vector<std::int64_t> randomSamples(std::size_t count, unsigned width, unsigned seed) {
  std::mt19937_64 rng(seed);
  // Widths of 4 bytes or more draw from a 31-bit range, not the full type. Width 2 gives −32768 to
  // 32767, while width 4 gives −2^30 to 2^30−1.
  const unsigned bits = width >= 4 ? 31 : width * 8;
  const std::int64_t half = std::int64_t{1} << (bits - 1);
  std::uniform_int_distribution<std::int64_t> dist(-half, half - 1);
  std::vector<std::int64_t> samples(count);
  for (auto& s : samples) {
    s = dist(rng);
  }
  return samples;
}

// Expected output of one raw sample, computed without the kernels' bit tricks.
template <class T, class Modifier>
struct Reference;

template <class T>
struct Reference<T, zusdo::ScalingCoefficients> {
  static T convert(std::int64_t r, const zusdo::ScalingCoefficients& c) {
    return static_cast<T>(static_cast<double>(r) * c.gain + c.offset);
  }
};

template <class T>
struct Reference<T, zudatamanip::StaticCastModifier> {
  static T convert(std::int64_t r, std::uint8_t) {
    // Keeps only the low 8·sizeof(T) bits before the cast, the two's-complement wrap of a
    // narrowing conversion. For short, raw −1 keeps 0xFFFF, which casts to −1.
    const std::uint64_t lowBits = static_cast<std::uint64_t>(r) & ((std::uint64_t{1} << (8 * sizeof(T))) - 1);
    return static_cast<T>(lowBits);
  }
};

template <class T>
struct Reference<T, zusdo::LeftShiftModifier> {
  static T convert(std::int64_t r, std::int32_t shift) {
    // The raw value is narrowed to 32 bits and the shift masked to 0-31. It is then multiplied by
    // 2^shift instead of shifted, so negative values scale exactly: −1 with shift 24 gives
    // −16777216.
    const std::int64_t scaled =
        static_cast<std::int64_t>(static_cast<std::int32_t>(r)) * (std::int64_t{1} << (shift & 31));
    return Reference<T, zudatamanip::StaticCastModifier>::convert(scaled, 0);
  }
};

template <class T>
struct Reference<T, zusdo::RightShiftModifier> {
  static T convert(std::int64_t r, std::int32_t shift) {
    // Dividing by 2^shift and taking the floor mirrors an arithmetic right shift: −1 with shift 8
    // gives −1, and 0x0180 gives 1.
    const double down = std::floor(static_cast<double>(static_cast<std::int32_t>(r)) /
                                   static_cast<double>(std::int64_t{1} << (shift & 31)));
    return Reference<T, zudatamanip::StaticCastModifier>::convert(static_cast<std::int64_t>(down), 0);
  }
};

}  // namespace zutest
