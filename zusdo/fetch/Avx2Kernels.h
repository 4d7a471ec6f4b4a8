#pragma once

// AVX2 forms of the de-interleaving kernels for 8- and 16-bit raw samples, for
// CPUs without AVX-512. They are compiled for AVX2 whatever the build targets,
// so call them only while activeKernelSet() answers KernelSet::avx2 or wider.
//
// AVX2 has no byte permute across its two 128-bit lanes, so the kernels never
// move a byte from one lane to the other. A block of C registers is loaded so
// that lane 0 of register k holds the k-th 16 bytes of the block's first half
// and lane 1 the k-th of its second half. Lane-local shuffles, unpacks, shifts
// and blends then gather channel c in register c, its elements in stream
// order: the first half's in lane 0, the second half's in lane 1.
// Converters are the baseline kernels' own, so results are bit-identical (the
// library is built without floating-point contraction).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zusdo/fetch/DeinterleaveKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

// A target attribute takes only a literal, hence the macro.
#define ZU_AVX2_KERNEL gnu::target("avx2")

namespace zusdo {
namespace kernels {
namespace avx2 {

constexpr bool kAvailable = true;

// The lane-local shuffle that puts the elements of channel c of a lane at
// bytes [U * c, U * (c + 1)), U = 16 / C, in stream order.
template <std::size_t E, std::size_t C>
constexpr std::array<std::uint8_t, 32> laneSortIndex() noexcept {
  constexpr std::size_t U = 16 / C;
  constexpr std::size_t G = U / E;  // groups in a lane
  std::array<std::uint8_t, 32> index{};
  for (std::size_t lane = 0; lane < 2; ++lane) {
    for (std::size_t c = 0; c < C; ++c) {
      for (std::size_t g = 0; g < G; ++g) {
        for (std::size_t byte = 0; byte < E; ++byte) {
          index[16 * lane + U * c + E * g + byte] = static_cast<std::uint8_t>(E * (C * g + c) + byte);
        }
      }
    }
  }
  return index;
}

template <std::size_t E, std::size_t C>
struct LaneSort {
  alignas(32) static constexpr std::array<std::uint8_t, 32> kIndex = laneSortIndex<E, C>();
};

template <std::size_t U>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline __m256i unpackLow(__m256i a, __m256i b) noexcept {
  if constexpr (U == 2) {
    return _mm256_unpacklo_epi16(a, b);
  } else if constexpr (U == 4) {
    return _mm256_unpacklo_epi32(a, b);
  } else {
    static_assert(U == 8, "units of 2, 4 or 8 bytes");
    return _mm256_unpacklo_epi64(a, b);
  }
}

template <std::size_t U>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline __m256i unpackHigh(__m256i a, __m256i b) noexcept {
  if constexpr (U == 2) {
    return _mm256_unpackhi_epi16(a, b);
  } else if constexpr (U == 4) {
    return _mm256_unpackhi_epi32(a, b);
  } else {
    static_assert(U == 8, "units of 2, 4 or 8 bytes");
    return _mm256_unpackhi_epi64(a, b);
  }
}

// Per lane, transposes the C x C matrix whose row k is register k and whose
// columns are units of U bytes; each round doubles the unit. The round with
// step s pairs registers k and k + s (bit s of k clear), taken in increasing
// k, and writes their low and high interleave to the next two places.
template <std::size_t C, std::size_t U = 16 / C>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline void transpose(__m256i* r) noexcept {
  if constexpr (U < 16) {
    constexpr std::size_t step = U * C / 16;
    __m256i next[C];
    std::size_t m = 0;
    for (std::size_t k = 0; k < C; ++k) {
      if ((k & step) != 0) {
        continue;
      }
      next[m] = unpackLow<U>(r[k], r[k + step]);
      next[m + 1] = unpackHigh<U>(r[k], r[k + step]);
      m += 2;
    }
    for (std::size_t k = 0; k < C; ++k) {
      r[k] = next[k];
    }
    transpose<C, 2 * U>(r);
  }
}

// In each lane, a register holds 16 / E elements of E bytes; the element of
// channel c of the lane's g-th group sits at position C * g + c.
//
// Round b pairs the registers k and k + 2^b (bit b of k clear) and swaps
// position bit b of the channel field with register bit b: the elements of
// channels with bit b clear gather in register k, the others in k + 2^b. Swaps
// inside a 64-bit word are shifts and selects, which leave the shuffle port
// free; a swap of whole 64-bit words is an unpack.
template <std::size_t E, std::size_t C, std::size_t B = 0>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline void exchange(__m256i* r) noexcept {
  if constexpr ((std::size_t{1} << B) < C) {
    constexpr std::size_t step = std::size_t{1} << B;
    constexpr std::size_t unit = E * step;
    for (std::size_t k = 0; k < C; ++k) {
      if ((k & step) != 0) {
        continue;
      }
      const __m256i a = r[k];
      const __m256i b = r[k + step];
      if constexpr (unit == 8) {
        r[k] = _mm256_unpacklo_epi64(a, b);
        r[k + step] = _mm256_unpackhi_epi64(a, b);
      } else if constexpr (unit == 4) {
        r[k] = _mm256_blend_epi32(a, _mm256_slli_epi64(b, 32), 0xAA);
        r[k + step] = _mm256_blend_epi32(_mm256_srli_epi64(a, 32), b, 0xAA);
      } else {
        // blendv takes the second operand where the mask byte's top bit is set.
        const __m256i high = _mm256_set1_epi64x(static_cast<long long>(~lowHalves(unit)));
        r[k] = _mm256_blendv_epi8(a, _mm256_slli_epi64(b, 8 * unit), high);
        r[k + step] = _mm256_blendv_epi8(_mm256_srli_epi64(a, 8 * unit), b, high);
      }
    }
    exchange<E, C, B + 1>(r);
  }
}

// After the exchange, register c holds channel c; in each lane the element of
// input register k's g-th group sits at position C * g + k and belongs at
// G * k + g, G = 16 / E / C groups per lane. Entry: the byte index of a
// lane-local byte shuffle.
template <std::size_t E, std::size_t C>
constexpr std::array<std::uint8_t, 32> reorderIndex() noexcept {
  constexpr std::size_t G = 16 / E / C;
  std::array<std::uint8_t, 32> index{};
  for (std::size_t lane = 0; lane < 2; ++lane) {
    for (std::size_t k = 0; k < C; ++k) {
      for (std::size_t g = 0; g < G; ++g) {
        const std::size_t from = C * g + k;
        const std::size_t to = G * k + g;
        for (std::size_t byte = 0; byte < E; ++byte) {
          index[16 * lane + E * to + byte] = static_cast<std::uint8_t>(E * from + byte);
        }
      }
    }
  }
  return index;
}

template <std::size_t E, std::size_t C>
struct Reorder {
  alignas(32) static constexpr std::array<std::uint8_t, 32> kIndex = reorderIndex<E, C>();
};

// r: C registers loaded in halves as described at the top; afterwards r[c]
// holds channel c's elements in stream order. Bytes are sorted by a shuffle
// and transposed by unpacks: the selects their exchange would need cost
// several micro-operations each. 16-bit elements take the exchange, whose
// shifts and dword blends keep most of the work off the shuffle port.
template <std::size_t E, std::size_t C>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline void planarize(__m256i* r) noexcept {
  if constexpr (E == 1) {
    const __m256i index = _mm256_load_si256(reinterpret_cast<const __m256i*>(LaneSort<E, C>::kIndex.data()));
    for (std::size_t c = 0; c < C; ++c) {
      r[c] = _mm256_shuffle_epi8(r[c], index);
    }
    transpose<C>(r);
  } else {
    exchange<E, C>(r);
    // Eight channels leave one group per lane: already in order.
    if constexpr (C * E < 16) {
      const __m256i index = _mm256_load_si256(reinterpret_cast<const __m256i*>(Reorder<E, C>::kIndex.data()));
      for (std::size_t c = 0; c < C; ++c) {
        r[c] = _mm256_shuffle_epi8(r[c], index);
      }
    }
  }
}

[[ZU_AVX2_KERNEL, gnu::always_inline]] inline __m256i loadHalves(const std::uint8_t* low,
                                                                 const std::uint8_t* high) noexcept {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// Loads block i (32 * C bytes) of an interleaved stream of C channels.
template <std::size_t C>
struct StreamSource {
  const std::uint8_t* s;
  [[ZU_AVX2_KERNEL, gnu::always_inline]] inline void operator()(std::size_t i, __m256i* r) const noexcept {
    const std::uint8_t* block = s + 32 * C * i;
    for (std::size_t k = 0; k < C; ++k) {
      r[k] = loadHalves(block + 16 * k, block + 16 * (k + C));
    }
  }
};

// Loads block i of the bytes of a stream of C channels of 16-bit samples,
// each shifted right by `count` (arithmetic) and cut to its low byte. From a
// shift of 8 on, the shifted samples fit a signed byte, so the saturating
// pack cuts nothing; below it the high bytes are cleared first. A lane-local
// pack of two registers loaded in halves yields the byte lanes the
// de-interleave expects.
template <std::size_t C>
struct NarrowingSource {
  const std::uint8_t* s;
  __m128i count;
  bool fitsByte;
  [[ZU_AVX2_KERNEL, gnu::always_inline]] inline void operator()(std::size_t i, __m256i* r) const noexcept {
    const std::uint8_t* block = s + 64 * C * i;
    const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
    for (std::size_t k = 0; k < C; ++k) {
      const std::uint8_t* low = block + 32 * k;
      const std::uint8_t* high = block + 32 * (k + C);
      const __m256i a = _mm256_sra_epi16(loadHalves(low, high), count);
      const __m256i b = _mm256_sra_epi16(loadHalves(low + 16, high + 16), count);
      if (fitsByte) {
        r[k] = _mm256_packs_epi16(a, b);
      } else {
        r[k] = _mm256_packus_epi16(_mm256_and_si256(a, lowBytes), _mm256_and_si256(b, lowBytes));
      }
    }
  }
};

// Writes the channels of `blocks` blocks, each C registers that source(i, r)
// loads, to out[c] onwards.
template <std::size_t E, std::size_t C, class Source>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline void planarizeBlocks(const Source& source, std::size_t blocks,
                                                                   std::uint8_t* const* out) noexcept {
  __m256i r[C];
  for (std::size_t i = 0; i < blocks; ++i) {
    source(i, r);
    planarize<E, C>(r);
    for (std::size_t c = 0; c < C; ++c) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out[c] + 32 * i), r[c]);
    }
  }
}

// planarizeBlocks for the destinations: one 16 bytes past a 32-byte boundary,
// as the C library's allocator hands them out, gets aligned stores only; half
// of its 32-byte stores would straddle two cache lines. Eight channels leave
// no register to join two registers in, so they store each in two halves.
template <std::size_t E, std::size_t C, class Source>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline void planarizeToLines(const Source& source, std::size_t blocks,
                                                                    std::uint8_t* const* out) noexcept {
  bool halfway[C];
  for (std::size_t c = 0; c < C; ++c) {
    halfway[c] = (reinterpret_cast<std::uintptr_t>(out[c]) & 31u) == 16;
  }
  __m256i r[C];
  if constexpr (C <= 4) {
    // With registers to spare, a store joins the upper half of the channel's
    // previous register to the lower half of the current one.
    __m256i previous[C];
    for (std::size_t i = 0; i < blocks; ++i) {
      source(i, r);
      planarize<E, C>(r);
      for (std::size_t c = 0; c < C; ++c) {
        if (!halfway[c]) {
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(out[c] + 32 * i), r[c]);
        } else if (i == 0) {
          _mm_store_si128(reinterpret_cast<__m128i*>(out[c]), _mm256_castsi256_si128(r[c]));
        } else {
          _mm256_store_si256(reinterpret_cast<__m256i*>(out[c] + 32 * i - 16),
                             _mm256_permute2x128_si256(previous[c], r[c], 0x21));
        }
        previous[c] = r[c];
      }
    }
    for (std::size_t c = 0; c < C; ++c) {
      if (halfway[c]) {
        _mm_store_si128(reinterpret_cast<__m128i*>(out[c] + 32 * blocks - 16),
                        _mm256_extracti128_si256(previous[c], 1));
      }
    }
    return;
  }
  for (std::size_t i = 0; i < blocks; ++i) {
    source(i, r);
    planarize<E, C>(r);
    for (std::size_t c = 0; c < C; ++c) {
      std::uint8_t* at = out[c] + 32 * i;
      if (halfway[c]) {
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(r[c]));
        _mm_store_si128(reinterpret_cast<__m128i*>(at + 16), _mm256_extracti128_si256(r[c], 1));
      } else {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), r[c]);
      }
    }
  }
}

