#pragma once
// The FIFO register bus: instruction words go to the FPGA through a host-to-FPGA DMA FIFO;
// read results and write completions come back through a handshake over the control,
// status and data registers.

#include <pthread.h>

#include <cstdint>
#include <vector>

#include "zuifw/InstructionTarget.h"
#include "zuisl/Fifo.h"
#include "zuisl/Register.h"

namespace zuifw {

// Instruction word: bits 0-7 target, 8-39 value bits, 40-55 address bits, 56-63 opcode.
enum Opcode : std::uint8_t {
  kOpcodeWrite = 0x00,
  kOpcodeWriteWithCompletion = 0x01,
  kOpcodeRead = 0x02,
  kOpcodeWriteExtension = 0x04,
  kOpcodeReadExtension = 0x06,
};

// Appends the one or two words of a request.
void encodeRead(const ReadRequest& request, std::vector<std::uint64_t>& words);
void encodeWrite(const WriteRequest& request, bool withCompletion, std::vector<std::uint64_t>& words);

class FIFORegBus : public InstructionTarget {
 public:
  static constexpr std::uint32_t kDefaultFifoDepth = 10240;
  static constexpr std::size_t kChunkWords = 256;

  // Keeps the resources without owning them. Creates the bus's lock (recursive, priority
  // inheritance; a failure records -52003) and configures the instruction FIFO's depth.
  FIFORegBus(zuisl::Register<unsigned int>* control, zuisl::Register<unsigned int>* status,
             zuisl::Register<unsigned long>* data, zuisl::Fifo<unsigned long>* instructions,
             nZUAPALS100::tStatus& constructionStatus, bool noTimeout = false);
  FIFORegBus(const FIFORegBus&) = delete;
  FIFORegBus& operator=(const FIFORegBus&) = delete;
  ~FIFORegBus() override;

  void read(const ReadRequest* request, std::uint64_t* value, nZUAPALS100::tStatus& status,
            std::int32_t timeoutMs) override;
  void readMany(const ReadRequest* requests, std::size_t count, std::uint64_t* values, nZUAPALS100::tStatus& status,
                std::int32_t timeoutMs) override;
  void write(const WriteRequest* request, bool waitForCompletion, nZUAPALS100::tStatus& status,
             std::int32_t timeoutMs) override;
  void writeMany(const WriteRequest* requests, std::size_t count, bool waitForCompletion,
                 nZUAPALS100::tStatus& status, std::int32_t timeoutMs) override;
  void reset(nZUAPALS100::tStatus& status) override;
  void configureFifoDepth(std::uint32_t requestedDepth, nZUAPALS100::tStatus& status) override;
  std::uint32_t getFifoDepth() override;

 private:
  enum class Wait { DataReady, DataAcknowledged, Completion, CompletionAcknowledged };
  class Lock;

  bool usable(nZUAPALS100::tStatus& status, std::int32_t timeoutMs);
  void send(std::vector<std::uint64_t>& words, nZUAPALS100::tStatus& status, std::int32_t timeoutMs);
  void waitFor(Wait kind, nZUAPALS100::tStatus& status, std::int32_t timeoutMs);
  void releaseControl(nZUAPALS100::tStatus& status);
  // Restarts the instruction FIFO and pulses the control register 3, then 0. Lock held.
  void restartProtocol(nZUAPALS100::tStatus& status);
  // After a failed transaction, so that nothing of it is left for the next one. Lock held.
  void recover();
  // Runs the restart that a failed recovery owes before a transaction; false (with the
  // status set) while it still fails. Lock held.
  bool restartIfDue(nZUAPALS100::tStatus& status);

  zuisl::Register<unsigned int>* control_;
  zuisl::Register<unsigned int>* status_;
  zuisl::Register<unsigned long>* data_;
  zuisl::Fifo<unsigned long>* instructions_;
  bool noTimeout_;
  pthread_mutex_t mutex_{};
  bool mutexValid_ = false;
  std::uint32_t fifoDepth_ = 0;
  // A recovery that failed leaves the FPGA's side of the handshake unknown (a result or a
  // completion may still be handed over): the next transaction restarts the protocol first.
  bool restartDue_ = false;
};

}  // namespace zuifw
