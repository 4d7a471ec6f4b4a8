#pragma once

#include <cstdint>

namespace zumrecacq {

// The sink the acquisition engine pours the bytes of one record into, block by
// block, as it drains them from the fetch FIFO. The engine knows nothing of
// channels or output types; the sink owns the de-interleaving and conversion.
class DataConsumerStrategyInterface {
 public:
  // Converts the bytes data[offset .. length) and appends them to the bound
  // destinations. Throws zuerr::Exception when offset exceeds length or the
  // consumer is not bound; never blocks, never allocates.
  virtual void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) = 0;

  // Told the outcome of a direct transfer the consumer took on: the bytes of one sample and
  // the data the transfer moved; the default ignores it.
  virtual void completeDirectTransfer(std::uint32_t sampleBytes, const std::uint8_t* data, std::uint64_t dataBytes);

  // Kept for layout compatibility of the table; does nothing.
  virtual void reserved();

  // Asked before a record's data moves whether the consumer takes it by a
  // direct transfer of its own; the default declines (false).
  virtual bool prepareDirectTransfer();

  virtual ~DataConsumerStrategyInterface();

  // Binds the destination arrays of one record (one per channel, each of
  // samplesPerChannel elements) and resets every counter.
  virtual void init(void** destinations, std::uint32_t channelCount, std::uint64_t samplesPerChannel) = 0;

  // Reports the channels written by the last consume and the samples per
  // channel written since init. Either pointer may be null.
  virtual void getConsumed(std::uint64_t* channelsWritten, std::uint64_t* samplesWritten) const = 0;

 protected:
  DataConsumerStrategyInterface() = default;
  DataConsumerStrategyInterface(const DataConsumerStrategyInterface&) = default;
  DataConsumerStrategyInterface& operator=(const DataConsumerStrategyInterface&) = default;
};

}  // namespace zumrecacq
