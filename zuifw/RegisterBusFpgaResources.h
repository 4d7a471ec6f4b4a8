#pragma once
// The four FPGA resources of one register bus.

#include <cstdint>

#include "zuisl/Bitfile.h"
#include "zuisl/Fifo.h"
#include "zuisl/Register.h"

namespace zuifw {

class RegisterBusFpgaResources {
 public:
  virtual ~RegisterBusFpgaResources() = default;
  // The resources stay owned by the bundle.
  virtual zuisl::Register<unsigned int>* controlRegister() = 0;
  virtual zuisl::Register<unsigned int>* statusRegister() = 0;
  virtual zuisl::Register<unsigned long>* dataRegister() = 0;
  virtual zuisl::Fifo<unsigned long>* instructionFifo() = 0;
};

class RegisterBusFpgaResourcesHw : public RegisterBusFpgaResources {
 public:
  // Finds "fifo reg bus ctrl N", "fifo reg bus status N", "fifo reg bus data N" and
  // "reg.host instruction fifo N" in the bitfile; throws zuerr::Exception when one is missing.
  RegisterBusFpgaResourcesHw(zuisl::BitfileInterface& bitfile, std::uint32_t session, unsigned busNumber = 0);

  zuisl::Register<unsigned int>* controlRegister() override { return &control_; }
  zuisl::Register<unsigned int>* statusRegister() override { return &status_; }
  zuisl::Register<unsigned long>* dataRegister() override { return &data_; }
  zuisl::Fifo<unsigned long>* instructionFifo() override { return &instructions_; }

 private:
  zuisl::RegisterFpgaHw<unsigned int> control_;
  zuisl::RegisterFpgaHw<unsigned int> status_;
  zuisl::RegisterFpgaHw<unsigned long> data_;
  zuisl::FifoFpgaHw<unsigned long> instructions_;
};

}  // namespace zuifw
