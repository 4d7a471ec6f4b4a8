#pragma once
// A register bus straight onto the simulated board's model: every instruction is one access
// of the board, carried out at once, noted in the model's trace with its wait flag and
// time-out, and counted. Faults can be injected per access; an optional latency is spent per
// instruction (the benchmarks' stand-in for the real bus's round trip).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"
#include "support/zuapal/tStatus.h"
#include "zuifw/InstructionTarget.h"
#include "zuifw/SubsystemMap.h"
#include "zuifw/zuifwErrors.h"

namespace zutest {

class BoardBus : public zuifw::InstructionTarget {
 public:
  explicit BoardBus(zufpgasim::Board& board) : board_(board) {}

  // The code an access fails with (0: none); a failing access reaches no register.
  std::function<std::int64_t(const zufpgasim::BoardAccess& access)> fault;
  std::chrono::nanoseconds latency{0};
  std::uint64_t instructions = 0;

  void read(const zuifw::ReadRequest* request, std::uint64_t* value, nZUAPALS100::tStatus& status,
            std::int32_t timeoutMs) override {
    readMany(request, 1, value, status, timeoutMs);
  }
  void readMany(const zuifw::ReadRequest* requests, std::size_t count, std::uint64_t* values,
                nZUAPALS100::tStatus& status, std::int32_t timeoutMs) override {
    for (std::size_t i = 0; i < count; ++i) values[i] = 0;
    for (std::size_t i = 0; i < count && !status.isError(); ++i)
      values[i] = carryOut(false, requests[i].target, requests[i].address, 0, false, status, timeoutMs);
  }
  void write(const zuifw::WriteRequest* request, bool waitForCompletion, nZUAPALS100::tStatus& status,
             std::int32_t timeoutMs) override {
    writeMany(request, 1, waitForCompletion, status, timeoutMs);
  }
  void writeMany(const zuifw::WriteRequest* requests, std::size_t count, bool waitForCompletion,
                 nZUAPALS100::tStatus& status, std::int32_t timeoutMs) override {
    for (std::size_t i = 0; i < count && !status.isError(); ++i)
      carryOut(true, requests[i].target, requests[i].address, requests[i].value, waitForCompletion, status,
               timeoutMs);
  }
  void reset(nZUAPALS100::tStatus&) override {}
  void configureFifoDepth(std::uint32_t, nZUAPALS100::tStatus&) override {}
  std::uint32_t getFifoDepth() override { return 0; }

 private:
  std::uint64_t carryOut(bool write, std::uint8_t target, std::uint64_t address, std::uint64_t value, bool wait,
                         nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {
    if (status.isError()) return 0;
    if (timeoutMs < -1) {
      zuifw::raiseStatus(status, nZUAPALS100_tStatus_kInvalidParameter);
      return 0;
    }
    ++instructions;
    if (latency.count() > 0) {
      const auto until = std::chrono::steady_clock::now() + latency;
      while (std::chrono::steady_clock::now() < until) {
      }
    }
    zufpgasim::BoardModel* model = board_.model.get();
    zufpgasim::BoardAccess access{write, 0, 0, static_cast<std::uint32_t>(address), value, wait, timeoutMs, false};
    if (model != nullptr) model->resolve(target, address, &access.block, &access.instance, &access.offset);
    const std::int64_t injected = fault ? fault(access) : 0;
    std::uint64_t result = 0;
    if (injected != 0) {
      zuifw::raiseStatus(status, injected);
    } else {
      bool error = false;
      std::int64_t errorValue = 0;
      result = board_.bus(0).access(write, target, address, value, &error, &errorValue);
      if (error) {
        zuifw::raiseStatus(status, errorValue == 1  ? zuifw_errors::kErrorFpgaReportedError
                                   : errorValue < 0 ? errorValue
                                                    : zuifw_errors::kErrorFpgaUnknownError);
      }
    }
    const bool failed = status.isError();
    if (failed) result = 0;
    if (model != nullptr) model->note(write, target, address, write ? value : result, wait, timeoutMs, failed);
    return result;
  }

  zufpgasim::Board& board_;
};

// A fresh board loaded with the digitizer's design, reached through a BoardBus, with the
// subsystem map read and the scope's context (the root of the board's blocks) found.
struct DirectBoard {
  explicit DirectBoard(const zufpgasim::Design& design = zufpgasim::digitizerDesign(),
                       const char* resource = "PXI1Slot5")
      : board(zufpgasim::board(resource)) {
    board.load(design);
    bus = std::make_unique<BoardBus>(board);
    map = std::make_unique<zuifw::SubsystemMap>(bus.get(), mapStatus);
    zuifw::ContextInterface* device = map->getContext(0, mapStatus);
    if (device != nullptr) root = device->findSubsystem(2000, 0, mapStatus);
    model().clearLogs();
    bus->instructions = 0;
  }
  ~DirectBoard() { zufpgasim::reset(); }
  DirectBoard(const DirectBoard&) = delete;
  DirectBoard& operator=(const DirectBoard&) = delete;

  zufpgasim::BoardModel& model() { return *board.model; }
  // The context of a board block below the scope (400 and 402 directly, their children below).
  zuifw::ContextInterface* context(std::uint16_t uid, std::uint8_t instance = 0) {
    nZUAPALS100::tStatus status;
    for (std::uint16_t parent : {0, 400, 402}) {
      zuifw::ContextInterface* from = parent == 0 ? root : root->findSubsystem(parent, 0, status);
      nZUAPALS100::tStatus search;
      if (from != nullptr) {
        if (zuifw::ContextInterface* found = from->findSubsystem(uid, instance, search)) return found;
      }
    }
    return nullptr;
  }

  zufpgasim::Board& board;
  std::unique_ptr<BoardBus> bus;
  nZUAPALS100::tStatus mapStatus;
  std::unique_ptr<zuifw::SubsystemMap> map;
  zuifw::ContextInterface* root = nullptr;
};

}  // namespace zutest
