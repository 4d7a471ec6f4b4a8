// A small graph of attributes, nodes and builders under a verify root and a commit root with an
// anchor: the order of resolution, the stale region of a change, failures, and taking it apart.
#include <gtest/gtest.h>

#include <boost/ptr_container/exception.hpp>
#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "midt/DependencyAttribute.h"
#include "midt/RootNode.h"
#include "midt/builders/BuilderFactories.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/ConstBuilder.h"

namespace {

using midt_test::isStale;
using midt_test::LoggingNode;
using midt_test::names;
using midt_test::RecordingBuilder;
using midt_test::vertexOf;

// Where clampRate logs. A plain function pointer cannot capture, so Graph points this at the
// test's log.
std::vector<std::string>* ruleLog = nullptr;

// Coerces the rate to at most the limit.
void clampRate(midt::CoercedReaderAccessor<double>& limit,
               midt::AttributeCoercedWriterAccessor<double>& rate) {
  // Logged before the read, so clamp comes before read Rate Limit.
  ruleLog->push_back("clamp");
  const double ceiling = limit.read();
  const double desired = rate.readDesired();
  // Worked: a desired 1e6 under a limit of 2e6 stays 1e6, and a desired 5e6 is held at 2e6.
  rate.write(desired > ceiling ? ceiling : desired);
}

// Two attributes, two nodes, a verify root with an adapter that coerces the rate, a constant
// builder, a copy builder and a default enforcer, and a commit root whose anchor every commit
// builder waits for.
struct Graph {
  explicit Graph(std::vector<std::string>& log) {
    ruleLog = &log;
    // The registry is made first, since both attributes are constructed against it.
    registry.reset(new atat::AttributeRegistry(midt_test::makeRegistry()));
    // rate is session-wide, named 1250010 and starts at 1e6; gain is on channel 0, named 1150279@0
    // and starts at 1.0.
    rate.reset(new midt::DependencyAttribute<double>(1250010, nullptr, *registry, 1e6, nullptr, nullptr));
    gain.reset(new midt::DependencyAttribute<double>(1150279, "0", *registry, 1.0, nullptr, nullptr));
    // The logging nodes record read and write entries under their names into log.
    limit.reset(new LoggingNode<double>("Rate Limit", 0.0, &log));
    rateCopy.reset(new LoggingNode<double>("Rate Copy", 0.0, &log));
    verify.reset(new midt::RootNode("Verify Root Node"));
    commit.reset(new midt::RootNode("Commit Root Node"));

    midt::internal::DependencyInterface* v = &verify->getDependency();
    // The adapter reads limit and writes rate's coerced value, so it feeds the coerced vertex and
    // depends on rate's desired vertex.
    adapter = zusdo::makeBuilderAdapter(v, &clampRate, *limit, *rate);
    verify->addBuilder(adapter);
    // Writes 2e6 into limit; nothing marks limit afterwards, so the constant runs only in the
    // first resolve.
    constant = zusdo::makeConstBuilder(v, 2e6, *limit);
    verify->addBuilder(constant);
    // Copies the rate into Rate Copy, which the committer reads; commit resolution reaches the
    // verify builders through this path.
    copy = midt::makeUnaryFunctionBuilder<double>(v, *rate, *rateCopy);
    verify->addBuilder(copy);
    // Per the tests below, refuses a gain of 2.0 with kInvalidValue and accepts its initial 1.0.
    enforcer = midt::makeDefaultEnforcerBuilder<double>(v, *gain, midt_test::kInvalidValue);
    verify->addBuilder(enforcer);

    midt::internal::DependencyInterface* c = &commit->getDependency();
    // The lambda captures log by reference, so log must outlive the commit root.
    committer = midt::makeUnaryActionBuilder<double>(c, *rateCopy, [&log](double value) {
      log.push_back("commit " + std::to_string(static_cast<long>(value)));
    });
    commit->addBuilder(committer);
    // Per the tests, builders added both before and after the anchor gain it as an input, so it
    // runs first in each commit.
    anchor = new RecordingBuilder(c, "Clocking Commit Builder", log);
    commit->setAnchor(anchor);
    late = new RecordingBuilder(c, "Late Commit", log);
    commit->addBuilder(late);
  }

  iattr::AttributeInterface<double>& rateAttribute() { return rate->getAttribute(); }
  iattr::AttributeInterface<double>& gainAttribute() { return gain->getAttribute(); }

  std::unique_ptr<atat::AttributeRegistry> registry;
  std::unique_ptr<midt::DependencyAttribute<double> > rate, gain;
  std::unique_ptr<LoggingNode<double> > limit, rateCopy;
  // Declared last, so destroyed first: reverse declaration order deletes the roots, and with them
  // the builders, before the nodes and attributes, and the registry last.
  std::unique_ptr<midt::RootNode> verify, commit;
  // Owned by the roots.
  midt::BuilderBase *adapter, *constant, *copy, *enforcer, *committer;
  RecordingBuilder *anchor, *late;
};

class BuilderGraph : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  // Follows log, which Graph keeps by reference and which must therefore be constructed first.
  Graph graph{log};
};

