/*
 * Checks RoCoSession against a ZurocoapiStandIn library that logs every call and counts live
 * sessions, containers and route attributes. Construction binds all 57 functions but calls
 * nothing, and the route session is created on the first route operation. Each device-reset
 * initiation gets a reset session of its own, and both sessions are destroyed with the
 * RoCoSession. Negative library statuses are thrown with the library's JSON, positive ones are
 * dropped, and a failure during unwinding is swallowed. A missing library or symbol becomes load
 * status -52005, which every operation needing the library throws.
 */
#include "rocout/session/RoCoSession.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rocout/ThrownStatus.h"
#include "rocout/ZurocoapiStandIn.h"
#include "rocout/session/ScopedTerminalContainer.h"
#include "rocout/session/TerminalIteratorState.h"
#include "support/zuerr/Exception.h"

namespace {

using rocouttest::thrownBy;
using Log = std::vector<std::string>;

const std::string kInjected = "{\"zurocoapi_debug\":{\"function\":\"programRoute\",\"reason\":\"injected\"}}";

// Expands the ZUROCOAPI_FUNCTIONS list once per function and adds 1 for each bound one: 57 when
// every symbol was found, 56 with one missing, 0 without a library.
int boundCount(const zurocoapi::dynlib::RoCoLib& table) {
  int count = 0;
#define ZU_TEST_COUNT_BOUND(name, result, parameters, arguments) count += table.isBound_##name() ? 1 : 0;
  ZUROCOAPI_FUNCTIONS(ZU_TEST_COUNT_BOUND)
#undef ZU_TEST_COUNT_BOUND
  return count;
}

TEST(RoCoSession, BindsAllFunctionsAndCreatesTheLibrarySessionOnFirstUse) {
  rocouttest::ZurocoapiStandIn standIn;
  {
    rocout::RoCoSession session;
    EXPECT_EQ(session.loadStatus().code, 0);
    EXPECT_EQ(boundCount(session.bindings()), 57);
    // An empty log shows construction creates no library session.
    EXPECT_EQ(standIn.takeLog(), Log{});

    const std::uint32_t id = session.calculateRoute("/Dev1/Source9", "/Dev1/PFI1", nullptr);
    EXPECT_EQ(standIn.routeState(id), 1);
    session.reserveRoute(id);
    session.programRoute(id);
    EXPECT_EQ(standIn.routeState(id), 3);
    session.unprogramRoute(id);
    session.unreserveRoute(id);
    session.resetTerminal("/Dev1/PFI1", "default");
    session.destroyRoute(id);
    EXPECT_EQ(standIn.routeState(id), 0);
    EXPECT_EQ(session.validateTerminalURI("/Dev1/PFI1"), 1u);
    // The comparison is the library's answer; the library answers 1 for the differently cased
    // pair.
    EXPECT_EQ(session.areTerminalURIsEqual("/Dev1/PFI1", "/dev1/pfi1"), 1u);
    const std::string ids = std::to_string(id);
    EXPECT_EQ(
        standIn.takeLog(),
        (Log{"createSession -> s1", "calculateRoute s1 /Dev1/Source9 /Dev1/PFI1 null",
             "reserveRoute s1 " + ids, "programRoute s1 " + ids, "unprogramRoute s1 " + ids,
             "unreserveRoute s1 " + ids, "resetTerminal s1 /Dev1/PFI1 default", "destroyRoute s1 " + ids,
             "validateTerminalURI s1 /Dev1/PFI1", "areTerminalURIsEqual s1 /Dev1/PFI1 /dev1/pfi1"}));
  }
  // Leaving the scope destroys the route session and leaves no live session.
  EXPECT_EQ(standIn.takeLog(), Log{"destroySession s1"});
  EXPECT_EQ(standIn.liveSessions(), 0u);
}

// Completing with no reset session creates one. Each initiation destroys the current reset session
// and creates a new one, and completion reuses the latest. s3 stays alive after completion until
// the RoCoSession is destroyed.
TEST(RoCoSession, EveryDeviceResetInitiationStartsANewResetSession) {
  rocouttest::ZurocoapiStandIn standIn;
  {
    rocout::RoCoSession session;
    session.completeDeviceReset("Dev1");
    session.initiateDeviceReset("Dev1");
    session.initiateDeviceReset("Dev1");
    session.completeDeviceReset("Dev1");
    EXPECT_EQ(standIn.takeLog(),
              (Log{"createSession -> s1", "completeDeviceReset s1 Dev1", "destroySession s1",
                   "createSession -> s2", "initiateDeviceReset s2 Dev1", "destroySession s2",
                   "createSession -> s3", "initiateDeviceReset s3 Dev1", "completeDeviceReset s3 Dev1"}));
    // The route session is another one, created when routes are first asked for.
    session.resetTerminal("/Dev1/PFI0", "default");
    EXPECT_EQ(standIn.takeLog(), (Log{"createSession -> s4", "resetTerminal s4 /Dev1/PFI0 default"}));
  }
  // The route session is destroyed before the reset session.
  EXPECT_EQ(standIn.takeLog(), (Log{"destroySession s4", "destroySession s3"}));
}

TEST(RoCoSession, LibraryErrorsAreThrownWithTheLibrarysStatusAndWarningsDropped) {
  rocouttest::ZurocoapiStandIn standIn;
  rocout::RoCoSession session;
  const std::uint32_t id = session.calculateRoute("/Dev1/Source9", "/Dev1/PFI1", nullptr);
  session.reserveRoute(id);

  // A negative injected status is thrown with the library's JSON, and the route keeps its earlier
  // state.
  standIn.injectFailure("programRoute", -251010);
  const rocouttest::Thrown failed = thrownBy([&] { session.programRoute(id); });
  EXPECT_TRUE(failed.thrown);
  EXPECT_EQ(failed.code, -251010);
  EXPECT_EQ(failed.json, kInjected);
  EXPECT_EQ(standIn.routeState(id), 2);

  // A positive status is not thrown, and the programming takes effect.
  standIn.injectFailure("programRoute", 251011);
  EXPECT_FALSE(thrownBy([&] { session.programRoute(id); }).thrown);
  EXPECT_EQ(standIn.routeState(id), 3);

  // A failure of the model itself: the route is programmed already.
  const rocouttest::Thrown wrongState = thrownBy([&] { session.programRoute(id); });
  // The library itself refuses to program a route that is already programmed.
  EXPECT_EQ(wrongState.code, -251004);
}

// A destructor that calls programRoute while another exception unwinds must return normally.
// Destructors are noexcept by default, so a throw here would end the program with std::terminate.
TEST(RoCoSession, LibraryErrorWhileAnotherExceptionUnwindsIsNotThrown) {
  rocouttest::ZurocoapiStandIn standIn;
  rocout::RoCoSession session;
  const std::uint32_t id = session.calculateRoute("/Dev1/Source9", "/Dev1/PFI1", nullptr);
  session.reserveRoute(id);
  standIn.injectFailure("programRoute", -251010);

  bool returned = false;
  try {
    struct ProgramsWhileUnwinding {
      rocout::RoCoSession& session;
      std::uint32_t id;
      bool& returned;
      ~ProgramsWhileUnwinding() {
        session.programRoute(id);
        returned = true;
      }
    } guard{session, id, returned};
    throw std::runtime_error("unwinding");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(returned);
  // The failure still reached the library; only its exception was dropped.
  EXPECT_EQ(standIn.routeState(id), 2);
}

// A failed createSession is not remembered: the next operation tries again and gets s1.
TEST(RoCoSession, FailedSessionCreationIsTriedAgainByTheNextOperation) {
  rocouttest::ZurocoapiStandIn standIn;
  rocout::RoCoSession session;
  standIn.injectFailure("createSession", -251020);
  const rocouttest::Thrown failed = thrownBy([&] { session.resetTerminal("/Dev1/PFI0", "default"); });
  EXPECT_EQ(failed.code, -251020);
  EXPECT_EQ(failed.json, "{\"zurocoapi_debug\":{\"function\":\"createSession\",\"reason\":\"injected\"}}");
  session.resetTerminal("/Dev1/PFI0", "default");
  EXPECT_EQ(standIn.takeLog(),
            (Log{"createSession !", "createSession -> s1", "resetTerminal s1 /Dev1/PFI0 default"}));
}

// The log shows the attribute names as received, [] for none, so the array ends where its null
// entry is. An unknown name is refused by the library and thrown as -251006.
TEST(RoCoSession, AttributeNamesArePassedAsANullTerminatedArray) {
  rocouttest::ZurocoapiStandIn standIn;
  rocout::RoCoSession session;
  standIn.takeLog();
  session.terminalContainerDestroy(session.getTerminalNamesAndAttributesForDevice("Dev1", {}));
  session.terminalContainerDestroy(
      session.getTerminalNamesAndAttributesForDevice("Dev1", {"name", "routable"}));
  EXPECT_EQ(
      standIn.takeLog(),
      (Log{"createSession -> s1", "getTerminalNamesAndAttributesForDevice s1 Dev1 []",
           "TerminalContainer_destroy", "getTerminalNamesAndAttributesForDevice s1 Dev1 [name,routable]",
           "TerminalContainer_destroy"}));
  EXPECT_EQ(standIn.liveContainers(), 0u);
  EXPECT_EQ(thrownBy([&] { session.getTerminalNamesAndAttributesForDevice("Dev1", {"colour"}); }).code,
            -251006);
}

// RouteAttributes_new needs no session, so it is logged before createSession. The target state set
// on the attributes is what the calculated route reaches. The refused value 7 still reached the
// library, as the log shows.
TEST(RoCoSession, RouteAttributesReachTheLibrary) {
  rocouttest::ZurocoapiStandIn standIn;
  rocout::RoCoSession session;
  zurocoapi::RouteAttributesHandle attributes = session.routeAttributesNew();
  session.routeAttributesSetCalculationTargetState(attributes, 2);
  const std::uint32_t id = session.calculateRoute("/Dev1/Source9", "/Dev1/PFI1", attributes);
  EXPECT_EQ(standIn.routeState(id), 3);
  EXPECT_EQ(thrownBy([&] { session.routeAttributesSetCalculationTargetState(attributes, 7); }).code, -251006);
  session.routeAttributesDestroy(attributes);
  EXPECT_EQ(standIn.liveAttributes(), 0u);
  EXPECT_EQ(standIn.takeLog(),
            (Log{"RouteAttributes_new -> a1", "RouteAttributes_setCalculationTargetState a1 2",
                 "createSession -> s1", "calculateRoute s1 /Dev1/Source9 /Dev1/PFI1 a1",
                 "RouteAttributes_setCalculationTargetState a1 7", "RouteAttributes_destroy a1"}));
}

// The release of all routes of a device: every terminal of the device is reset to "default";
// a terminal whose reset fails is passed over.
TEST(RoCoSession, TerminalWalkResetsEveryTerminalOfTheDevice) {
  rocouttest::ZurocoapiStandIn standIn;
  standIn.setTerminals("Dev1", "PFI0,PFI1,PXI_Trig0");
  rocout::RoCoSession session;
  // Injects a resetTerminal failure; the catch in the walk keeps it from stopping the walk.
  standIn.injectFailure("resetTerminal", -251030, 1, 1);

  std::vector<std::string> names;
  {
    rocout::ScopedTerminalContainer terminals(session, "Dev1", {});
    zurocoapi::TerminalIteratorHandle iterator = session.terminalContainerBegin(terminals.get());
    while (!session.terminalIteratorIsEnd(terminals.get(), iterator)) {
      // Bundles the session, container and iterator for the calls on the current terminal.
      const rocout::TerminalIteratorState state(session, terminals.get(), iterator);
      try {
        const std::string name =
            state.session.terminalIteratorGetStringAttribute(state.container, state.iterator, "name");
        names.push_back(name);
        state.session.resetTerminal(("/Dev1/" + name).c_str(), "default");
      } catch (const zuerr::Exception&) {
      }
      // Next stays outside the try, so the walk advances even when a reset throws.
      session.terminalIteratorNext(&iterator);
    }
    EXPECT_EQ(standIn.liveContainers(), 1u);
  }
  // ScopedTerminalContainer destroys the container when it leaves the scope.
  EXPECT_EQ(standIn.liveContainers(), 0u);
  EXPECT_EQ(names, (std::vector<std::string>{"PFI0", "PFI1", "PXI_Trig0"}));
  EXPECT_EQ(
      standIn.takeLog(),
      (Log{"createSession -> s1", "getTerminalNamesAndAttributesForDevice s1 Dev1 []",
           "TerminalContainer_begin", "TerminalIterator_isEnd", "TerminalIterator_getStringAttribute name",
           "resetTerminal s1 /Dev1/PFI0 default", "TerminalIterator_next", "TerminalIterator_isEnd",
           "TerminalIterator_getStringAttribute name", "resetTerminal s1 /Dev1/PFI1 default",
           "TerminalIterator_next", "TerminalIterator_isEnd", "TerminalIterator_getStringAttribute name",
           "resetTerminal s1 /Dev1/PXI_Trig0 default", "TerminalIterator_next", "TerminalIterator_isEnd",
           "TerminalContainer_destroy"}));
}

// Without a library on the loader's path (nothing loaded in advance).
TEST(RoCoSession, MissingLibraryIsThrownByEveryOperationThatNeedsIt) {
  // Skips when the library can be found; the probe handle is closed again first.
  if (void* found = dlopen("libzurocoapi.so.1", RTLD_NOW)) {
    dlclose(found);
    GTEST_SKIP() << "a route-control library lies on the loader's path";
  }
  rocout::RoCoSession session;
  // Construction does not throw: the load failure is kept as the load status and no function is
  // bound.
  EXPECT_EQ(session.loadStatus().code, -52005);
  EXPECT_EQ(boundCount(session.bindings()), 0);
  const std::string json = session.loadStatus().jsonText();
  const std::string expected =
      "{" + rocouttest::siteMembers(json, "zuapalerr_invalidParameter", "zudynlib.cpp") +
      ",\"zudynlib_debug\":{\"debug\":\"failed to zudynlib_load library\",\"path\":\"libzurocoapi.so.1\"},"
      "\"internal_error\":{\"api\":\"dlerror\",\"string\":\"libzurocoapi.so.1: cannot open shared object "
      "file: "
      "No such file or directory\"}}";
  EXPECT_EQ(json, expected);

  // Every attempt throws the same code and JSON as the load status, so the failure stays in place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const rocouttest::Thrown reset = thrownBy([&] { session.initiateDeviceReset("Dev1"); });
    EXPECT_EQ(reset.code, -52005);
    EXPECT_EQ(reset.json, expected);
    const rocouttest::Thrown route = thrownBy([&] { session.calculateRoute("/Dev1/A", "/Dev1/B", nullptr); });
    EXPECT_EQ(route.code, -52005);
    EXPECT_EQ(route.json, expected);
  }
  EXPECT_EQ(thrownBy([&] { session.routeAttributesNew(); }).json, expected);
  EXPECT_EQ(thrownBy([&] { session.terminalIteratorGetStringAttribute(nullptr, nullptr, "name"); }).json,
            expected);
  // Walk and destroy operations do not throw without a library: begin answers null, isEnd true,
  // and the destroys accept null.
  EXPECT_EQ(session.terminalContainerBegin(nullptr), nullptr);
  EXPECT_TRUE(session.terminalIteratorIsEnd(nullptr, nullptr));
  session.terminalContainerDestroy(nullptr);
  session.routeAttributesDestroy(nullptr);
  EXPECT_EQ(session.loadStatus().code, -52005);
}

// The variant names the function the library is built without; function is the symbol the binding
// failure must name.
struct MissingFunctionCase {
  const char* variant;
  const char* function;
};

class RoCoSessionWithMissingFunction : public testing::TestWithParam<MissingFunctionCase> {};

// One missing symbol fails the whole load even though the other 56 bind. The JSON names the symbol
// and carries dlerror's text with the library's path.
TEST_P(RoCoSessionWithMissingFunction, EveryLibrarySessionOperationThrowsTheBindingFailure) {
  rocouttest::ZurocoapiStandIn standIn(GetParam().variant);
  rocout::RoCoSession session;
  ASSERT_EQ(session.loadStatus().code, -52005);
  EXPECT_EQ(boundCount(session.bindings()), 56);
  const std::string function = GetParam().function;
  const std::string json = session.loadStatus().jsonText();
  const std::string expected =
      "{" + rocouttest::siteMembers(json, "zuapalerr_invalidParameter", "zudynlib.cpp") +
      ",\"zudynlib_debug\":{\"debug\":\"failed to get symbol\",\"zudynlib_symbol\":\"" + function +
      "\"},\"internal_error\":{\"api\":\"dlerror\",\"string\":\"" + standIn.path() +
      ": undefined symbol: " + function + "\"}}";
  EXPECT_EQ(json, expected);

  // Each operation that needs a library session must throw the binding failure before creating
  // one.
  const std::function<void()> operations[] = {
      [&] { session.calculateRoute("/Dev1/A", "/Dev1/B", nullptr); },
      [&] { session.reserveRoute(1); },
      [&] { session.programRoute(1); },
      [&] { session.unprogramRoute(1); },
      [&] { session.unreserveRoute(1); },
      [&] { session.destroyRoute(1); },
      [&] { session.resetTerminal("/Dev1/PFI0", "default"); },
      [&] { session.calculateResetTerminal("/Dev1/PFI0", "default"); },
      [&] { session.destroyImmediateRoute("/Dev1/A", "/Dev1/B"); },
      [&] { session.initiateDeviceReset("Dev1"); },
      [&] { session.completeDeviceReset("Dev1"); },
      [&] { session.getTerminalNamesAndAttributesForDevice("Dev1", {}); },
      [&] { session.validateTerminalURI("/Dev1/A"); },
      [&] { session.areTerminalURIsEqual("/Dev1/A", "/Dev1/A"); },
  };
  for (const auto& operation : operations) {
    const rocouttest::Thrown thrown = thrownBy(operation);
    EXPECT_EQ(thrown.code, -52005);
    EXPECT_EQ(thrown.json, expected);
  }
  // Nothing reached the library: no session was created.
  EXPECT_EQ(standIn.takeLog(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Variants, RoCoSessionWithMissingFunction,
    testing::Values(MissingFunctionCase{"RouteAttributes_new", "zurocoapi_RouteAttributes_new"},
                    MissingFunctionCase{"TerminalContainer_begin", "zurocoapi_TerminalContainer_begin"}));

// An unbound function is never called through: the operations that report a status throw the
// binding failure, the walk operations answer with the end of the walk.
TEST(RoCoSession, UnboundFunctionsAreNotCalled) {
  {
    // The unbound function throws the load status unchanged and is never called, so the log stays
    // empty.
    rocouttest::ZurocoapiStandIn standIn("RouteAttributes_new");
    rocout::RoCoSession session;
    const rocouttest::Thrown thrown = thrownBy([&] { session.routeAttributesNew(); });
    EXPECT_EQ(thrown.code, -52005);
    EXPECT_EQ(thrown.json, session.loadStatus().jsonText());
    EXPECT_EQ(standIn.takeLog(), Log{});
  }
  {
    rocouttest::ZurocoapiStandIn standIn("TerminalContainer_begin");
    rocout::RoCoSession session;
    // A non-null handle that begin must not pass to the library: begin answers null without
    // calling it.
    auto container = reinterpret_cast<zurocoapi::TerminalContainerHandle>(&session);
    EXPECT_EQ(session.terminalContainerBegin(container), nullptr);
    EXPECT_EQ(standIn.takeLog(), Log{});
    // The bound ones still reach the library.
    zurocoapi::RouteAttributesHandle attributes = session.routeAttributesNew();
    EXPECT_NE(attributes, nullptr);
    session.routeAttributesDestroy(attributes);
    EXPECT_EQ(standIn.takeLog(), (Log{"RouteAttributes_new -> a1", "RouteAttributes_destroy a1"}));
  }
}

}  // namespace
