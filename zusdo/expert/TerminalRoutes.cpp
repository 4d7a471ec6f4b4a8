/*
 * Keeps route-control routes in step with what terminal attributes ask for. A SourceRoute holds
 * one route setting whose source text arrives through its reference node. A DestinationRouteNode
 * holds a wanted set, which its TerminalResolver writes, and one route setting per routed
 * terminal. Each route object adds its address to a caller's list when built and removes it when
 * destroyed, so that list must outlive them; DestinationRoutes builds and owns one node-resolver
 * pair per signal name.
 */
#include "zusdo/expert/TerminalRoutes.h"

#include <algorithm>
#include <exception>

#include "atat/ranges/CaseInsensitiveLess.h"
#include "midt/Errors.h"
#include "rocout/TerminalNames.h"
#include "rocout/session/RoCoSessionInterface.h"
#include "zusdo/expert/TerminalNames.h"

namespace zusdo {

namespace {

// Erases the first occurrence of self. When self is absent nothing changes, so a second call for
// the same object has no effect.
template <typename T>
void unregister(std::vector<T*>& owner, T* self) noexcept {
  const auto found = std::find(owner.begin(), owner.end(), self);
  if (found != owner.end()) owner.erase(found);
}

bool equalCaseless(const std::string& a, const std::string& b) {
  const atat::CaseInsensitiveLess less;
  return !less(a, b) && !less(b, a);
}

}  // namespace

SourceRoute::SourceRoute(std::vector<SourceRoute*>& ownerList, rocout::RoCoSessionInterface* session,
                         const TerminalTranslator& terminalTranslator, const std::string& deviceName,
                         const std::string& destinationName)
    : owner(ownerList),
      route(session, deviceName),
      translator(terminalTranslator),
      node("Source Route", source) {
  // The route is registered before its destination is set. If that throws, no destructor runs, so
  // the catch removes the entry to keep a pointer to an unfinished object out of the owner list.
  owner.push_back(this);
  try {
    route.setDestinationTerminals(destinationName);
  } catch (...) {
    unregister(owner, this);
    throw;
  }
}

SourceRoute::~SourceRoute() { unregister(owner, this); }

void SourceRoute::applySource() {
  const std::string value = source;
  if (translator.empty()) throw boost::bad_function_call();
  // Example: a translation "VAL_PFI_1" becomes "PFI1"; any translation the table lacks is used as
  // a terminal name unchanged.
  route.setSourceTerminal(routeTerminalFromValue(translator(value)));
  route.apply();
}

void SourceRoute::release() { route.releaseAll(); }

// list is declared before the five routes, so it exists when each registers; they register in
// declaration order, which routes() reports. If one throws, the routes built before it are
// destroyed and unregister.
ImportedTerminals::ImportedTerminals(rocout::RoCoSessionInterface* session, const std::string& deviceName,
                                     const TerminalTranslator& translator)
    : referenceTrigger(list, session, translator, deviceName, "ImportedReferenceTrigger"),
      startTrigger(list, session, translator, deviceName, "ImportedStartTrigger"),
      advanceTrigger(list, session, translator, deviceName, "ImportedAdvanceTrigger"),
      armTrigger(list, session, translator, deviceName, "ImportedArmTrigger"),
      syncPulse(list, session, translator, deviceName, "ImportedSyncPulse") {}

DestinationRouteNode::DestinationRouteNode(std::vector<DestinationRouteNode*>& ownerList,
                                           rocout::RoCoSessionInterface* routeSession,
                                           const std::string& deviceName, const std::string& signalName)
    : owner(ownerList),
      session(routeSession),
      device(deviceName),
      signal(signalName),
      node("DestinationRouteNode", wanted) {
  owner.push_back(this);
}

DestinationRouteNode::~DestinationRouteNode() { unregister(owner, this); }

std::vector<std::string> DestinationRouteNode::routedTerminals() const {
  std::vector<std::string> terminals;
  for (const auto& entry : current) terminals.push_back(entry.first);
  return terminals;
}

void DestinationRouteNode::update() {
  // Stale terminals are gathered first because remove erases from current, which would invalidate
  // this loop's iterator. Example: current "PFI0","PFI1" with wanted {"pfi0"} gives stale
  // {"PFI1"}.
  TerminalSet stale;
  for (const auto& entry : current) {
    // The wanted set is ordered without regard to case: find is the caseless lookup.
    if (wanted.find(entry.first) == wanted.end()) stale.insert(entry.first);
  }
  remove(stale);
}

void DestinationRouteNode::apply() {
  TerminalSet added;
  for (const std::string& terminal : wanted) {
    // current is ordered by exact bytes, so a caseless match needs this linear scan: a wanted
    // "pfi2" counts as routed when "PFI2" is.
    const bool routed = std::any_of(current.begin(), current.end(), [&terminal](const auto& entry) {
      return equalCaseless(entry.first, terminal);
    });
    if (!routed) added.insert(terminal);
  }
  for (const std::string& terminal : added) {
    std::unique_ptr<rocout::RouteSetting> route(new rocout::RouteSetting(session, device));
    route->setSourceTerminal(signal);
    route->setDestinationTerminals(terminal);
    // The route is applied before it is stored; if apply throws, the unique_ptr destroys the
    // setting and current gets no entry for this terminal.
    route->apply();
    // An entry of exactly this text keeps its route; the new one is given back.
    current.emplace(terminal, std::move(route));
  }
}

void DestinationRouteNode::release() {
  TerminalSet all;
  for (const auto& entry : current) all.insert(entry.first);
  remove(all);
}

void DestinationRouteNode::remove(const TerminalSet& terminals) {
  for (const std::string& terminal : terminals) {
    // The entry is erased before the reset, so its route setting goes even when the reset throws;
    // the lookup is by exact key.
    current.erase(terminal);
    try {
      session->resetTerminal(rocout::normaliseTerminalName(device, terminal).c_str(), "default");
    } catch (const std::exception&) {
      // The terminal keeps whatever state the library left; the next terminal still goes.
    }
  }
}

// Index i names the signal whose terminal list is sources[i] in the constructor.
const std::array<const char*, DestinationRoutes::kSignalCount> DestinationRoutes::kSignalNames = {
    "ExportedStartTrigger",
    "ExportedAdvanceTrigger",
    "ExportedReferenceTrigger",
    "AsyncAnalogReferenceEvent",
    "StartedEvent",
    "Done",
    "EndOfRecord",
    "ReadyForStart",
    "ReadyForAdvance",
    "ReadyForReference",
    "ReadyForReferenceArmEvent",
    "ReadyForStartOrAdvanceEvent",
    "AcquisitionActiveEvent",
    "EndOfWaveformEvent",
    "TimerEvent",
    "ExportedSyncPulse",
    "Tando"};

DestinationRoutes::TerminalResolver::TerminalResolver(
    midt::internal::DependencyInterface* root, const TerminalTranslator* terminalTranslator,
    midt::CoercedReaderRecruiterInterface<std::string>& list,
    midt::CoercedWriterRecruiterInterface<TerminalSet>& target)
    : BuilderBase(root, "TerminalResolver"),
      translator(terminalTranslator),
      terminalList(dependencyEnabled, list),
      wanted(dependencyEnabled, target) {}

void DestinationRoutes::TerminalResolver::resolve() {
  TerminalSet terminals;
  for (const std::string& entry : splitTerminalList(terminalList.read())) {
    // The check sits inside the loop, so an empty list never reaches the translator and writes an
    // empty set.
    if (translator == nullptr || translator->empty()) throw boost::bad_function_call();
    // Entries that map to one terminal collapse: with a translator that returns its input,
    // "VAL_TTL0" and "VAL_VOKA_0" both give "PXI_Trig0".
    terminals.insert(routeTerminalFromValue((*translator)(entry)));
  }
  wanted.write(terminals);
}

DestinationRoutes::Destination::Destination(std::vector<DestinationRouteNode*>& owner,
                                            rocout::RoCoSessionInterface* session,
                                            const std::string& deviceName, const char* signalName,
                                            midt::Dependency& verifyRoot,
                                            const TerminalTranslator* translator,
                                            midt::CoercedReaderRecruiterInterface<std::string>& terminalList)
    : node(owner, session, deviceName, signalName),
      resolver(&verifyRoot, translator, terminalList, node.wantedNode()) {}

DestinationRoutes::DestinationRoutes(const TerminalListSources& sources, midt::Dependency& root,
                                     rocout::RoCoSessionInterface* routeSession, const std::string& device,
                                     const TerminalTranslator& terminalTranslator)
    : verifyRoot(&root), session(routeSession), deviceName(device), translator(terminalTranslator) {
  for (const auto* source : sources) {
    if (source == nullptr) midt::raiseInternalError("An exported terminal has no terminal-list attribute.");
  }
  destinations.reserve(kSignalCount);
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    // Each resolver keeps the address of this object's own translator. translator is declared
    // before destinations, so it is destroyed after them.
    destinations.emplace_back(
        new Destination(list, session, deviceName, kSignalNames[i], root, &translator, *sources[i]));
  }
}

// Popping makes the last-to-first order explicit. Each node unregisters from list, which is still
// alive because it is declared first.
DestinationRoutes::~DestinationRoutes() {
  while (!destinations.empty()) destinations.pop_back();
}

}  // namespace zusdo
