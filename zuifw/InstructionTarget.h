#pragma once
// The register bus as its users see it: reads and writes of subsystem registers, addressed by
// an 8-bit target (an address space of the FPGA) and an address.

#include <cstddef>
#include <cstdint>

#include "support/zuapal/tStatus.h"

namespace zuifw {

struct ReadRequest {
  std::uint8_t target;
  std::uint64_t address;
};

struct WriteRequest {
  std::uint8_t target;
  std::uint64_t address;
  std::uint64_t value;
};

// Every operation but getFifoDepth does nothing when the status already holds an error.
// Time-outs are milliseconds of each handshake wait; -1 waits without limit, other negative
// values are refused with -52005. The operations block the caller while the FPGA answers and
// hold the bus's lock for the whole transaction.
class InstructionTarget {
 public:
  virtual ~InstructionTarget() = default;
  // readMany of one request.
  virtual void read(const ReadRequest* request, std::uint64_t* value, nZUAPALS100::tStatus& status,
                    std::int32_t timeoutMs) = 0;
  // Queues every read, then collects the results in order (0 for results never collected).
  virtual void readMany(const ReadRequest* requests, std::size_t count, std::uint64_t* values,
                        nZUAPALS100::tStatus& status, std::int32_t timeoutMs) = 0;
  // writeMany of one request.
  virtual void write(const WriteRequest* request, bool waitForCompletion, nZUAPALS100::tStatus& status,
                     std::int32_t timeoutMs) = 0;
  // Queues every write; with waitForCompletion, waits until the FPGA has carried out the last.
  virtual void writeMany(const WriteRequest* requests, std::size_t count, bool waitForCompletion,
                         nZUAPALS100::tStatus& status, std::int32_t timeoutMs) = 0;
  // Restarts the instruction path and pulses the bus's reset.
  virtual void reset(nZUAPALS100::tStatus& status) = 0;
  // Sizes the host buffer of the instruction FIFO.
  virtual void configureFifoDepth(std::uint32_t requestedDepth, nZUAPALS100::tStatus& status) = 0;
  // The depth the instruction FIFO was given; 0 before.
  virtual std::uint32_t getFifoDepth() = 0;
};

}  // namespace zuifw
