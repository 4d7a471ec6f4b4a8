#pragma once

namespace zusdo {
namespace kernels {

// The instruction sets the sample conversions have kernels for, narrowest first.
enum class KernelSet : int {
  baseline,  // whatever the build targets (SSE2 on x86-64)
  avx2,      // AVX2: byte shuffles and unpacks inside 128-bit lanes
  avx512,    // AVX-512 F, BW, VL and VBMI: byte permutes across a whole register
};

// The widest set both this CPU and the operating system support, checked once,
// and no wider than the cap set by limitKernelSet.
KernelSet activeKernelSet() noexcept;

// Caps the kernel set the consumers use from their next conversion on, so the
// narrower kernels can be run on a CPU that has wider ones. Not meant for use
// while converting.
void limitKernelSet(KernelSet widest) noexcept;

}  // namespace kernels
}  // namespace zusdo
