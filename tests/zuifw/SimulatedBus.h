#pragma once
// A register bus over the simulated board: a session of the FPGA interface library on a
// board loaded with a design, the bus resources found in its bitfile and the bus on top.

#include <memory>

#include "ZuFpgaDll.h"
#include "ZuFpgaSim.h"
#include "support/zuapal/tStatus.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterBusFpgaResources.h"
#include "zuisl/Bitfile.h"

namespace zutest {

struct SimulatedBus {
  explicit SimulatedBus(const zufpgasim::Design& design = zufpgasim::digitizerDesign()) {
    zufpgasim::reset();
    zufpgasim::registerBitfile("simulated.wirobitx", design);
    ZuFpgaDll_Open("simulated.wirobitx", nullptr, "PXI1Slot2", 0x80000000u, &session);
    board = zufpgasim::boardOfSession(session);
    bitfile = std::make_unique<zuisl::BitfilePexaShared>(session);
    resources = std::make_unique<zuifw::RegisterBusFpgaResourcesHw>(*bitfile, session);
    bus = std::make_unique<zuifw::FIFORegBus>(resources->controlRegister(), resources->statusRegister(),
                                              resources->dataRegister(), resources->instructionFifo(),
                                              constructionStatus);
    fpga().clearLogs();
  }
  ~SimulatedBus() {
    bus.reset();
    ZuFpgaDll_Close(session, 1);
    zufpgasim::reset();
  }
  SimulatedBus(const SimulatedBus&) = delete;
  SimulatedBus& operator=(const SimulatedBus&) = delete;

  zufpgasim::RegisterBus& fpga() { return board->bus(0); }

  std::uint32_t session = 0;
  zufpgasim::Board* board = nullptr;
  std::unique_ptr<zuisl::BitfilePexaShared> bitfile;
  std::unique_ptr<zuifw::RegisterBusFpgaResourcesHw> resources;
  nZUAPALS100::tStatus constructionStatus;
  std::unique_ptr<zuifw::FIFORegBus> bus;
};

}  // namespace zutest
