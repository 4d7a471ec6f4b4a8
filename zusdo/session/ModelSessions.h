// The sessions of the two hardware variants: the variant's defaults, its expert, and the
// attributes that differ between the variants (graph dump, range tables, driver version,
// probe compensation).
#ifndef ZUSDO_SESSION_MODELSESSIONS_H
#define ZUSDO_SESSION_MODELSESSIONS_H

#include <boost/function.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "amiss/attributes/FunctorGetter.h"
#include "atat/attributes/NotSettable.h"
#include "zusdo/expert/ScopeExpert.h"
#include "zusdo/probe_comp/ProbeCompensation.h"
#include "zusdo/session/DriverVersionAttribute.h"
#include "zusdo/session/ProbeCompensationAttribute.h"
#include "zusdo/session/RangeTableAttributes.h"
#include "zusdo/session/ScopeSession.h"

namespace zu4410API {

// The vertical ranges of the variants, in volts, ascending.
const std::vector<double>& zephralVerticalRanges();
// Ranges of the second variant's first table; the second list lacks 40 V and 80 V.
const std::vector<double>& brontalFirstVerticalRanges();
const std::vector<double>& brontalSecondVerticalRanges();

// What both variants add to the scope session, in construction order.
class ModelSessionBase : public zusdo::ScopeSession {
 protected:
  // Builds the variant's model expert over the session's attribute set.
  using ExpertFactory = std::unique_ptr<zusdo::ScopeExpert> (*)(zusdo::ScopeAttributeSet&, zusdo::HardwareInterface*,
                                                                rocout::RoCoSessionInterface*, const std::string&,
                                                                const std::string&, std::uint32_t);
  // The factory runs after the scope session and the driver version are built, and works over the
  // session's attribute set.
  ModelSessionBase(ExpertFactory makeExpert, const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                   const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                   const zusdo::ModelDefaults& defaults, const char* ioResourceDescriptor,
                   const char* resourceName, const char* deviceName, std::int32_t sessionKey);
  ~ModelSessionBase() override = default;

 public:
  // Read from the version file once, at construction.
  zusdo::DriverVersionAttribute driverVersion;
  // Owns the expert. expert is a plain alias declared after it, so the alias binds to an object
  // that is already built.
  const std::unique_ptr<zusdo::ScopeExpert> modelExpert;
  zusdo::ScopeExpert& expert;
  // Calls the expert's graph dump on every read of graphDump.
  const boost::function<std::string()> dumpGraph;
  // Holds the address of dumpGraph, so dumpGraph must be declared before it.
  atat::FunctorGetter<std::string, boost::function<std::string()> > graphDumpGetter{&dumpGraph};
  atat::NotSettable<std::string> graphDumpSetter{zusdo::kErrorAttributeNotSettable};
  // Registered under 1150263. Reads go through the getter, and sets are refused with the
  // not-settable error.
  zusdo::PlainAttribute<std::string> graphDump;
};

class ZephralSession : public ModelSessionBase {
 public:
  ZephralSession(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                 const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                 const char* ioResourceDescriptor, const char* resourceName, const char* deviceName,
                 std::int32_t sessionKey);
  ~ZephralSession() override = default;

  // Both vertical tables use the same list here.
  zusdo::RangeTableAttributes rangeTables;
  // Declared before the attribute that holds its address, so it is destroyed after that attribute.
  zusdo::ProbeCompensationUnsupported probeCompensation;
  zusdo::ProbeCompensationAttribute probeCompensationAttribute;
};

class BrontalSession : public ModelSessionBase {
 public:
  BrontalSession(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                 const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                 const char* ioResourceDescriptor, const char* resourceName, const char* deviceName,
                 std::int32_t sessionKey);
  ~BrontalSession() override = default;

  zusdo::RangeTableAttributes rangeTables;
  // Its destructor releases the route and switches the signal off, and this runs after
  // probeCompensationAttribute is already destroyed.
  zusdo::ProbeCompensation probeCompensation;
  zusdo::ProbeCompensationAttribute probeCompensationAttribute;
};

}  // namespace zu4410API

#endif
