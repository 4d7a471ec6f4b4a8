// The routes between the digitizer's internal trigger and event signals and the terminals
// that attributes name, through the session's route-control session.
//
// Imported terminals: five internal destinations, each fed by at most one route from the
// source terminal a trigger or sync-pulse source setting names. Exported destinations:
// seventeen internal signals, each routed to every terminal its comma-separated output-terminal
// attribute names. Verify computes what should be routed; the expert's commit changes the
// routes; releasing gives every route back but keeps what is wanted. Everything runs under the
// device session's lock.
#ifndef ZUSDO_EXPERT_TERMINALROUTES_H
#define ZUSDO_EXPERT_TERMINALROUTES_H

#include <array>
#include <boost/function.hpp>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/ReferenceNode.h"
#include "midt/ValueTypes.h"
#include "midt/builders/BuilderBase.h"
#include "rocout/RouteSetting.h"

namespace rocout {
class RoCoSessionInterface;
}

namespace zusdo {

// Maps an attribute terminal value to the name the model knows it by, before
// routeTerminalFromValue maps it to a route terminal. Each model expert brings its own.
using TerminalTranslator = boost::function<std::string(const std::string&)>;

// The route of one internal destination from the source terminal its verify builders name.
class SourceRoute {
 public:
  // Registers in the owner list; the destination list of the route setting is the destination.
  SourceRoute(std::vector<SourceRoute*>& owner, rocout::RoCoSessionInterface* session,
              const TerminalTranslator& translator, const std::string& deviceName,
              const std::string& destinationName);
  // Removes itself from the owner list; the route setting gives its routes back.
  ~SourceRoute();
  SourceRoute(const SourceRoute&) = delete;
  SourceRoute& operator=(const SourceRoute&) = delete;

  // Routes the current source: the source text through the translator and
  // routeTerminalFromValue, then the route setting applied. An empty translator throws
  // boost::bad_function_call; route-control failures pass on. An empty terminal leaves the
  // destination unrouted.
  void applySource();
  // Gives every route of the route setting back (failures swallowed by the route setting).
  void release();

  // The node the verify builders write the source text through ("Source Route").
  midt::ReferenceNode<std::string>& sourceNode() noexcept { return node; }
  const std::string& sourceText() const noexcept { return source; }
  rocout::RouteSetting& routeSetting() noexcept { return route; }

 private:
  std::vector<SourceRoute*>& owner;
  rocout::RouteSetting route;
  TerminalTranslator translator;
  std::string source;
  midt::ReferenceNode<std::string> node;
};

// The five imported destinations, in this order: reference, start, advance, arm reference
// trigger, sync pulse.
class ImportedTerminals {
 public:
  ImportedTerminals(rocout::RoCoSessionInterface* session, const std::string& deviceName,
                    const TerminalTranslator& translator);
  ImportedTerminals(const ImportedTerminals&) = delete;
  ImportedTerminals& operator=(const ImportedTerminals&) = delete;

  // The routes in registration order.
  const std::vector<SourceRoute*>& routes() const noexcept { return list; }

 private:
  std::vector<SourceRoute*> list;

 public:
  SourceRoute referenceTrigger;
  SourceRoute startTrigger;
  SourceRoute advanceTrigger;
  SourceRoute armTrigger;
  SourceRoute syncPulse;
};

using TerminalSet = midt::CaselessStringSet;

// One internal signal and the routes that take it to the wanted terminals.
class DestinationRouteNode {
 public:
  // Registers in the owner list.
  DestinationRouteNode(std::vector<DestinationRouteNode*>& owner, rocout::RoCoSessionInterface* session,
                       const std::string& deviceName, const std::string& signalName);
  // Gives the routes back through their route settings, without resetting terminals, and
  // removes itself from the owner list.
  ~DestinationRouteNode();
  DestinationRouteNode(const DestinationRouteNode&) = delete;
  DestinationRouteNode& operator=(const DestinationRouteNode&) = delete;

  // Removes the routes of terminals no longer wanted and resets those terminals to "default".
  void update();
  // Adds a route for every wanted terminal that has none, in the set's order. A route that
  // cannot be made throws; the terminals before it keep their new routes.
  void apply();
  // Removes every route and resets its terminal; the wanted set stays.
  void release();

  // The node the resolver writes the wanted set through ("DestinationRouteNode").
  midt::ReferenceNode<TerminalSet>& wantedNode() noexcept { return node; }
  const TerminalSet& wantedTerminals() const noexcept { return wanted; }
  const std::string& signalName() const noexcept { return signal; }
  // The routed terminals, in exact byte order.
  std::vector<std::string> routedTerminals() const;

 private:
  void remove(const TerminalSet& terminals);

  std::vector<DestinationRouteNode*>& owner;
  rocout::RoCoSessionInterface* session;
  std::string device;
  std::string signal;
  TerminalSet wanted;
  std::map<std::string, std::unique_ptr<rocout::RouteSetting> > current;
  midt::ReferenceNode<TerminalSet> node;
};

// The seventeen exported signals with the resolvers that turn their terminal-list attributes
// into wanted sets on the verify root.
class DestinationRoutes {
 public:
  static constexpr std::size_t kSignalCount = 17;
  // The terminal-list attributes in signal order.
  using TerminalListSources = std::array<midt::CoercedReaderRecruiterInterface<std::string>*, kSignalCount>;
  // The signal names in order.
  static const std::array<const char*, kSignalCount> kSignalNames;

  // Reads a terminal-list attribute, splits it, translates and maps every entry and writes
  // the wanted set.
  class TerminalResolver : public midt::BuilderBase {
   public:
    TerminalResolver(midt::internal::DependencyInterface* root, const TerminalTranslator* translator,
                     midt::CoercedReaderRecruiterInterface<std::string>& terminalList,
                     midt::CoercedWriterRecruiterInterface<TerminalSet>& wanted);
    // An empty translator throws boost::bad_function_call when there is an entry to translate.
    void resolve() override;

   private:
    const TerminalTranslator* translator;
    midt::CoercedReaderAccessor<std::string> terminalList;
    midt::CoercedWriterAccessor<TerminalSet> wanted;
  };

  // The resolvers are built on the verify root but owned here. A null source is a fault of
  // the caller: refused with 0xBFFA4001 before anything is built.
  DestinationRoutes(const TerminalListSources& sources, midt::Dependency& verifyRoot,
                    rocout::RoCoSessionInterface* session, const std::string& deviceName,
                    const TerminalTranslator& translator);
  // The destinations from the last to the first, each resolver before its node.
  ~DestinationRoutes();
  DestinationRoutes(const DestinationRoutes&) = delete;
  DestinationRoutes& operator=(const DestinationRoutes&) = delete;

  // The destination nodes in signal order.
  const std::vector<DestinationRouteNode*>& nodes() const noexcept { return list; }

 private:
  struct Destination {
    Destination(std::vector<DestinationRouteNode*>& owner, rocout::RoCoSessionInterface* session,
                const std::string& deviceName, const char* signalName, midt::Dependency& verifyRoot,
                const TerminalTranslator* translator,
                midt::CoercedReaderRecruiterInterface<std::string>& terminalList);
    DestinationRouteNode node;
    TerminalResolver resolver;
  };

  std::vector<DestinationRouteNode*> list;
  midt::Dependency* verifyRoot;
  rocout::RoCoSessionInterface* session;
  std::string deviceName;
  TerminalTranslator translator;
  std::vector<std::unique_ptr<Destination> > destinations;
};

}  // namespace zusdo

#endif
