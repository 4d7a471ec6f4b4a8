/*
 * Computes the frequency-domain nodes. The amplitude-spectrum node pads the waveform with zeros up
 * to a power of two P and calls one kernel that fills its own P/2 bins and the phase array of the
 * node wired under its phase role; its value is P. The phase node only evaluates that amplitude
 * node. The FFT-frequency node scans the amplitude bins for the largest one. The dB node rewrites
 * the graph's output array in place, relative to the peak amplitude it gets by role.
 */
#include "measurements/measFrequencyDomainNodes.h"

#include <algorithm>
#include <cmath>

#include "measurements/measGraph.h"
#include "measurements/measRoles.h"

namespace {

using namespace measRoles;

// This is the largest power of two a uint32_t holds, so a record longer than this has no padded
// length.
constexpr uint32_t kLargestLength = 2147483648u;  // 2^31

// The smallest power of two not below n, found by halving from 2^31; 0 beyond 2^31.
uint32_t paddedLength(uint32_t n) noexcept {
  if (n > kLargestLength) return 0;
  // Trace for n = 1000: the loop halves p while n <= p/2 and stops at p = 1024, because 1000 >
  // 512. For n = 1024 it also stops at 1024. For n = 0 or 1 it runs down to p = 1.
  uint32_t p = kLargestLength;
  while (p > 1 && n <= p / 2) p /= 2;
  return p;
}

}  // namespace

// This gives 0 both for n above 2^31 and for n of 0 or 1, where P is 1.
uint32_t measAmpSpectrum::outputLength(uint32_t n) noexcept { return paddedLength(n) / 2; }

double measAmpSpectrum::compute(const double* v, uint32_t n, double dx, double) noexcept {
  if (n > kLargestLength) return fail(measTooFewSamples);
  const uint32_t P = paddedLength(n);
  // A padded length of 1 (n of 0 or 1) would leave P/2 = 0 bins.
  if (P < 2) return fail(measTooFewSamples);
  // The kernel writes the phase values into this provider's array, so a graph without that wire
  // cannot compute.
  auto* phaseNode = dynamic_cast<baseArrayMeas*>(provider(kRolePhase));
  if (phaseNode == nullptr) return fail(measNoNode);
  measArray& phase = phaseNode->array;
  // The transform reads the samples where they are when they fill P, else a copy followed by
  // zeros up to P.
  const double* samples = v;
  if (n < P) {
    if (work_.reserve(P) != measOk) return fail(measNoMemory);
    std::copy(v, v + n, work_.data);
    std::fill(work_.data + n, work_.data + P, 0.0);
    samples = work_.data;
  }
  // Both arrays must hold P/2 values before the kernel writes them. The counts and x axes are set
  // even when the kernel then reports a failure.
  if (array.reserve(P / 2) != measOk || phase.reserve(P / 2) != measOk) return fail(measNoMemory);
  array.count = phase.count = P / 2;
  double df = 0;
  // The kernel receives both the padded length P and the real sample count n; tables_ is reused
  // across calls.
  const int32_t code =
      measKernels::ampPhaseSpectrum(samples, P, n, true, array.data, phase.data, &df, dx, tables_);
  array.xIncrement = phase.xIncrement = df;
  array.initialX = phase.initialX = 0;
  // A nonzero kernel code is turned into the graph's status type before the node fails.
  if (code != 0) return fail(measKernels::kernelStatus(code));
  // For example, 1000 samples give the value 1024 and 512 bins.
  return P;
}

double measPhaseSpectrum::compute(const double*, uint32_t, double, double) noexcept {
  // The phase array is filled as a side effect of computing the amplitude node wired under this
  // role, so evaluating that node is the whole computation.
  return evaluateRole(kRoleSpectrumAmplitude);
}

double measFFTFrequency::compute(const double*, uint32_t, double, double) noexcept {
  baseMeas* spectrum = provider(kRoleSpectrumAmplitude);
  spectrum->evaluate();
  // The provider's failure is already recorded, so nothing is scanned.
  if (failed()) return 1.0;
  const uint32_t bins = spectrum->arrayLength();
  // At least two bins above 0 Hz are required. Bin 0 is never a candidate, because the scan starts
  // at bin 1.
  if (bins <= 2) return fail(measTooFewSamples);
  uint32_t peak = 1;
  double largest = spectrum->arrayElement(1);
  for (uint32_t i = 2; i < bins; ++i) {
    const double a = spectrum->arrayElement(i);
    // Strictly greater, so a tie keeps the lower-frequency bin.
    if (a > largest) {
      largest = a;
      peak = i;
    }
  }
  // The peak's amplitude goes to the node wired under the peak-amplitude role, so that node never
  // scans the spectrum again.
  handTo(kRolePeakAmplitude, largest);
  return spectrum->arrayX(peak);
}

uint32_t measDbConversion::outputLength(uint32_t n) noexcept {
  // Taking the spectrum's length lets a processing step size its stage for the spectrum's bins
  // rather than for the sample count.
  return provider(kRoleSpectrum)->outputLength(n);
}

double measDbConversion::compute(const double*, uint32_t, double, double) noexcept {
  computed = false;
  provider(kRoleSpectrum)->evaluate();
  if (failed()) return 1.0;
  measArray& out = graph->output;
  // The loop is clamped to the capacity, so it never writes past the borrowed buffer even if the
  // count claims more.
  const uint32_t count = std::min(out.count, out.capacity);
  if (count == 0 || out.data == nullptr) return fail(measNoWaveform);
  const double reference = evaluateRole(kRolePeakAmplitude);
  if (failed()) return 1.0;
  // The dB ratio divides by the reference, so a zero peak is refused rather than producing
  // infinities.
  if (reference == 0) return fail(measZeroPeakAmplitude);
  // A bin equal to the reference gives 0 dB; a bin at half the reference gives about -6.02 dB.
  for (uint32_t i = 0; i < count; ++i) out.data[i] = 20 * std::log10(out.data[i] / reference);
  return 1.0;
}
