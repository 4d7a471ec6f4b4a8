/*
 * Checks that RoCoSessionNull performs no routing. Route ids come from one counter shared by
 * calculateRoute and calculateResetTerminal, the other route and reset operations return without
 * effect, and a terminal container is null with its walk ending at once. Queries that need a real
 * answer throw status -52005 with a JSON record of the throwing site in RoCoSessionNull.cpp.
 */
#include "rocout/session/RoCoSessionNull.h"

#include <gtest/gtest.h>

#include <string>

#include "rocout/ThrownStatus.h"
#include "rocout/session/ScopedTerminalContainer.h"

namespace {

using rocouttest::thrownBy;

// Ids run 1, 2, 3 across both calculate functions, and null arguments are accepted.
TEST(RoCoSessionNull, RouteIdsCountOnOneCounterAndNothingHappens) {
  rocout::RoCoSessionNull session;
  EXPECT_EQ(session.calculateRoute("/Dev1/A", "/Dev1/B", nullptr), 1u);
  EXPECT_EQ(session.calculateResetTerminal("/Dev1/A", "default"), 2u);
  EXPECT_EQ(session.calculateRoute(nullptr, nullptr, nullptr), 3u);
  session.reserveRoute(3);
  session.programRoute(3);
  session.unprogramRoute(3);
  session.unreserveRoute(3);
  session.destroyRoute(3);
  session.resetTerminal("/Dev1/A", "default");
  session.initiateDeviceReset("Dev1");
  session.completeDeviceReset("Dev1");
  EXPECT_EQ(session.routeAttributesNew(), nullptr);
  EXPECT_EQ(session.validateTerminalURI("/Dev1/A"), 0u);
}

TEST(RoCoSessionNull, TerminalWalkEndsAtOnce) {
  rocout::RoCoSessionNull session;
  rocout::ScopedTerminalContainer terminals(session, "Dev1", {});
  EXPECT_EQ(terminals.get(), nullptr);
  auto iterator = session.terminalContainerBegin(terminals.get());
  EXPECT_TRUE(session.terminalIteratorIsEnd(terminals.get(), iterator));
  // A stray non-null iterator is set to null by next; a null pointer to an iterator is accepted
  // too.
  auto stray = reinterpret_cast<zurocoapi::TerminalIteratorHandle>(&session);
  session.terminalIteratorNext(&stray);
  EXPECT_EQ(stray, nullptr);
  session.terminalIteratorNext(nullptr);
}

TEST(RoCoSessionNull, TerminalQueriesWithoutLocalAnswerThrow) {
  rocout::RoCoSessionNull session;
  // Each case records the operation, the source line its site must report and what it threw.
  const struct {
    const char* operation;
    int line;
    rocouttest::Thrown thrown;
  } cases[] = {
      {"string attribute", 148,
       thrownBy([&] { session.terminalIteratorGetStringAttribute(nullptr, nullptr, "name"); })},
      {"bool attribute", 153,
       thrownBy([&] { session.terminalIteratorGetBoolAttribute(nullptr, nullptr, "name"); })},
      {"URI comparison", 173, thrownBy([&] { session.areTerminalURIsEqual("/Dev1/A", "/Dev1/A"); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    ASSERT_TRUE(c.thrown.thrown);
    EXPECT_EQ(c.thrown.code, -52005);
    const std::string site =
        rocouttest::siteMembers(c.thrown.json, "-52005", "rocout/session/RoCoSessionNull.cpp");
    EXPECT_NE(site.find(",\"line\":" + std::to_string(c.line) + ","), std::string::npos);
    // The JSON must consist of the site record alone, with no other members.
    EXPECT_EQ(c.thrown.json, "{" + site + "}");
  }
}

}  // namespace