TEST_F(BuilderGraph, ResolvesInputsFirstAndEachBuilderOnce) {
  graph.verify->resolve();
  // The adapter is reached from the root and again through the copy builder's input: it runs once.
  EXPECT_EQ(log,
            std::vector<std::string>({"write Rate Limit", "clamp", "read Rate Limit", "write Rate Copy"}));
  EXPECT_EQ(graph.rateAttribute().readCoerced(), 1e6);
  EXPECT_FALSE(graph.rateAttribute().isDirty());
  EXPECT_FALSE(graph.gainAttribute().isDirty());

  log.clear();
  // Verify is already resolved, so the commit runs only its own builders: the anchor, then the
  // committer reading Rate Copy, then Late Commit.
  graph.commit->resolve();
  EXPECT_EQ(log, std::vector<std::string>(
                     {"Clocking Commit Builder", "read Rate Copy", "commit 1000000", "Late Commit"}));

  // Nothing has been marked since, so neither root runs anything.
  log.clear();
  graph.verify->resolve();
  graph.commit->resolve();
  EXPECT_TRUE(log.empty());
}

TEST_F(BuilderGraph, BuildersBeforeAndAfterTheAnchorDependOnIt) {
  // The committer's inputs are its data first and then the anchor; Late Commit has only the
  // anchor.
  EXPECT_EQ(names(vertexOf(graph.committer).getInputs()),
            std::vector<std::string>({"Rate Copy", "Clocking Commit Builder"}));
  EXPECT_EQ(names(vertexOf(graph.late).getInputs()), std::vector<std::string>({"Clocking Commit Builder"}));
  EXPECT_EQ(names(graph.commit->getDependency().getInputs()),
            std::vector<std::string>({"Unary Action Builder", "Clocking Commit Builder", "Late Commit"}));
  EXPECT_EQ(graph.commit->getAnchor(), graph.anchor);
  // The count covers the two added builders but not the anchor, although the root depends on all
  // three.
  EXPECT_EQ(graph.commit->getBuilderCount(), 2u);
}

TEST_F(BuilderGraph, SettingAnAttributeMarksExactlyItsDownstreamRegion) {
  graph.verify->resolve();
  graph.commit->resolve();
  // Starting from a fully resolved graph, only rate's desired value changes; the rows check which
  // vertices it marked.
  graph.rateAttribute().setValue(5e6);

  struct Row {
    const char* what;
    midt::DependencyEnabledInterface* object;
    bool stale;
  };
  const Row rows[] = {
      {"rate desired", graph.rate->recruitDesiredDependency(), true},
      {"rate coerced", graph.rate->recruitCoercedDependency(), true},
      {"adapter", graph.adapter, true},
      {"copy", graph.copy, true},
      {"rate copy", graph.rateCopy.get(), true},
      {"committer", graph.committer, true},
      {"gain desired", graph.gain->recruitDesiredDependency(), false},
      {"enforcer", graph.enforcer, false},
      {"constant", graph.constant, false},
      {"limit", graph.limit.get(), false},
      {"anchor", graph.anchor, false},
      {"late", graph.late, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(isStale(row.object), row.stale);
  }
  // Both roots need resolving: verify through the adapter and copy, commit through the committer.
  EXPECT_TRUE(graph.verify->getDependency().isResolveRequired());
  EXPECT_TRUE(graph.commit->getDependency().isResolveRequired());

  // The commit pulls the stale verify builders it reads through; the clamp holds the rate.
  log.clear();
  graph.commit->resolve();
  EXPECT_EQ(log, std::vector<std::string>(
                     {"clamp", "read Rate Limit", "write Rate Copy", "read Rate Copy", "commit 2000000"}));
  // The constant is not stale, so its write is absent; the clamp reads the 2e6 limit and holds 5e6
  // to 2e6.
  EXPECT_EQ(graph.rateAttribute().readCoerced(), 2e6);
  // The commit resolved only the builders it reads through; the verify root itself stays marked.
  EXPECT_TRUE(graph.verify->getDependency().isResolveRequired());
}

TEST_F(BuilderGraph, FailingBuilderStaysStaleAndRunsAgain) {
  graph.verify->resolve();
  // A gain other than its initial 1.0 makes the enforcer throw kInvalidValue.
  graph.gainAttribute().setValue(2.0);
  // Two attempts show that the failed enforcer stays stale and is run again rather than skipped.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      graph.verify->resolve();
      FAIL() << "the enforcer accepted a changed gain";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, midt_test::kInvalidValue);
    }
    EXPECT_TRUE(isStale(graph.enforcer));
    EXPECT_TRUE(graph.verify->getDependency().isResolveRequired());
    // The failure stays on the enforcer: gain's desired vertex and the unrelated adapter remain
    // resolved.
    EXPECT_FALSE(isStale(graph.gain->recruitDesiredDependency()));
    EXPECT_FALSE(graph.gainAttribute().isDirty());
    EXPECT_FALSE(isStale(graph.adapter));
  }
  // Restoring 1.0 lets the same enforcer pass and become resolved.
  graph.gainAttribute().setValue(1.0);
  EXPECT_NO_THROW(graph.verify->resolve());
  EXPECT_FALSE(isStale(graph.enforcer));
}

