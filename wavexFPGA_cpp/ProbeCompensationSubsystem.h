#pragma once
// The probe compensation signal generator of the scope FPGA (present in some bitfiles).

#include <cstdint>

#include "wavexFPGA_cpp_regmap/ProbeCompensationSubsystem_regmap.h"
#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"

namespace wavexFPGA {

class ProbeCompensationSubsystem {
 public:
  static constexpr std::uint16_t versionNumber = 0;
  static constexpr std::uint16_t oldestCompatibleVersionNumber = 0;

  ProbeCompensationSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context);
  virtual ~ProbeCompensationSubsystem() = default;

  // The low 16 bits of the count, written when they changed; a count whose low 16 bits are 0
  // throws -52003 and changes nothing. Register errors throw unless unwinding.
  void setFirstCount(std::uint32_t count);
  void setSecondCount(std::uint32_t count);
  // Throw unless unwinding, so that the output can be switched off from a destructor.
  void setOutputEnable(bool on);
  void setPulseBit(bool bit);

  ProbeCompensationSubsystem_regmap::tProbeCompensationSubsystem& regmap() noexcept { return map_; }

 private:
  void write(std::uint32_t fieldId, std::uint64_t value);

  zuifw::RegisterAccess access_;
  ProbeCompensationSubsystem_regmap::tProbeCompensationSubsystem map_;
};

}  // namespace wavexFPGA
