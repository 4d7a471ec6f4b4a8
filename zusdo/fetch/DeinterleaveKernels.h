#pragma once

// De-interleaving kernels of the data consumers. Each kernel reads n groups of
// C raw samples from a byte stream (any alignment) and writes sample i of each
// group, converted, to destination i. The channel counts the board streams
// (1, 2, 4, 8) have kernels of their own whose loops the compiler vectorises;
// any other count walks channel by channel.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "zusdo/fetch/DataModifiers.h"
#include "zusdo/fetch/FetchParameters.h"

namespace zusdo {
namespace kernels {

template <class Raw>
inline Raw load(const std::uint8_t* p) noexcept {
  Raw r;
  std::memcpy(&r, p, sizeof r);
  return r;
}

// The conversion of one raw sample for one channel, built from its table entry.
template <class T, class Modifier>
struct Converter;

template <class T>
struct Converter<T, ScalingCoefficients> {
  double gain;
  double offset;
  explicit Converter(const ScalingCoefficients& c) noexcept : gain(c.gain), offset(c.offset) {}
  template <class Raw>
  T operator()(Raw r) const noexcept {
    return static_cast<T>(static_cast<double>(r) * gain + offset);
  }
};

template <class T>
struct Converter<T, zudatamanip::StaticCastModifier> {
  explicit Converter(std::uint8_t) noexcept {}
  template <class Raw>
  T operator()(Raw r) const noexcept {
    return static_cast<T>(r);
  }
};

template <class T>
struct Converter<T, LeftShiftModifier> {
  unsigned shift;
  explicit Converter(std::int32_t s) noexcept : shift(static_cast<unsigned>(s) & 31u) {}
  template <class Raw>
  T operator()(Raw r) const noexcept {
    // Shifting in unsigned arithmetic keeps negative samples well defined.
    return static_cast<T>(static_cast<std::uint32_t>(static_cast<std::int32_t>(r)) << shift);
  }
};

template <class T>
struct Converter<T, RightShiftModifier> {
  unsigned shift;
  explicit Converter(std::int32_t s) noexcept : shift(static_cast<unsigned>(s) & 31u) {}
  template <class Raw>
  T operator()(Raw r) const noexcept {
    return static_cast<T>(static_cast<std::int32_t>(r) >> shift);
  }
};

// A shift known when compiling: the tables the strategy builds hold 8, 16 or
// 24 for every channel, and a constant count lets the compiler narrow the
// arithmetic to the output width.
template <class T, class Modifier, unsigned Shift>
struct FixedShift;

template <class T, unsigned Shift>
struct FixedShift<T, LeftShiftModifier, Shift> {
  template <class Raw>
  T operator()(Raw r) const noexcept {
    return static_cast<T>(static_cast<std::uint32_t>(static_cast<std::int32_t>(r)) << Shift);
  }
};

template <class T, unsigned Shift>
struct FixedShift<T, RightShiftModifier, Shift> {
  template <class Raw>
  T operator()(Raw r) const noexcept {
    return static_cast<T>(static_cast<std::int32_t>(r) >> Shift);
  }
};

// The right shift of a converter that narrows 16-bit samples to bytes.
template <class Conv>
struct RightShiftOf;

template <class T, unsigned Shift>
struct RightShiftOf<FixedShift<T, RightShiftModifier, Shift>> {
  static unsigned of(const FixedShift<T, RightShiftModifier, Shift>&) noexcept { return Shift; }
};

template <class T>
struct RightShiftOf<Converter<T, RightShiftModifier>> {
  static unsigned of(const Converter<T, RightShiftModifier>& conv) noexcept { return conv.shift; }
};

// True where converting is copying the raw bits: the de-interleave writes
// straight to the destinations.
template <class T, class Raw, class Conv>
constexpr bool kCopies =
    sizeof(T) == sizeof(Raw) && std::is_same_v<Conv, Converter<T, zudatamanip::StaticCastModifier>>;

// Per-channel converters: entry i converts channel i.
template <class Conv, std::size_t C>
struct PerChannel {
  Conv conv[C];
  const Conv& operator[](std::size_t i) const noexcept { return conv[i]; }
};

// One converter for every channel; lets the compiler use one shift count for
// a whole vector where the table holds the same entry for each channel.
template <class Conv>
struct Uniform {
  Conv conv;
  const Conv& operator[](std::size_t) const noexcept { return conv; }
};

template <class T, class Raw, class Convs>
void deinterleave1(const std::uint8_t* __restrict s, std::size_t n, T* __restrict d0,
                   const Convs& cv) noexcept {
  const auto c0 = cv[0];
  for (std::size_t j = 0; j < n; ++j) {
    d0[j] = c0(load<Raw>(s + j * sizeof(Raw)));
  }
}

template <class T, class Raw, class Convs>
void deinterleave2(const std::uint8_t* __restrict s, std::size_t n, T* __restrict d0, T* __restrict d1,
                   const Convs& cv) noexcept {
  const auto c0 = cv[0];
  const auto c1 = cv[1];
  constexpr std::size_t z = sizeof(Raw);
  for (std::size_t j = 0; j < n; ++j) {
    const std::uint8_t* g = s + j * 2 * z;
    d0[j] = c0(load<Raw>(g));
    d1[j] = c1(load<Raw>(g + z));
  }
}

template <class T, class Raw, class Convs>
void deinterleave4(const std::uint8_t* __restrict s, std::size_t n, T* __restrict d0, T* __restrict d1,
                   T* __restrict d2, T* __restrict d3, const Convs& cv) noexcept {
  const auto c0 = cv[0];
  const auto c1 = cv[1];
  const auto c2 = cv[2];
  const auto c3 = cv[3];
  constexpr std::size_t z = sizeof(Raw);
  for (std::size_t j = 0; j < n; ++j) {
    const std::uint8_t* g = s + j * 4 * z;
    d0[j] = c0(load<Raw>(g));
    d1[j] = c1(load<Raw>(g + z));
    d2[j] = c2(load<Raw>(g + 2 * z));
    d3[j] = c3(load<Raw>(g + 3 * z));
  }
}

template <class T, class Raw, class Convs>
void deinterleave8(const std::uint8_t* __restrict s, std::size_t n, T* __restrict d0, T* __restrict d1,
                   T* __restrict d2, T* __restrict d3, T* __restrict d4, T* __restrict d5, T* __restrict d6,
                   T* __restrict d7, const Convs& cv) noexcept {
  const auto c0 = cv[0];
  const auto c1 = cv[1];
  const auto c2 = cv[2];
  const auto c3 = cv[3];
  const auto c4 = cv[4];
  const auto c5 = cv[5];
  const auto c6 = cv[6];
  const auto c7 = cv[7];
  constexpr std::size_t z = sizeof(Raw);
  for (std::size_t j = 0; j < n; ++j) {
    const std::uint8_t* g = s + j * 8 * z;
    d0[j] = c0(load<Raw>(g));
    d1[j] = c1(load<Raw>(g + z));
    d2[j] = c2(load<Raw>(g + 2 * z));
    d3[j] = c3(load<Raw>(g + 3 * z));
    d4[j] = c4(load<Raw>(g + 4 * z));
    d5[j] = c5(load<Raw>(g + 5 * z));
    d6[j] = c6(load<Raw>(g + 6 * z));
    d7[j] = c7(load<Raw>(g + 7 * z));
  }
}

// Any other channel count: one strided pass per channel.
template <class T, class Raw, class Conv>
void deinterleaveStrided(const std::uint8_t* __restrict s, std::size_t n, std::size_t channels,
                         T* __restrict d, const Conv conv) noexcept {
  const std::size_t stride = channels * sizeof(Raw);
  for (std::size_t j = 0; j < n; ++j) {
    d[j] = conv(load<Raw>(s + j * stride));
  }
}

// Runs pass(j, count) over [0, n) in stages of Stage groups; full stages get
// their count as a constant, so the compiler vectorises them without an epilogue.
template <std::size_t Stage, class Pass>
void forEachStage(std::size_t n, const Pass& pass) noexcept {
  std::size_t j = 0;
  for (; j + Stage <= n; j += Stage) {
    pass(j, Stage);
  }
  if (j < n) {
    pass(j, n - j);
  }
}

// Converts n groups for C in {1, 2, 4, 8}; d holds the C destinations already
// advanced to the write index. The bulk goes in chunks of a length known when
// compiling, which the compiler vectorises without a scalar epilogue (also at
// -O2); the kernels' restrict parameters survive the inlining.
template <class T, class Raw, std::size_t C, class Convs>
void deinterleaveFixed(const std::uint8_t* s, std::size_t n, T* const* d, const Convs& cv) noexcept {
  constexpr std::size_t kChunk = 64;
  constexpr std::size_t groupBytes = C * sizeof(Raw);
  const auto run = [&](std::size_t j, std::size_t count) noexcept {
    const std::uint8_t* g = s + j * groupBytes;
    if constexpr (C == 1) {
      deinterleave1<T, Raw>(g, count, d[0] + j, cv);
    } else if constexpr (C == 2) {
      deinterleave2<T, Raw>(g, count, d[0] + j, d[1] + j, cv);
    } else if constexpr (C == 4) {
      deinterleave4<T, Raw>(g, count, d[0] + j, d[1] + j, d[2] + j, d[3] + j, cv);
    } else {
      static_assert(C == 8, "fixed kernels exist for 1, 2, 4 and 8 channels");
      deinterleave8<T, Raw>(g, count, d[0] + j, d[1] + j, d[2] + j, d[3] + j, d[4] + j, d[5] + j, d[6] + j,
                            d[7] + j, cv);
    }
  };
  forEachStage<kChunk>(n, run);
}

// Four or eight channels of 16-bit samples: first split the groups into
// streams of channel pairs, moving a pair as one 32-bit unit, then split each
// pair stream and convert. Two shallow de-interleaves cost fewer shuffles than
// one deep one on 16-bit lanes (for 8-bit samples the deep one is faster).
template <class T, class Raw, std::size_t C, class Convs>
void deinterleaveByPairs(const std::uint8_t* s, std::size_t n, T* const* d, const Convs& cv) noexcept {
  static_assert(sizeof(Raw) == 2, "pairs of 16-bit samples move as 32-bit units");
  using Unit = std::uint32_t;
  using Move = Converter<Unit, zudatamanip::StaticCastModifier>;
  using Conv = std::decay_t<decltype(cv[0])>;
  constexpr std::size_t P = C / 2;
  constexpr std::size_t kStageGroups = 64;
  Unit stage[P][kStageGroups];
  const auto pass = [&](std::size_t j, std::size_t count) noexcept {
    Unit* pairs[P];
    for (std::size_t p = 0; p < P; ++p) {
      pairs[p] = stage[p];
    }
    deinterleaveFixed<Unit, Unit, P>(s + j * C * sizeof(Raw), count, pairs, Uniform<Move>{Move(0)});
    for (std::size_t p = 0; p < P; ++p) {
      const PerChannel<Conv, 2> two{{cv[2 * p], cv[2 * p + 1]}};
      deinterleave2<T, Raw>(reinterpret_cast<const std::uint8_t*>(stage[p]), count, d[2 * p] + j,
                            d[2 * p + 1] + j, two);
    }
  };
  forEachStage<kStageGroups>(n, pass);
}

// Narrowing conversion of several channels with one converter for all:
// converting the interleaved stream first (a contiguous loop) and
// de-interleaving the narrow result second sends fewer bytes through the
// shuffles of the de-interleave. The stage stays in the first-level cache.
template <class T, class Raw, std::size_t C, class Conv>
void narrowThenDeinterleave(const std::uint8_t* s, std::size_t n, T* const* d, const Conv& conv) noexcept {
  constexpr std::size_t kStageGroups = 64;
  T stage[kStageGroups * C];
  const Uniform<Converter<T, zudatamanip::StaticCastModifier>> copy{
      Converter<T, zudatamanip::StaticCastModifier>(0)};
  const auto pass = [&](std::size_t j, std::size_t count) noexcept {
    deinterleave1<T, Raw>(s + j * C * sizeof(Raw), count * C, stage, Uniform<Conv>{conv});
    T* out[C];
    for (std::size_t i = 0; i < C; ++i) {
      out[i] = d[i] + j;
    }
    deinterleaveFixed<T, T, C>(reinterpret_cast<const std::uint8_t*>(stage), count, out, copy);
  };
  forEachStage<kStageGroups>(n, pass);
}

// Bytes of each 64-bit word whose position has bit log2(unit) clear: the select mask of the
// wide kernels' exchange rounds.
constexpr std::uint64_t lowHalves(std::size_t unit) noexcept {
  return unit == 1 ? 0x00FF00FF00FF00FFull : unit == 2 ? 0x0000FFFF0000FFFFull : 0x00000000FFFFFFFFull;
}

// The groups a wide kernel leaves at the end of a block, from group j on, go through the
// portable kernels; they are fewer than one register's worth.
template <class T, class Raw, std::size_t C, class Convs>
void deinterleaveRest(const std::uint8_t* s, std::size_t j, std::size_t n, T* const* d,
                      const Convs& cv) noexcept {
  if (j >= n) return;
  T* rest[C];
  for (std::size_t c = 0; c < C; ++c) {
    rest[c] = d[c] + j;
  }
  deinterleaveFixed<T, Raw, C>(s + j * C * sizeof(Raw), n - j, rest, cv);
}

template <class T, class Raw, std::size_t C, class Conv>
void narrowThenDeinterleaveRest(const std::uint8_t* s, std::size_t j, std::size_t n, T* const* d,
                                const Conv& conv) noexcept {
  if (j >= n) return;
  T* rest[C];
  for (std::size_t c = 0; c < C; ++c) {
    rest[c] = d[c] + j;
  }
  narrowThenDeinterleave<T, Raw, C>(s + j * C * sizeof(Raw), n - j, rest, conv);
}

}  // namespace kernels
}  // namespace zusdo
