#include "zusdo/fetch/KernelSet.h"

#include <algorithm>
#include <atomic>

namespace zusdo {
namespace kernels {

namespace {

KernelSet detect() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  // libgcc also checks that the operating system saves the AVX-512 registers.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi")) {
    return KernelSet::avx512;
  }
  // As for AVX-512, true only where the operating system saves the YMM registers.
  if (__builtin_cpu_supports("avx2")) {
    return KernelSet::avx2;
  }
#endif
  return KernelSet::baseline;
}

std::atomic<KernelSet> cap{KernelSet::avx512};

}  // namespace

KernelSet activeKernelSet() noexcept {
  static const KernelSet supported = detect();
  return std::min(supported, cap.load(std::memory_order_relaxed));
}

void limitKernelSet(KernelSet widest) noexcept { cap.store(widest, std::memory_order_relaxed); }

}  // namespace kernels
}  // namespace zusdo
