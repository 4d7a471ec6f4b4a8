#include "zusdo/session/ModelSessions.h"

#include <boost/bind/bind.hpp>

namespace zu4410API {

namespace {

constexpr std::int32_t kMaxDecimation = 5000;
constexpr double kMaxSampleRate = 250000000.0;

// Until the model experts exist, terminal values reach route control unchanged.
std::string sameTerminalName(const std::string& name) { return name; }

}  // namespace

const std::vector<double>& zephralVerticalRanges() {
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

ModelSessionBase::ModelSessionBase(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                                   const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                                   const zusdo::ModelDefaults& defaults, const char* ioResourceDescriptor,
                                   const char* resourceName, const char* deviceName, std::int32_t sessionKey)
    : zusdo::ScopeSession(hardware, routeControl, defaults, resourceName, deviceName, sessionKey),
      driverVersion(registry, "zu4410", 1150513),
      expert(attributeSet, hardware.get(), routeControl.get(),
             ioResourceDescriptor != nullptr ? ioResourceDescriptor : "", this->deviceName,
             static_cast<std::uint32_t>(sessionKey), &sameTerminalName),
      dumpGraph(boost::bind(&zusdo::ScopeExpert::dumpGraph, &expert)),
      graphDump(registry, 1150263, std::string(), &graphDumpGetter, &graphDumpSetter, true) {}

ZephralSession::ZephralSession(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                               const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                               const char* ioResourceDescriptor, const char* resourceName,
                               const char* deviceName, std::int32_t sessionKey)
    : ModelSessionBase(hardware, routeControl, zusdo::zephralModelDefaults(), ioResourceDescriptor,
                       resourceName, deviceName, sessionKey),
      rangeTables(registry, zephralVerticalRanges(), kMaxDecimation, kMaxSampleRate),
      probeCompensationAttribute(registry, 1150066, &probeCompensation) {
  stateDelegate.setExpert(&expert);
}

BrontalSession::BrontalSession(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                               const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                               const char* ioResourceDescriptor, const char* resourceName,
                               const char* deviceName, std::int32_t sessionKey)
    : ModelSessionBase(hardware, routeControl, zusdo::brontalModelDefaults(), ioResourceDescriptor,
                       resourceName, deviceName, sessionKey),
      rangeTables(registry, brontalFirstVerticalRanges(), brontalSecondVerticalRanges(), kMaxDecimation,
                  kMaxSampleRate),
      probeCompensation(hardware.get(), routeControl.get(), this->deviceName.c_str(), "PFI1", "Source9"),
      probeCompensationAttribute(registry, 1150066, &probeCompensation) {
  stateDelegate.setExpert(&expert);
}

}  // namespace zu4410API
