/*
 * Builds the scope FPGA's register-map subsystems once, at construction, looking each one up by id
 * below the scope context and checking its version, and owns those that fit. A subsystem that
 * cannot be found or whose version is out of range stays null instead of failing construction. The
 * getters turn a null member into a resource-not-found exception only when a caller asks for that
 * subsystem, so a bitfile lacking a block fails only the operations that use it. Only an error
 * status from the version check itself aborts construction.
 */
#include "source/zu4410API/hardware/ZephralScopeDefaultFpgaResources.h"

#include "support/zuapal/tStatus.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"

namespace zu4410API {

namespace {

// Every getter below throws this same code, so the code alone does not say which subsystem was
// missing.
constexpr std::int32_t kResourceNotFound = static_cast<std::int32_t>(zuapalerr_resourceNotFound);

// The subsystem of that id below the scope, or null when the bitfile lacks it or its version
// does not fit this register map.
template <typename Subsystem>
std::unique_ptr<Subsystem> createSubsystem(std::uint16_t id, zuifw::FIFORegBus& bus,
                                           zuifw::ContextInterface& scopeContext) {
  // The lookup reports failure through this status rather than by throwing, and a lookup error is
  // folded into the null result below instead of being raised.
  nZUAPALS100::tStatus status;
  zuifw::ContextInterface* context = scopeContext.findSubsystem(id, 0, status);
  if (status.isError() || context == nullptr) return nullptr;
  // Both flags start false, so a check that sets neither one counts as a fit.
  bool tooOld = false;
  bool tooNew = false;
  context->checkVersion(Subsystem::versionNumber, Subsystem::oldestCompatibleVersionNumber, false, &tooOld, &tooNew,
                        status);
  // Unlike a failed lookup, an error from the version check is raised: the status is merged into
  // the exception so its code reaches the caller. The members already created are then destroyed
  // as the constructor unwinds.
  if (status.isError()) {
    zuerr::Exception error;
    status.mergeInto(error.status);
    throw error;
  }
  // A version outside the range this register map supports is treated as if the subsystem were
  // absent.
  if (tooOld || tooNew) return nullptr;
  return std::make_unique<Subsystem>(&bus, context);
}

// Returns a present subsystem by reference. The reference is owned by this object and is valid
// only while the object lives.
template <typename Subsystem>
Subsystem& require(const std::unique_ptr<Subsystem>& subsystem, const zuerr::ErrorConstantSite& site) {
  if (!subsystem) {
    zuerr::Exception error;
    error.status.setCodeWithConstant(kResourceNotFound, site);
    throw error;
  }
  return *subsystem;
}

}  // namespace

// The fpga session argument is not read. Each subsystem is looked up on its own, so one absent
// block does not stop the others from being created.
ZephralScopeDefaultFpgaResources::ZephralScopeDefaultFpgaResources(std::uint32_t, zuifw::FIFORegBus& bus,
                                                                   zuifw::ContextInterface& scopeContext) {
  datapathControl_ = createSubsystem<wavexFPGA::DatapathControlSubsystem>(2004, bus, scopeContext);
  decimation_ = createSubsystem<wavexFPGA::DecimationSubsystem>(2001, bus, scopeContext);
  fetchChannelSelect_ = createSubsystem<wavexFPGA::FetchChannelSelectSubsystem>(2003, bus, scopeContext);
  filters_ = createSubsystem<wavexFPGA::FiltersSubsystem>(2005, bus, scopeContext);
  firFilter_ = createSubsystem<wavexFPGA::FIRFilterSubsystem>(2007, bus, scopeContext);
  trigger_ = createSubsystem<wavexFPGA::TriggerSubsystem>(2002, bus, scopeContext);
  probeCompensation_ = createSubsystem<wavexFPGA::ProbeCompensationSubsystem>(2006, bus, scopeContext);
}

ZephralScopeDefaultFpgaResources::~ZephralScopeDefaultFpgaResources() = default;

wavexFPGA::DatapathControlSubsystem& ZephralScopeDefaultFpgaResources::getDatapathControl() {
  return require(datapathControl_, ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kResourceNotFound));
}

wavexFPGA::DecimationSubsystem& ZephralScopeDefaultFpgaResources::getDecimation() {
  return require(decimation_, ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kResourceNotFound));
}

wavexFPGA::FetchChannelSelectSubsystem& ZephralScopeDefaultFpgaResources::getFetchChannelSelect() {
  return require(fetchChannelSelect_, ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kResourceNotFound));
}

wavexFPGA::TriggerSubsystem& ZephralScopeDefaultFpgaResources::getTrigger() {
  return require(trigger_, ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kResourceNotFound));
}

// hasProbeCompensation lets a caller test for this block without catching the exception this
// getter throws when it is absent.
wavexFPGA::ProbeCompensationSubsystem& ZephralScopeDefaultFpgaResources::getProbeCompensation() {
  return require(probeCompensation_, ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kResourceNotFound));
}

}  // namespace zu4410API