// Converts n contiguous raw samples of one channel; compiled for AVX2 so the
// compiler vectorises the conversion with it.
template <class T, class Raw, class Conv>
[[ZU_AVX2_KERNEL, gnu::always_inline]] inline void convertRun(const std::uint8_t* __restrict s, std::size_t n,
                                                              T* __restrict d, const Conv conv) noexcept {
  for (std::size_t k = 0; k < n; ++k) {
    d[k] = conv(load<Raw>(s + k * sizeof(Raw)));
  }
}

// The AVX2 form of deinterleaveFixed for 8- and 16-bit raw samples.
template <class T, class Raw, std::size_t C, class Convs>
[[ZU_AVX2_KERNEL]] void deinterleave(const std::uint8_t* s, std::size_t n, T* const* d,
                                     const Convs& cv) noexcept {
  static_assert(sizeof(Raw) <= 2 && C > 1, "AVX2 kernels de-interleave 8- and 16-bit raw samples");
  using Conv = std::decay_t<decltype(cv[0])>;
  constexpr std::size_t groupBytes = C * sizeof(Raw);
  constexpr std::size_t kBlock = 32 / sizeof(Raw);  // groups: one register per channel
  std::size_t j = 0;
  if constexpr (kCopies<T, Raw, Conv>) {
    const std::size_t blocks = n / kBlock;
    if (blocks > 0) {
      std::uint8_t* out[C];
      for (std::size_t c = 0; c < C; ++c) {
        out[c] = reinterpret_cast<std::uint8_t*>(d[c]);
      }
      planarizeToLines<sizeof(Raw), C>(StreamSource<C>{s}, blocks, out);
      j = blocks * kBlock;
    }
  } else {
    // Each channel's raw run stays in the first-level cache until converted.
    constexpr std::size_t kStage = 8 * kBlock;
    alignas(32) Raw stage[C][kStage];
    while (j + kBlock <= n) {
      const std::size_t count = std::min(kStage, (n - j) / kBlock * kBlock);
      std::uint8_t* runs[C];
      for (std::size_t c = 0; c < C; ++c) {
        runs[c] = reinterpret_cast<std::uint8_t*>(stage[c]);
      }
      planarizeBlocks<sizeof(Raw), C>(StreamSource<C>{s + j * groupBytes}, count / kBlock, runs);
      for (std::size_t c = 0; c < C; ++c) {
        const auto* run = reinterpret_cast<const std::uint8_t*>(stage[c]);
        // A full stage's count known when compiling spares the vector loop its epilogue.
        if (count == kStage) {
          convertRun<T, Raw>(run, kStage, d[c] + j, cv[c]);
        } else {
          convertRun<T, Raw>(run, count, d[c] + j, cv[c]);
        }
      }
      j += count;
    }
  }
  kernels::deinterleaveRest<T, Raw, C>(s, j, n, d, cv);
}

