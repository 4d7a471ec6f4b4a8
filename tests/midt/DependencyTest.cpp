// Vertices, edges and their resolution.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "midt/Dependency.h"
#include "support/zuerr/Exception.h"

namespace {

using midt::Dependency;
using midt::internal::DependencyInterface;
using midt_test::names;
using midt_test::RecordingVertex;

using Edge = DependencyInterface::DependencyAssociation;

// A new vertex starts stale. The first resolve runs resolveSelf and clears the flag, so the second
// resolve logs nothing.
TEST(Dependency, NewVertexRunsItsWorkOnceAndThenIsClean) {
  std::vector<std::string> log;
  RecordingVertex a("A", log);
  EXPECT_TRUE(a.isResolveRequired());
  a.resolve();
  a.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"A"}));
  EXPECT_FALSE(a.isResolveRequired());
}

// A depends on B and C, both depend on D; edges made in that order.
class Diamond : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  RecordingVertex a{"A", log}, b{"B", log}, c{"C", log}, d{"D", log};
  // Edge(x, y) makes x depend on y, as the input and dependent lists show. Edges are destroyed
  // before the vertices they join.
  Edge ab{&a, &b}, ac{&a, &c}, bd{&b, &d}, cd{&c, &d};
};

// Resolution goes depth first through the inputs in the order the edges were made. D is reached
// through both B and C but runs only once, giving D, B, C, A.
TEST_F(Diamond, SharedInputRunsOnceBeforeEverythingThatReadsIt) {
  a.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"D", "B", "C", "A"}));
  EXPECT_EQ(names(a.getInputs()), std::vector<std::string>({"B", "C"}));
  EXPECT_EQ(names(d.getDependents()), std::vector<std::string>({"B", "C"}));
}

// Marking C floods only toward its dependents, so A turns stale while the inputs D and B stay
// clean. Marking D reaches every vertex, and the next resolve repeats the full order.
TEST_F(Diamond, MarkingFloodsDownstreamAndStopsAtStaleVertices) {
  a.resolve();
  c.markResolveRequired();
  EXPECT_FALSE(d.isResolveRequired());
  EXPECT_FALSE(b.isResolveRequired());
  EXPECT_TRUE(c.isResolveRequired());
  EXPECT_TRUE(a.isResolveRequired());

  a.resolve();
  log.clear();
  d.markResolveRequired();
  EXPECT_TRUE(a.isResolveRequired() && b.isResolveRequired() && c.isResolveRequired());
  a.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"D", "B", "C", "A"}));

  // An input added to a clean vertex is stale while its dependent is clean; marking the stale
  // input again does not visit its dependents.
  RecordingVertex e("E", log);
  // A now depends on E, which is already stale, while A stays clean. Marking E therefore stops at
  // once.
  Edge ae(&a, &e);
  e.markResolveRequired();
  EXPECT_FALSE(a.isResolveRequired());
}

// B throws after D has run. D stays clean, while B, C and A stay stale. The next resolve skips D
// and starts again at B.
TEST_F(Diamond, FailingWorkLeavesThePathStaleAndIsRepeatedByTheNextResolve) {
  b.failing = true;
  EXPECT_THROW(a.resolve(), std::runtime_error);
  EXPECT_EQ(log, std::vector<std::string>({"D", "B"}));
  EXPECT_FALSE(d.isResolveRequired());
  EXPECT_TRUE(b.isResolveRequired());
  EXPECT_TRUE(c.isResolveRequired());
  EXPECT_TRUE(a.isResolveRequired());

  log.clear();
  b.failing = false;
  a.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"B", "C", "A"}));
}

// Two edges between the same pair are kept as two entries, and deleting one edge removes just one
// entry. Vertices that were never resolved stay stale after their edges go.
TEST(Dependency, EdgesComeAndGoWithTheirOwner) {
  Dependency a("A"), b("B");
  {
    std::unique_ptr<Edge> first(new Edge(&a, &b));
    std::unique_ptr<Edge> second(new Edge(&a, &b));
    EXPECT_EQ(names(a.getInputs()), std::vector<std::string>({"B", "B"}));
    EXPECT_EQ(names(b.getDependents()), std::vector<std::string>({"A", "A"}));
    first.reset();
    EXPECT_EQ(names(a.getInputs()), std::vector<std::string>({"B"}));
    EXPECT_EQ(names(b.getDependents()), std::vector<std::string>({"A"}));
    EXPECT_FALSE(a.getInputs().empty());
  }
  EXPECT_TRUE(a.getInputs().empty());
  EXPECT_TRUE(b.getDependents().empty());
  EXPECT_TRUE(a.isResolveRequired() && b.isResolveRequired());
}

// Deleting the middle edge closes the gap, so X still comes before Z.
TEST(Dependency, RemovingAnEdgeKeepsTheOrderOfTheOthers) {
  Dependency root("R"), x("X"), y("Y"), z("Z");
  Edge rx(&root, &x);
  std::unique_ptr<Edge> ry(new Edge(&root, &y));
  Edge rz(&root, &z);
  ry.reset();
  EXPECT_EQ(names(root.getInputs()), std::vector<std::string>({"X", "Z"}));
}

TEST(Dependency, CircularDependencyIsFoundAndTheAnswerIsKept) {
  Dependency a("A"), b("B"), c("C");
  Edge ab(&a, &b);
  Edge bc(&b, &c);
  // The first query on the plain chain A, B, C answers that there is no cycle.
  EXPECT_FALSE(a.hasCircularDependency());
  {
    // Marks are never reset: the acyclic answer stands for a graph that changed afterwards.
    Edge ca(&c, &a);
    EXPECT_FALSE(a.hasCircularDependency());
  }

  Dependency p("P"), q("Q");
  Edge pq(&p, &q);
  Edge qp(&q, &p);
  // P and Q depend on each other, so the cycle is found, and a repeated query gives the same
  // answer.
  EXPECT_TRUE(p.hasCircularDependency());
  EXPECT_TRUE(p.hasCircularDependency());
}

// The cycle B, C, B makes resolve throw kInternal naming B before any work runs. Every vertex
// stays stale, and a retry fails the same way.
TEST(Dependency, ResolvingACycleIsRefusedInsteadOfRecursingWithoutEnd) {
  std::vector<std::string> log;
  RecordingVertex a("A", log), b("B", log), c("C", log);
  Edge ab(&a, &b);
  Edge bc(&b, &c);
  Edge cb(&c, &b);
  try {
    a.resolve();
    FAIL() << "a cycle was resolved";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, midt_test::kInternal);
    // The line of the raise site is set to 0, so the expected text does not change when the source
    // moves.
    EXPECT_EQ(midt_test::withShortFileNoLine(e.status.text),
              "{\"error_constant\":\"midt::kErrorInternal\",\"file\":\"midt/Dependency.cpp\",\"line\":0,"
              "\"component\":\"zu4410api\",\"translator\":\"mxlator_zu4410API\",\"translator_info\":"
              "{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[{\"type\":\"comment\",\"comment\":"
              "\"The dependency graph has a cycle through the vertex 'B'; it cannot be resolved.\"}]}}");
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(a.isResolveRequired() && b.isResolveRequired() && c.isResolveRequired());
  // The refusal leaves no vertex marked as being resolved: a second attempt is refused the same way.
  EXPECT_THROW(a.resolve(), zuerr::Exception);
}

// setName replaces the name that was given at construction.
TEST(Dependency, NamesCanBeReplaced) {
  Dependency a("A");
  a.setName("Renamed");
  EXPECT_EQ(a.getName(), "Renamed");
}

}  // namespace