TEST_F(BuilderGraph, MarkingTheAnchorMakesTheWholeCommitRunAgain) {
  graph.verify->resolve();
  graph.commit->resolve();
  log.clear();
  // Marking only the anchor reruns every commit builder, since each has it as an input; Rate Copy
  // is unchanged, so the commit repeats 1000000.
  graph.anchor->getDependency()->markResolveRequired();
  graph.commit->resolve();
  EXPECT_EQ(log, std::vector<std::string>(
                     {"Clocking Commit Builder", "read Rate Copy", "commit 1000000", "Late Commit"}));
}

TEST_F(BuilderGraph, SecondAnchorIsRefusedAndTheFirstStays) {
  // Constructed against the commit root, so it already has edges when setAnchor refuses it.
  auto* second = new RecordingBuilder(&graph.commit->getDependency(), "Second Anchor", log);
  try {
    graph.commit->setAnchor(second);
    FAIL() << "a second anchor was set";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, midt_test::kInternal);
  }
  EXPECT_EQ(graph.commit->getAnchor(), graph.anchor);
  // The refused builder is gone, edges and all.
  EXPECT_EQ(names(graph.commit->getDependency().getInputs()),
            std::vector<std::string>({"Unary Action Builder", "Clocking Commit Builder", "Late Commit"}));
  // Verify was never resolved here, so the commit pulls the verify builders first and the log
  // opens with the constant's write.
  graph.commit->resolve();
  EXPECT_EQ(log.front(), "write Rate Limit");
}

TEST_F(BuilderGraph, RefusedBuildersAreNotAdded) {
  try {
    // A null builder is refused with boost::bad_pointer before anything is added.
    graph.verify->addBuilder(nullptr);
    FAIL() << "a null builder was added";
  } catch (const boost::bad_pointer& e) {
    EXPECT_STREQ(e.what(), "Null pointer in 'push_back()'");
  }

  // A builder of another family is refused and deleted.
  struct Foreign : midt::BuilderInterface {
    explicit Foreign(bool& gone) : deleted(gone) {}
    // Sets the flag through the reference, so the test can see that the root deleted the refused
    // object.
    ~Foreign() override { deleted = true; }
    void resolve() override {}
    bool& deleted;
  };
  bool deleted = false;
  // Foreign does not derive from BuilderBase, so addBuilder throws bad_pointer and deletes it; the
  // count stays at the fixture's four.
  EXPECT_THROW(graph.verify->addBuilder(new Foreign(deleted)), boost::bad_pointer);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(graph.verify->getBuilderCount(), 4u);
  // A null anchor is refused the same way.
  EXPECT_THROW(graph.verify->setAnchor(nullptr), boost::bad_pointer);
}

TEST_F(BuilderGraph, ClearedRootTakesANewAnchor) {
  graph.commit->resolve();
  log.clear();
  // Clearing deletes every builder, the anchor included, and marks the root unresolved; Rate Copy
  // loses the committer as its dependent.
  graph.commit->clearBuilders();
  EXPECT_FALSE(graph.commit->isResolved());
  EXPECT_EQ(graph.commit->getAnchor(), nullptr);
  EXPECT_TRUE(graph.commit->getDependency().getInputs().empty());
  EXPECT_EQ(names(vertexOf(graph.rateCopy.get()).getDependents()), std::vector<std::string>());
  // With no anchor left, a new one is accepted, unlike the second anchor above, and the next
  // resolve runs only it.
  auto* anchor = new RecordingBuilder(&graph.commit->getDependency(), "New Anchor", log);
  graph.commit->setAnchor(anchor);
  graph.commit->resolve();
  EXPECT_EQ(log, std::vector<std::string>({"New Anchor"}));
}

TEST_F(BuilderGraph, BuilderAddedToAResolvedRootRunsAtTheNextResolve) {
  graph.commit->resolve();
  log.clear();
  // Adding to a resolved root marks the root unresolved; the next resolve runs only the new
  // builder, while the others stay resolved.
  graph.commit->addBuilder(new RecordingBuilder(&graph.commit->getDependency(), "Late Builder", log));
  EXPECT_FALSE(graph.commit->isResolved());
  graph.commit->resolve();
  EXPECT_EQ(log, std::vector<std::string>({"Late Builder"}));
}

