// The data of a simulated board: on even channels a sine, on odd channels a square wave, ten
// periods per record, with noise on top, quantised to the configured resolution and written
// in the fetch's data type.
#ifndef ZUSDO_SIMULATED_SIMULATEDWAVEFORMGENERATOR_H
#define ZUSDO_SIMULATED_SIMULATEDWAVEFORMGENERATOR_H

#include <cstdint>
#include <vector>

namespace zusdo {

class SimulatedWaveformGenerator {
 public:
  struct ChannelScaling {
    double range = 0.0;
    double offset = 0.0;
  };

  explicit SimulatedWaveformGenerator(std::uint64_t numberOfChannels);

  void setResolutionBits(std::int32_t bits) noexcept { resolutionBits_ = bits; }
  void setNoise(double noise) noexcept { noise_ = noise; }
  void setSampleRate(double rate) noexcept { sampleRate_ = rate; }
  void setRecordLength(std::uint64_t samples) noexcept { recordLength_ = samples; }
  void setPretriggerSamples(std::uint64_t samples) noexcept { pretriggerSamples_ = samples; }
  void setImmediateTrigger(bool immediate) noexcept { immediateTrigger_ = immediate; }
  // A new acquisition: new random phase and offset per record, read positions back to 0.
  void restart() noexcept;
  // Range and offset of a channel's doubles; a channel beyond the board throws std::out_of_range.
  void setChannelScaling(std::uint32_t channel, double range, double offset);
  const ChannelScaling& channelScaling(std::uint32_t channel) const { return scaling_.at(channel); }

  std::uint64_t numberOfChannels() const noexcept { return numberOfChannels_; }
  std::int32_t resolutionBits() const noexcept { return resolutionBits_; }
  double noise() const noexcept { return noise_; }
  double sampleRate() const noexcept { return sampleRate_; }
  std::uint64_t recordLength() const noexcept { return recordLength_; }
  std::uint64_t pretriggerSamples() const noexcept { return pretriggerSamples_; }
  bool immediateTrigger() const noexcept { return immediateTrigger_; }

  // Writes count samples of the channel's record into buffer in the data type (1, 2, 4: signed
  // integers of that many bytes, 8: doubles; any other type writes nothing), starting offset
  // samples from the position relativeTo names; absoluteX and relativeX receive the record's
  // initial X values. A channel beyond the board throws std::out_of_range.
  void generate(std::uint32_t channel, std::uint64_t recordNumber, std::uint64_t count, std::int64_t offset,
                std::int32_t relativeTo, std::int32_t dataType, void* buffer, double& absoluteX,
                double& relativeX);

 private:
  std::uint32_t resolutionMask() const noexcept;

  std::uint64_t numberOfChannels_;
  std::int32_t resolutionBits_ = 32;
  double noise_ = 0.0;
  double sampleRate_ = 0.0;
  std::uint64_t recordLength_ = 0;
  std::uint64_t pretriggerSamples_ = 0;
  bool immediateTrigger_ = false;
  std::uint64_t lastRecord_ = ~std::uint64_t{0};
  double cachedPhase_ = 0.0;
  double cachedOffset_ = 0.0;
  std::vector<ChannelScaling> scaling_;
  std::vector<double> lastEnd_;
};

}  // namespace zusdo

#endif
