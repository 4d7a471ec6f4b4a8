/*
 * Produces the samples a simulated board returns on fetch. Configuration arrives through the
 * setters, and setChannelScaling supplies the range and offset used only for double output.
 * generate draws a random phase, and with an immediate trigger a random offset, once per record
 * number, and every channel fetched for that record reuses them. Each channel keeps the time where
 * its last fetch ended, so read-pointer fetches continue from there. restart clears the record
 * number and those positions for a new acquisition.
 */
#include "zusdo/simulated/SimulatedWaveformGenerator.h"

#include <cmath>
#include <cstdlib>

#include "zusdo/types/Enumerations.h"

namespace zusdo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kFullScale = 1825361099.95;
constexpr double kRandMax = 2147483647.0;

// The sample code of a value: saturated to int32; a value that is not a number (a record
// length or rate of 0 makes the phase infinite) gives 0 rather than an undefined conversion.
std::int32_t codeOf(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

SimulatedWaveformGenerator::SimulatedWaveformGenerator(std::uint64_t numberOfChannels)
    : numberOfChannels_(numberOfChannels),
      scaling_(static_cast<std::size_t>(numberOfChannels)),
      lastEnd_(static_cast<std::size_t>(numberOfChannels), 0.0) {}

void SimulatedWaveformGenerator::restart() noexcept {
  lastRecord_ = ~std::uint64_t{0};
  for (double& end : lastEnd_) end = 0.0;
}

void SimulatedWaveformGenerator::setChannelScaling(std::uint32_t channel, double range, double offset) {
  ChannelScaling& entry = scaling_.at(channel);
  entry.range = range;
  entry.offset = offset;
}

// The top resolutionBits bits of a 32-bit word; a resolution outside 1 to 32 keeps every bit.
std::uint32_t SimulatedWaveformGenerator::resolutionMask() const noexcept {
  // Bits of 0 or less would shift by 32 or more, which is undefined for a 32-bit value, so they
  // are caught first; for 12 bits the shift is 20, giving 0xFFF00000.
  if (resolutionBits_ < 1 || resolutionBits_ >= 32) return 0xFFFFFFFFu;
  return 0xFFFFFFFFu << (32 - resolutionBits_);
}

void SimulatedWaveformGenerator::generate(std::uint32_t channel, std::uint64_t recordNumber,
                                          std::uint64_t count, std::int64_t offset, std::int32_t relativeTo,
                                          std::int32_t dataType, void* buffer, double& absoluteX,
                                          double& relativeX) {
  double& end = lastEnd_.at(channel);
  const ChannelScaling scaling = scaling_.at(channel);
  const double si = 1.0 / sampleRate_;
  // Ten periods span one record: 1000 samples at 1e6 samples per second last 1 ms, so the
  // frequency is 10 kHz.
  const double frequency = 10.0 / (static_cast<double>(recordLength_) * si);
  absoluteX = 0.0;

  // lastRecord_ starts as all ones, so the first fetch after construction or restart always draws
  // new values.
  if (recordNumber != lastRecord_) {
    lastRecord_ = recordNumber;
    // The phase is a random fraction of one sample interval, in seconds.
    cachedPhase_ = std::rand() / kRandMax / sampleRate_;
    // Without an immediate trigger the offset is 0, so records differ only by their sub-sample
    // phase.
    cachedOffset_ = immediateTrigger_ ? std::rand() / kRandMax * static_cast<double>(recordLength_) : 0.0;
  }

  relativeX = cachedPhase_;
  double base = cachedPhase_;
  switch (relativeTo) {
    // Starts where this channel's previous fetch ended, so consecutive read-pointer fetches join
    // without a gap.
    case kFetchRelativeToReadPointer:
      base = end;
      break;
    case kFetchRelativeToPretrigger:
    case kFetchRelativeToNow:
    case kFetchRelativeToStart:
      // Steps back over the pretrigger samples: 100 of them at 1e6 samples per second move the
      // start 100 µs earlier.
      base = cachedPhase_ - static_cast<double>(pretriggerSamples_) * si;
      break;
    default:
      break;
  }
  relativeX = static_cast<double>(offset) * si + base;
  // Kept for the next read-pointer fetch: 500 samples at 1e6 samples per second from relativeX 0
  // leave end at 500 µs.
  end = relativeX + static_cast<double>(count) * si;

  // Channel 1 gets half the amplitude of channel 0, channel 2 a third.
  const double amplitude = kFullScale / (channel + 1.0);
  const double noiseSpan = noise_ * 2.0 * amplitude;
  const std::uint32_t mask = resolutionMask();
  const bool square = (channel % 2) == 1;
  const double gain = scaling.range / 4294967295.0;

  for (std::uint64_t n = 0; n < count; ++n) {
    double s = std::sin((static_cast<double>(n) * si + relativeX - cachedOffset_) * 2.0 * kPi * frequency) *
               amplitude;
    // Odd channels clip the sine's sign to a square wave at 96% of the amplitude.
    if (square) s = s > 0 ? 0.96 * amplitude : -0.96 * amplitude;
    const double v = std::rand() / kRandMax * noiseSpan + s;
    // Masking clears the bits below the resolution; the integer types then keep the top 8 or 16
    // bits by shifting.
    const auto code = static_cast<std::int32_t>(static_cast<std::uint32_t>(codeOf(v)) & mask);
    switch (dataType) {
      case kFetchDataTypeInt8:
        static_cast<std::int8_t*>(buffer)[n] = static_cast<std::int8_t>(code >> 24);
        break;
      case kFetchDataTypeInt16:
        static_cast<std::int16_t*>(buffer)[n] = static_cast<std::int16_t>(code >> 16);
        break;
      case kFetchDataTypeInt32:
        static_cast<std::int32_t*>(buffer)[n] = code;
        break;
      case kFetchDataTypeDouble:
        static_cast<double*>(buffer)[n] = code * gain + scaling.offset;
        break;
      default:
        // An unknown type writes nothing, but the random draws and the channel's end position have
        // already been updated.
        return;
    }
  }
}

}  // namespace zusdo
