#pragma once

// AVX-512 forms of the de-interleaving kernels for 8- and 16-bit raw samples.
// They are compiled for AVX-512 whatever the build targets, so call them only
// while activeKernelSet() answers KernelSet::avx512.
//
// On SSE2 an eight-channel de-interleave is bound by its shuffles. Here C
// registers of interleaved samples become one register per channel in log2(C)
// rounds of swaps that are mostly shifts and bitwise selects, then one byte
// permute per register. Raw copies and 16-to-8-bit narrowings go straight to
// the destinations with aligned stores; widening conversions run over each
// channel's contiguous run in a small stage, where the compiler vectorises
// them. Converters are the baseline kernels' own, so results are bit-identical
// (the library is built without floating-point contraction). A single channel
// keeps the baseline loop, which is as fast.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zusdo/fetch/DeinterleaveKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

// Unoptimised builds warn of the undefined registers the intrinsics start
// masked operations from; those lanes are never read.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// A target attribute takes only a literal, hence the macro. Clang ignores a
// whole target string holding a vector-width preference, so it gets the
// instruction sets alone.
#if defined(__clang__)
#define ZU_WIDE_KERNEL gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi")
#else
#define ZU_WIDE_KERNEL gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi,prefer-vector-width=256")
#endif

namespace zusdo {
namespace kernels {
namespace wide {

constexpr bool kAvailable = true;

constexpr std::array<std::uint8_t, 64> byteIota() noexcept {
  std::array<std::uint8_t, 64> index{};
  for (std::size_t i = 0; i < 64; ++i) {
    index[i] = static_cast<std::uint8_t>(i);
  }
  return index;
}

// The rounds of the exchange below that swap units inside a 64-bit word.
constexpr std::size_t shiftRounds(std::size_t e, std::size_t c) noexcept {
  std::size_t rounds = 0;
  for (std::size_t unit = e; unit < 8 && unit < e * c; unit *= 2) {
    ++rounds;
  }
  return rounds;
}

// How many of those rounds to run as byte shuffles. Per round of C registers, the
// shift form costs C shifts (port 0 only) and C selects (port 0 or 5), the
// shuffle form C shuffles (port 5 only); unpack rounds cost C on port 5, and the
// final permute of each register one on port 5 and, when it joins two registers,
// one select. The choice with the fewest cycles on the busier port wins.
constexpr std::size_t shuffleRounds(std::size_t e, std::size_t c, bool joins) noexcept {
  std::size_t rounds = 0;
  for (std::size_t b = 1; b < c; b *= 2) {
    ++rounds;
  }
  const std::size_t inWord = shiftRounds(e, c);
  std::size_t best = 0;
  std::size_t bestCycles = ~std::size_t{0};
  for (std::size_t shuffled = 0; shuffled <= inWord; ++shuffled) {
    const std::size_t port0 = (inWord - shuffled) * c;
    const std::size_t port5 = (rounds - inWord + shuffled) * c + c;
    const std::size_t either = (inWord - shuffled) * c + (joins ? c : 0);
    const std::size_t total = port0 + port5 + either;
    std::size_t cycles = (total + 1) / 2;
    cycles = std::max(cycles, std::max(port0, port5));
    if (cycles < bestCycles) {
      best = shuffled;
      bestCycles = cycles;
    }
  }
  return best;
}

// Bytes whose position has bit log2(unit) set, one mask bit per byte.
constexpr __mmask64 unitHighBytes(std::size_t unit) noexcept {
  return unit == 1 ? 0xAAAAAAAAAAAAAAAAull : unit == 2 ? 0xCCCCCCCCCCCCCCCCull : 0xF0F0F0F0F0F0F0F0ull;
}

// Byte-shuffle indices of an exchange round: within each 16-byte lane, byte p
// takes byte p - unit (kUp) or p + unit (kDown) of the other register.
template <std::size_t Unit>
struct ShuffleBy {
  static constexpr std::array<std::uint8_t, 64> shifted(bool up) noexcept {
    std::array<std::uint8_t, 64> index{};
    for (std::size_t p = 0; p < 64; ++p) {
      const std::size_t inLane = p % 16;
      index[p] = static_cast<std::uint8_t>(up ? (inLane >= Unit ? inLane - Unit : 0)
                                              : (inLane + Unit < 16 ? inLane + Unit : 0));
    }
    return index;
  }
  alignas(64) static constexpr std::array<std::uint8_t, 64> kUp = shifted(true);
  alignas(64) static constexpr std::array<std::uint8_t, 64> kDown = shifted(false);
};

// A register holds 64 / E elements of E bytes; a stream of C channels puts the
// element of channel c of the register's g-th group at position C * g + c.
//
// Round b pairs the registers k and k + 2^b (bit b of k clear) and swaps
// position bit b of the channel field with register bit b: the elements of
// channels with bit b clear gather in register k, the others in k + 2^b. A swap
// of whole 64-bit words is an unpack. A swap inside a 64-bit word is either
// shifts and bitwise selects, which run beside the permute unit, or one
// merge-masked byte shuffle per register, which runs on it; the rounds are
// split between the two forms so that neither unit waits for the other (see
// shuffleRounds).
template <std::size_t E, std::size_t C, std::size_t Shuffled, std::size_t B = 0>
[[ZU_WIDE_KERNEL, gnu::always_inline]] inline void exchange(__m512i* r) noexcept {
  if constexpr ((std::size_t{1} << B) < C) {
    constexpr std::size_t step = std::size_t{1} << B;
    constexpr std::size_t unit = E * step;
    // The rounds before the first shuffled one take shifts and selects.
    constexpr bool shuffled = unit < 8 && B >= shiftRounds(E, C) - std::min(shiftRounds(E, C), Shuffled);
    for (std::size_t k = 0; k < C; ++k) {
      if ((k & step) != 0) {
        continue;
      }
      const __m512i a = r[k];
      const __m512i b = r[k + step];
      if constexpr (unit == 8) {
        r[k] = _mm512_unpacklo_epi64(a, b);
        r[k + step] = _mm512_unpackhi_epi64(a, b);
      } else if constexpr (shuffled) {
        // Bytes whose position has bit log2(unit) set take the other register's
        // unit below them; the others, the unit above.
        const __mmask64 high = unitHighBytes(unit);
        const __m512i up = _mm512_load_si512(ShuffleBy<unit>::kUp.data());
        const __m512i down = _mm512_load_si512(ShuffleBy<unit>::kDown.data());
        r[k] = _mm512_mask_shuffle_epi8(a, high, b, up);
        r[k + step] = _mm512_mask_shuffle_epi8(b, ~high, a, down);
      } else {
        // 0xCA: bitwise select, mask ? first : second.
        const __m512i low = _mm512_set1_epi64(static_cast<long long>(lowHalves(unit)));
        r[k] = _mm512_ternarylogic_epi64(low, a, _mm512_slli_epi64(b, 8 * unit), 0xCA);
        r[k + step] = _mm512_ternarylogic_epi64(low, _mm512_srli_epi64(a, 8 * unit), b, 0xCA);
      }
    }
    exchange<E, C, Shuffled, B + 1>(r);
  }
}

// After the exchange, register c holds channel c; the element of input
// register k's g-th group sits at position C * slot(g) + k and belongs at
// G * k + g, G = 64 / E / C groups per register. slot is the identity, or
// undoes the lane order of a 16-to-8-bit pack (Packed), which moves whole
// groups only. Entry: the byte index of a byte permute.
template <std::size_t E, std::size_t C, bool Packed>
constexpr std::array<std::uint8_t, 64> reorderIndex() noexcept {
  constexpr std::size_t N = 64 / E;
  constexpr std::size_t G = N / C;
  std::array<std::uint8_t, 64> index{};
  for (std::size_t k = 0; k < C; ++k) {
    for (std::size_t g = 0; g < G; ++g) {
      const std::size_t t = C * g;  // stream index of the group's first element
      // A pack puts element t of its first source at 16 * (t / 8) + t % 8 and
      // element t of its second at 16 * (t / 8) + 8 + t % 8.
      const std::size_t at = !Packed ? t : (t < 32 ? 16 * (t / 8) + t % 8 : 16 * ((t - 32) / 8) + 8 + t % 8);
      const std::size_t from = at + k;
      const std::size_t to = G * k + g;
      for (std::size_t byte = 0; byte < E; ++byte) {
        index[E * to + byte] = static_cast<std::uint8_t>(E * from + byte);
      }
    }
  }
  return index;
}

template <std::size_t E, std::size_t C, bool Packed>
struct Reorder {
  alignas(64) static constexpr std::array<std::uint8_t, 64> kIndex = reorderIndex<E, C, Packed>();
};

// r: C consecutive registers of a stream of C channels of E-byte elements;
// afterwards r[c] holds channel c's elements in stream order.
template <std::size_t E, std::size_t C, bool Packed = false>
[[ZU_WIDE_KERNEL, gnu::always_inline]] inline void planarize(__m512i* r) noexcept {
  exchange<E, C, shuffleRounds(E, C, false)>(r);
  const __m512i index = _mm512_load_si512(Reorder<E, C, Packed>::kIndex.data());
  for (std::size_t c = 0; c < C; ++c) {
    r[c] = _mm512_permutexvar_epi8(index, r[c]);
  }
}

// De-interleaves one block: the groups that fill one register per channel.
template <std::size_t Bytes, std::size_t C, class Out>
[[ZU_WIDE_KERNEL, gnu::always_inline]] inline void planarizeBlock(const std::uint8_t* s, Out* const* out,
                                                                  std::size_t at) noexcept {
  __m512i r[C];
  for (std::size_t k = 0; k < C; ++k) {
    r[k] = _mm512_loadu_si512(s + 64 * k);
  }
  planarize<Bytes, C>(r);
  for (std::size_t c = 0; c < C; ++c) {
    _mm512_storeu_si512(out[c] + at, r[c]);
  }
}

// Writes the channels of `blocks` blocks, each C registers that source(i, r)
// loads, to out[c] onwards with aligned stores only: a destination may have
// any alignment, and a 64-byte store that straddles two cache lines costs
// about two. One permute per register puts its elements in stream order and
// rotates them to the destination's place in a line; a select joins the tail
// of the previous register of the channel to the head of the current one.
// Masked stores write the partial first and last lines.
template <std::size_t E, std::size_t C, bool Packed, class Source>
[[ZU_WIDE_KERNEL, gnu::always_inline]] inline void planarizeAligned(const Source& source, std::size_t blocks,
                                                                    std::uint8_t* const* out) noexcept {
  constexpr std::size_t kShuffled = shuffleRounds(E, C, true);
  alignas(64) static constexpr std::array<std::uint8_t, 64> kIota = byteIota();
  const __m512i order = _mm512_load_si512(Reorder<E, C, Packed>::kIndex.data());
  const __m512i iota = _mm512_load_si512(kIota.data());
  __m512i place[C];
  __m512i previous[C];
  std::uint8_t* line[C];
  __mmask64 head[C];
  __mmask64 tail[C];
  for (std::size_t c = 0; c < C; ++c) {
    const unsigned skew = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(out[c]) & 63u);
    line[c] = out[c] - skew;
    // Byte t of a line is byte (t - skew) mod 64 of a register in stream order:
    // of the current register from t = skew on, of the previous one before.
    const __m512i rotate = _mm512_add_epi8(iota, _mm512_set1_epi8(static_cast<char>(64 - skew)));
    place[c] = _mm512_permutexvar_epi8(rotate, order);
    head[c] = ~__mmask64{0} << skew;
    tail[c] = ~head[c];
  }
  __m512i r[C];
  source(0, r);
  exchange<E, C, kShuffled>(r);
  for (std::size_t c = 0; c < C; ++c) {
    previous[c] = _mm512_permutexvar_epi8(place[c], r[c]);
    _mm512_mask_storeu_epi8(line[c], head[c], previous[c]);
  }
  for (std::size_t i = 1; i < blocks; ++i) {
    source(i, r);
    exchange<E, C, kShuffled>(r);
    for (std::size_t c = 0; c < C; ++c) {
      const __m512i current = _mm512_permutexvar_epi8(place[c], r[c]);
      _mm512_store_si512(line[c] + 64 * i, _mm512_mask_blend_epi8(tail[c], current, previous[c]));
      previous[c] = current;
    }
  }
  for (std::size_t c = 0; c < C; ++c) {
    if (tail[c] != 0) {
      _mm512_mask_storeu_epi8(line[c] + 64 * blocks, tail[c], previous[c]);
    }
  }
}

// True where converting puts the raw sample in the upper half of an element
// twice its width and clears the lower half: a left shift by the raw width,
// the same for every channel. Such a conversion only moves bytes.
template <class T, class Raw, class Convs>
constexpr bool kPlacesHigh =
    sizeof(T) == 2 * sizeof(Raw) &&
    std::is_same_v<Convs, Uniform<FixedShift<T, LeftShiftModifier, 8 * sizeof(Raw)>>>;

// planarizeAligned for outputs of T bytes (twice E) that hold each raw sample
// in their upper half over a cleared lower half. A register of a channel
// fills two output lines; the permute that puts its elements in stream order
// and rotates them to the destination's place also spreads them to every
// other E bytes, and its zero mask clears the rest.
template <std::size_t E, std::size_t T, std::size_t C, class Source>
[[ZU_WIDE_KERNEL, gnu::always_inline]] inline void placeHighAligned(const Source& source, std::size_t blocks,
                                                                    std::uint8_t* const* out) noexcept {
  static_assert(T == 2 * E, "outputs twice the raw width");
  constexpr std::size_t kShuffled = shuffleRounds(E, C, true);
  const std::array<std::uint8_t, 64>& order = Reorder<E, C, false>::kIndex;
  // The permutes of the two output lines of each channel's register.
  alignas(64) std::uint8_t spread[C][2][64];
  std::uint8_t* line[C];
  __mmask64 keep[C];
  __mmask64 head[C];
  __mmask64 tail[C];
  for (std::size_t c = 0; c < C; ++c) {
    const std::size_t skew = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(out[c]) & 63u);
    line[c] = out[c] - skew;
    keep[c] = 0;
    // Byte t of a line is output byte (t - skew) mod 64 of one half of the
    // register's output: raw byte q / T * E + q % T - E in stream order where
    // q % T is in the upper half of an element.
    for (std::size_t t = 0; t < 64; ++t) {
      const std::size_t q = (t + 64 - skew) % 64;
      const bool upper = q % T >= T - E;
      if (upper) {
        keep[c] |= __mmask64{1} << t;
      }
      for (std::size_t h = 0; h < 2; ++h) {
        const std::size_t raw = (64 * h + q) / T * E + q % T - (T - E);
        spread[c][h][t] = upper ? order[raw] : 0;
      }
    }
    head[c] = ~__mmask64{0} << skew;
    tail[c] = ~head[c];
  }
  __m512i previous[C];
  __m512i r[C];
  for (std::size_t i = 0; i < blocks; ++i) {
    source(i, r);
    exchange<E, C, kShuffled>(r);
    for (std::size_t c = 0; c < C; ++c) {
      const __m512i low = _mm512_maskz_permutexvar_epi8(keep[c], _mm512_load_si512(spread[c][0]), r[c]);
      const __m512i high = _mm512_maskz_permutexvar_epi8(keep[c], _mm512_load_si512(spread[c][1]), r[c]);
      std::uint8_t* at = line[c] + 128 * i;
      if (i == 0) {
        _mm512_mask_storeu_epi8(at, head[c], low);
      } else {
        _mm512_store_si512(at, _mm512_mask_blend_epi8(tail[c], low, previous[c]));
      }
      _mm512_store_si512(at + 64, _mm512_mask_blend_epi8(tail[c], high, low));
      previous[c] = high;
    }
  }
  for (std::size_t c = 0; c < C; ++c) {
    if (tail[c] != 0) {
      _mm512_mask_storeu_epi8(line[c] + 128 * blocks, tail[c], previous[c]);
    }
  }
}

// Loads block i of an interleaved stream of C channels.
template <std::size_t C>
struct StreamSource {
  const std::uint8_t* s;
  [[ZU_WIDE_KERNEL, gnu::always_inline]] inline void operator()(std::size_t i, __m512i* r) const noexcept {
    const std::uint8_t* block = s + 64 * C * i;
    for (std::size_t k = 0; k < C; ++k) {
      r[k] = _mm512_loadu_si512(block + 64 * k);
    }
  }
};

// Loads block i of the bytes of a stream of C channels of 16-bit samples,
// each shifted right by `count` (arithmetic) and cut to its low byte. From a
// shift of 8 on, the shifted samples fit a signed byte, so the saturating
// pack cuts nothing; below it the high bytes are cleared first.
template <std::size_t C>
struct NarrowingSource {
  const std::uint8_t* s;
  __m128i count;
  bool fitsByte;
  [[ZU_WIDE_KERNEL, gnu::always_inline]] inline void operator()(std::size_t i, __m512i* r) const noexcept {
    const std::uint8_t* block = s + 128 * C * i;
    if (fitsByte) {
      for (std::size_t k = 0; k < C; ++k) {
        r[k] = _mm512_packs_epi16(_mm512_sra_epi16(_mm512_loadu_si512(block + 128 * k), count),
                                  _mm512_sra_epi16(_mm512_loadu_si512(block + 128 * k + 64), count));
      }
    } else {
      const __m512i lowBytes = _mm512_set1_epi16(0x00FF);
      for (std::size_t k = 0; k < C; ++k) {
        const __m512i a =
            _mm512_and_si512(_mm512_sra_epi16(_mm512_loadu_si512(block + 128 * k), count), lowBytes);
        const __m512i b =
            _mm512_and_si512(_mm512_sra_epi16(_mm512_loadu_si512(block + 128 * k + 64), count), lowBytes);
        r[k] = _mm512_packus_epi16(a, b);
      }
    }
  }
};

// Converts n contiguous raw samples of one channel.
template <class T, class Raw, class Conv>
[[ZU_WIDE_KERNEL, gnu::always_inline]] inline void convertRun(const std::uint8_t* __restrict s, std::size_t n,
                                                              T* __restrict d, const Conv conv) noexcept {
  for (std::size_t k = 0; k < n; ++k) {
    d[k] = conv(load<Raw>(s + k * sizeof(Raw)));
  }
}

// The AVX-512 form of deinterleaveFixed for 8- and 16-bit raw samples.
template <class T, class Raw, std::size_t C, class Convs>
[[ZU_WIDE_KERNEL]] void deinterleave(const std::uint8_t* s, std::size_t n, T* const* d,
                                     const Convs& cv) noexcept {
  static_assert(sizeof(Raw) <= 2 && C > 1, "wide kernels de-interleave 8- and 16-bit raw samples");
  using Conv = std::decay_t<decltype(cv[0])>;
  constexpr std::size_t groupBytes = C * sizeof(Raw);
  constexpr std::size_t kBlock = 64 / sizeof(Raw);
  std::size_t j = 0;
  // Placing bytes beats the staged conversion for two channels only: with more, its masks
  // outnumber the mask registers.
  constexpr bool kPlaces = kPlacesHigh<T, Raw, Convs> && C == 2;
  if constexpr (kCopies<T, Raw, Conv> || kPlaces) {
    const std::size_t blocks = n / kBlock;
    if (blocks > 0) {
      std::uint8_t* out[C];
      for (std::size_t c = 0; c < C; ++c) {
        out[c] = reinterpret_cast<std::uint8_t*>(d[c]);
      }
      if constexpr (kCopies<T, Raw, Conv>) {
        planarizeAligned<sizeof(Raw), C, false>(StreamSource<C>{s}, blocks, out);
      } else {
        placeHighAligned<sizeof(Raw), sizeof(T), C>(StreamSource<C>{s}, blocks, out);
      }
      j = blocks * kBlock;
    }
  } else {
    // Each channel's raw run stays in the first-level cache until converted.
    constexpr std::size_t kStage = 4 * kBlock;
    alignas(64) Raw stage[C][kStage];
    Raw* runs[C];
    for (std::size_t c = 0; c < C; ++c) {
      runs[c] = stage[c];
    }
    while (j + kBlock <= n) {
      const std::size_t count = std::min(kStage, (n - j) / kBlock * kBlock);
      for (std::size_t b = 0; b < count; b += kBlock) {
        planarizeBlock<sizeof(Raw), C>(s + (j + b) * groupBytes, runs, b);
      }
      for (std::size_t c = 0; c < C; ++c) {
        convertRun<T, Raw>(reinterpret_cast<const std::uint8_t*>(stage[c]), count, d[c] + j, cv[c]);
      }
      j += count;
    }
  }
  kernels::deinterleaveRest<T, Raw, C>(s, j, n, d, cv);
}

// The AVX-512 form of narrowThenDeinterleave for byte outputs of right-shifted
// 16-bit samples: bits s to s + 7 of the sign-extended sample are its low byte
// after an arithmetic shift by s (by 15 from s = 15 on, where all are sign
// bits). Packing two registers of shifted samples to bytes feeds the
// de-interleave directly.
template <class T, class Raw, std::size_t C, class Conv>
[[ZU_WIDE_KERNEL]] void narrowThenDeinterleave(const std::uint8_t* s, std::size_t n, T* const* d,
                                               const Conv& conv) noexcept {
  static_assert(sizeof(T) == 1 && sizeof(Raw) == 2, "narrows 16-bit raw samples to bytes");
  constexpr std::size_t kBlock = 64;  // groups: one register of bytes per channel
  const std::size_t blocks = n / kBlock;
  std::size_t j = 0;
  if (blocks > 0) {
    std::uint8_t* out[C];
    for (std::size_t c = 0; c < C; ++c) {
      out[c] = reinterpret_cast<std::uint8_t*>(d[c]);
    }
    const unsigned count = std::min(RightShiftOf<Conv>::of(conv), 15u);
    const NarrowingSource<C> source{s, _mm_cvtsi32_si128(static_cast<int>(count)), count >= 8};
    planarizeAligned<1, C, true>(source, blocks, out);
    j = blocks * kBlock;
  }
  kernels::narrowThenDeinterleaveRest<T, Raw, C>(s, j, n, d, conv);
}

}  // namespace wide
}  // namespace kernels
}  // namespace zusdo

#undef ZU_WIDE_KERNEL
#pragma GCC diagnostic pop

#else

namespace zusdo {
namespace kernels {
namespace wide {

constexpr bool kAvailable = false;

template <class T, class Raw, std::size_t C, class Convs>
void deinterleave(const std::uint8_t* s, std::size_t n, T* const* d, const Convs& cv) noexcept {
  deinterleaveFixed<T, Raw, C>(s, n, d, cv);
}

template <class T, class Raw, std::size_t C, class Conv>
void narrowThenDeinterleave(const std::uint8_t* s, std::size_t n, T* const* d, const Conv& conv) noexcept {
  kernels::narrowThenDeinterleave<T, Raw, C>(s, n, d, conv);
}

}  // namespace wide
}  // namespace kernels
}  // namespace zusdo

#endif
