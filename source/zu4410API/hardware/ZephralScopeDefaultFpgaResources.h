// The register-map subsystems of the scope FPGA that the back end uses directly. A subsystem
// the running bitfile lacks (or whose version does not fit) stays absent.
#ifndef ZU4410API_HARDWARE_ZEPHRALSCOPEDEFAULTFPGARESOURCES_H
#define ZU4410API_HARDWARE_ZEPHRALSCOPEDEFAULTFPGARESOURCES_H

#include <cstdint>
#include <memory>

#include "wavexFPGA_cpp/DatapathControlSubsystem.h"
#include "wavexFPGA_cpp/DecimationSubsystem.h"
#include "wavexFPGA_cpp/FIRFilterSubsystem.h"
#include "wavexFPGA_cpp/FetchChannelSelectSubsystem.h"
#include "wavexFPGA_cpp/FiltersSubsystem.h"
#include "wavexFPGA_cpp/ProbeCompensationSubsystem.h"
#include "wavexFPGA_cpp/TriggerSubsystem.h"

namespace zu4410API {

class ZephralScopeDefaultFpgaResources {
 public:
  // Creates the subsystems 2004, 2001, 2003, 2005, 2007, 2002 and 2006 below the scope context.
  // Throws when a version check fails with an error; those created are deleted, last first.
  ZephralScopeDefaultFpgaResources(std::uint32_t fpgaSession, zuifw::FIFORegBus& bus,
                                   zuifw::ContextInterface& scopeContext);
  virtual ~ZephralScopeDefaultFpgaResources();

  // A missing subsystem throws -52006.
  wavexFPGA::DatapathControlSubsystem& getDatapathControl();
  wavexFPGA::DecimationSubsystem& getDecimation();
  wavexFPGA::FetchChannelSelectSubsystem& getFetchChannelSelect();
  wavexFPGA::TriggerSubsystem& getTrigger();
  wavexFPGA::ProbeCompensationSubsystem& getProbeCompensation();
  bool hasProbeCompensation() const noexcept { return probeCompensation_ != nullptr; }

 private:
  std::unique_ptr<wavexFPGA::DatapathControlSubsystem> datapathControl_;
  std::unique_ptr<wavexFPGA::DecimationSubsystem> decimation_;
  std::unique_ptr<wavexFPGA::FetchChannelSelectSubsystem> fetchChannelSelect_;
  std::unique_ptr<wavexFPGA::FiltersSubsystem> filters_;
  std::unique_ptr<wavexFPGA::FIRFilterSubsystem> firFilter_;
  std::unique_ptr<wavexFPGA::TriggerSubsystem> trigger_;
  std::unique_ptr<wavexFPGA::ProbeCompensationSubsystem> probeCompensation_;
};

}  // namespace zu4410API

#endif
