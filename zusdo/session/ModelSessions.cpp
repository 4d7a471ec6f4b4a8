/*
 * Builds the two model sessions. The shared base constructs the scope session, then the driver
 * version, then the variant's expert through a factory pointer chosen by the variant, then the
 * graph-dump attribute. Each variant then adds its range tables and probe compensation. Only in
 * its constructor body does a variant hand the expert to the state delegate. Both variants use the
 * same decimation limit and maximum sample rate.
 */
#include "zusdo/session/ModelSessions.h"

#include <boost/bind/bind.hpp>

#include "source/zu4410API/BrontalExpert.h"
#include "source/zu4410API/ZephralExpert.h"

namespace zu4410API {

namespace {

constexpr std::int32_t kMaxDecimation = 5000;
constexpr double kMaxSampleRate = 250000000.0;

// One instantiation per variant yields a plain function pointer that matches ExpertFactory, so the
// base can create the expert without knowing its type.
template <typename Expert>
std::unique_ptr<zusdo::ScopeExpert> makeExpert(zusdo::ScopeAttributeSet& attributes, zusdo::HardwareInterface* hardware,
                                               rocout::RoCoSessionInterface* routeControl,
                                               const std::string& resourceName, const std::string& routeDeviceName,
                                               std::uint32_t sessionNumber) {
  return std::unique_ptr<zusdo::ScopeExpert>(
      new Expert(attributes, hardware, routeControl, resourceName, routeDeviceName, sessionNumber));
}

}  // namespace

const std::vector<double>& zephralVerticalRanges() {
  // Built once on first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<double> kRanges = {0.2, 0.4, 1.0, 2.0, 5.0};
  return kRanges;
}

const std::vector<double>& brontalFirstVerticalRanges() {
  static const std::vector<double> kRanges = {0.2, 0.7, 1.4, 5.0, 10.0, 40.0, 80.0};
  return kRanges;
}

const std::vector<double>& brontalSecondVerticalRanges() {
  static const std::vector<double> kRanges = {0.2, 0.7, 1.4, 5.0, 10.0};
  return kRanges;
}

// this->deviceName is the session's stored string, not the raw parameter. A null descriptor
// becomes an empty string, and the signed key is passed on as unsigned. expert binds to the object
// that modelExpert owns. The getter and setter exist before graphDump registers, so reads call
// dumpGraph and sets are refused.
ModelSessionBase::ModelSessionBase(ExpertFactory makeModelExpert, const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                                   const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                                   const zusdo::ModelDefaults& defaults, const char* ioResourceDescriptor,
                                   const char* resourceName, const char* deviceName, std::int32_t sessionKey)
    : zusdo::ScopeSession(hardware, routeControl, defaults, resourceName, deviceName, sessionKey),
      driverVersion(registry, "zu4410", 1150513),
      modelExpert(makeModelExpert(attributeSet, hardware.get(), routeControl.get(),
                                  ioResourceDescriptor != nullptr ? ioResourceDescriptor : "", this->deviceName,
                                  static_cast<std::uint32_t>(sessionKey))),
      expert(*modelExpert),
      dumpGraph(boost::bind(&zusdo::ScopeExpert::dumpGraph, &expert)),
      graphDump(registry, 1150263, std::string(), &graphDumpGetter, &graphDumpSetter, true) {}

// The single-list range constructor uses the same vertical ranges for both tables, and the
// probe-compensation member is the unsupported variant.
ZephralSession::ZephralSession(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                               const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                               const char* ioResourceDescriptor, const char* resourceName,
                               const char* deviceName, std::int32_t sessionKey)
    : ModelSessionBase(&makeExpert<ZephralExpert>, hardware, routeControl, zusdo::zephralModelDefaults(), ioResourceDescriptor,
                       resourceName, deviceName, sessionKey),
      rangeTables(registry, zephralVerticalRanges(), kMaxDecimation, kMaxSampleRate),
      probeCompensationAttribute(registry, 1150066, &probeCompensation) {
  // The delegate gets the expert only after every member of the session is built.
  stateDelegate.setExpert(&expert);
}

// Routes the internal Source9 terminal to PFI1 on this session's device, and gives the two
// vertical tables different lists. With kMaxDecimation 5000 the sample-rate table holds twelve
// rates, from 250000000/5000 = 50000 Hz up to 250 MHz.
BrontalSession::BrontalSession(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                               const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                               const char* ioResourceDescriptor, const char* resourceName,
                               const char* deviceName, std::int32_t sessionKey)
    : ModelSessionBase(&makeExpert<BrontalExpert>, hardware, routeControl, zusdo::brontalModelDefaults(), ioResourceDescriptor,
                       resourceName, deviceName, sessionKey),
      rangeTables(registry, brontalFirstVerticalRanges(), brontalSecondVerticalRanges(), kMaxDecimation,
                  kMaxSampleRate),
      probeCompensation(hardware.get(), routeControl.get(), this->deviceName.c_str(), "PFI1", "Source9"),
      probeCompensationAttribute(registry, 1150066, &probeCompensation) {
  stateDelegate.setExpert(&expert);
}

}  // namespace zu4410API