// Every order in which the parts of a graph may go: builders before the nodes and attributes
// they touch, the anchor after its root's builders, the registry last. AddressSanitizer finds
// any edge that outlives a vertex.
enum class Order {
  RootsFirst,
  CommitRootFirst,
  ClearedRootsThenValues,
  LooseBuilderFirst,
  AttributesBeforeNodes
};

// Parameterised by Order, so each order builds and tears down its own graph.
class TakingApart : public ::testing::TestWithParam<Order> {};

TEST_P(TakingApart, LeavesNoEdgeBehind) {
  std::vector<std::string> log;
  // A local graph rather than a fixture member, so the test decides when each part is destroyed.
  Graph graph(log);
  graph.verify->resolve();
  graph.commit->resolve();
  // With every builder gone, each attribute keeps only its own Desired to Coerced edge, and rate's
  // coerced vertex has no dependents left.
  auto onlyOwnEdge = [&graph](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(names(vertexOf(graph.rate->recruitDesiredDependency()).getDependents()),
              std::vector<std::string>({"1250010::Coerced"}));
    EXPECT_EQ(names(vertexOf(graph.rate->recruitCoercedDependency()).getDependents()),
              std::vector<std::string>());
    EXPECT_EQ(names(vertexOf(graph.gain->recruitDesiredDependency()).getDependents()),
              std::vector<std::string>({"1150279@0::Coerced"}));
  };

  switch (GetParam()) {
    case Order::RootsFirst:
      // Deleting the verify root deletes the copy builder, so Rate Copy has no input while the
      // commit root still reads it.
      graph.verify.reset();
      EXPECT_EQ(names(vertexOf(graph.rateCopy.get()).getInputs()), std::vector<std::string>());
      graph.commit.reset();
      onlyOwnEdge("roots gone");
      break;
    case Order::CommitRootFirst:
      // Deleting the commit root deletes the committer, so Rate Copy loses its only dependent
      // while verify's copy builder still writes it.
      graph.commit.reset();
      EXPECT_EQ(names(vertexOf(graph.rateCopy.get()).getDependents()), std::vector<std::string>());
      graph.verify.reset();
      onlyOwnEdge("roots gone");
      break;
    case Order::ClearedRootsThenValues:
      // The roots stay alive but hold nothing, and the values then go while the empty roots
      // remain.
      graph.verify->clearBuilders();
      graph.commit->clearBuilders();
      onlyOwnEdge("builders gone");
      graph.rate.reset();
      graph.gain.reset();
      graph.limit.reset();
      graph.rateCopy.reset();
      EXPECT_TRUE(graph.verify->getDependency().getInputs().empty());
      break;
    case Order::LooseBuilderFirst: {
      // A factory's builder that never reached a root is deleted by its maker.
      std::unique_ptr<midt::BuilderBase> loose(midt::makeUnaryFunctionBuilder<double>(
          &graph.verify->getDependency(), *graph.rate, *graph.rateCopy));
      EXPECT_EQ(names(vertexOf(graph.rateCopy.get()).getInputs()),
                std::vector<std::string>({"Unary Function Builder", "Unary Function Builder"}));
      loose.reset();
      EXPECT_EQ(names(vertexOf(graph.rateCopy.get()).getInputs()),
                std::vector<std::string>({"Unary Function Builder"}));
      EXPECT_EQ(graph.verify->getDependency().getInputs().size(), 4u);
      graph.verify.reset();
      graph.commit.reset();
      break;
    }
    case Order::AttributesBeforeNodes:
      graph.verify.reset();
      graph.commit.reset();
      // The attributes go before the logging nodes, and destroying rate also removes 1250010 from
      // the registry.
      graph.rate.reset();
      graph.gain.reset();
      EXPECT_FALSE(graph.registry->hasAttribute(1250010, nullptr));
      break;
  }
  // Every branch has already removed all builders, so the remaining parts go in this order with
  // the registry last; resetting an empty pointer does nothing.
  graph.rate.reset();
  graph.gain.reset();
  graph.limit.reset();
  graph.rateCopy.reset();
  graph.verify.reset();
  graph.commit.reset();
  graph.registry.reset();
}

// Runs the test once for each Order value.
INSTANTIATE_TEST_SUITE_P(EveryAllowedOrder, TakingApart,
                         ::testing::Values(Order::RootsFirst, Order::CommitRootFirst,
                                           Order::ClearedRootsThenValues, Order::LooseBuilderFirst,
                                           Order::AttributesBeforeNodes));

}  // namespace