// The AVX2 form of narrowThenDeinterleave for byte outputs of right-shifted
// 16-bit samples: bits s to s + 7 of the sign-extended sample are its low byte
// after an arithmetic shift by s (by 15 from s = 15 on, where all are sign bits).
template <class T, class Raw, std::size_t C, class Conv>
[[ZU_AVX2_KERNEL]] void narrowThenDeinterleave(const std::uint8_t* s, std::size_t n, T* const* d,
                                               const Conv& conv) noexcept {
  static_assert(sizeof(T) == 1 && sizeof(Raw) == 2, "narrows 16-bit raw samples to bytes");
  constexpr std::size_t kBlock = 32;  // groups: one register of bytes per channel
  const std::size_t blocks = n / kBlock;
  std::size_t j = 0;
  if (blocks > 0) {
    std::uint8_t* out[C];
    for (std::size_t c = 0; c < C; ++c) {
      out[c] = reinterpret_cast<std::uint8_t*>(d[c]);
    }
    const unsigned count = std::min(RightShiftOf<Conv>::of(conv), 15u);
    const NarrowingSource<C> source{s, _mm_cvtsi32_si128(static_cast<int>(count)), count >= 8};
    planarizeToLines<1, C>(source, blocks, out);
    j = blocks * kBlock;
  }
  kernels::narrowThenDeinterleaveRest<T, Raw, C>(s, j, n, d, conv);
}

}  // namespace avx2
}  // namespace kernels
}  // namespace zusdo

#undef ZU_AVX2_KERNEL

#else

namespace zusdo {
namespace kernels {
namespace avx2 {

constexpr bool kAvailable = false;

template <class T, class Raw, std::size_t C, class Convs>
void deinterleave(const std::uint8_t* s, std::size_t n, T* const* d, const Convs& cv) noexcept {
  deinterleaveFixed<T, Raw, C>(s, n, d, cv);
}

template <class T, class Raw, std::size_t C, class Conv>
void narrowThenDeinterleave(const std::uint8_t* s, std::size_t n, T* const* d, const Conv& conv) noexcept {
  kernels::narrowThenDeinterleave<T, Raw, C>(s, n, d, conv);
}

}  // namespace avx2
}  // namespace kernels
}  // namespace zusdo

#endif
