// Rules over accessors as builders.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "zusdo/builders/BuilderAdapter.h"

namespace {

using midt::CoercedReaderAccessor;
using midt::CoercedWriterAccessor;
using midt_test::isStale;
using midt_test::LoggingNode;
using midt_test::names;
using midt_test::vertexOf;

using Text = CoercedWriterAccessor<std::string>;

// A rule with one reader and eight writers: for device Dev1 it writes /Dev1/PFI0 through
// /Dev1/PFI7, so each output shows which parameter position it was bound to.
void qualifyAll(CoercedReaderAccessor<std::string>& device, Text& t1, Text& t2, Text& t3, Text& t4, Text& t5,
                Text& t6, Text& t7, Text& t8) {
  Text* targets[] = {&t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8};
  // Read once and reused for all eight writes.
  const std::string name = device.read();
  for (int i = 0; i < 8; ++i) targets[i]->write("/" + name + "/PFI" + std::to_string(i));
}

TEST(BuilderAdapter, NineParameterRuleGetsItsAccessorsInOrder) {
  LoggingNode<std::string> device("IO Resource Descriptor", "Dev1");
  std::vector<std::unique_ptr<midt::IntermediateNode<std::string> > > outputs;
  for (int i = 0; i < 8; ++i)
    outputs.emplace_back(new midt::IntermediateNode<std::string>("Terminal " + std::to_string(i)));
  midt::RootNode root("Verify Root Node");
  // Binds device as the reader and outputs 0 to 7 as writers, in parameter order; the root then
  // takes the adapter and resolves it.
  auto* adapter =
      zusdo::makeBuilderAdapter9(&root.getDependency(), &qualifyAll, device, *outputs[0], *outputs[1],
                                *outputs[2], *outputs[3], *outputs[4], *outputs[5], *outputs[6], *outputs[7]);
  root.addBuilder(adapter);
  EXPECT_EQ(adapter->getName(), "BuilderAdapter9");
  root.resolve();
  for (int i = 0; i < 8; ++i) {
    // Output i holding PFIi shows that the binding order matched the parameter order, and the
    // adapter is each output's only input.
    EXPECT_EQ(outputs[i]->getCoercedReader()->readCoerced(), "/Dev1/PFI" + std::to_string(i));
    EXPECT_EQ(names(vertexOf(outputs[i].get()).getInputs()), std::vector<std::string>({"BuilderAdapter9"}));
  }
}

// Shared with requirePositive, which has no other state; the test resets both before use.
int calls = 0;
bool fail = false;

void requirePositive(midt::CoercedReaderAccessor<double>& value) {
  ++calls;
  // Fails while fail is set or while the value is not above zero. The node starts at zero, so the
  // rule keeps failing after fail is cleared until a positive value is written.
  if (fail || value.read() <= 0) throw std::invalid_argument("not positive");
}

TEST(BuilderAdapter, CheckOnlyRuleRunsAgainUntilItReturnsNormally) {
  calls = 0;
  fail = true;
  midt::IntermediateNode<double> value("Reference Position");
  midt::RootNode root("Verify Root Node");
  auto* adapter = zusdo::makeBuilderAdapter1(&root.getDependency(), &requirePositive, value);
  root.addBuilder(adapter);
  EXPECT_EQ(adapter->getName(), "BuilderAdapter1");
  // A rule with no writer still hangs off the verify root, so resolving the root runs it.
  EXPECT_EQ(names(vertexOf(adapter).getDependents()), std::vector<std::string>({"Verify Root Node"}));

  // The exception passes out through resolve and the adapter stays stale, so the second resolve
  // runs it again: two calls.
  EXPECT_THROW(root.resolve(), std::invalid_argument);
  EXPECT_THROW(root.resolve(), std::invalid_argument);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(isStale(adapter));
  fail = false;
  // Writing 1.0 marks the value, so the next resolve runs the rule once and succeeds; the resolve
  // after it finds nothing stale and adds no call.
  value.getCoercedWriter()->writeCoerced(1.0);
  root.resolve();
  root.resolve();
  EXPECT_EQ(calls, 3);
}

void scale(midt::CoercedReaderAccessor<double>& in, midt::CoercedWriterAccessor<double>& out) {
  out.write(in.read() * 10);
}

TEST(BuilderAdapter, DestroyingAnAdapterRemovesItsEdgesAndKeepsTheOthersInOrder) {
  midt::IntermediateNode<double> source("Source"), target("Target");
  midt::RootNode root("Verify Root Node");
  // Three adapters on the same nodes; the second is never added to the root and is owned here.
  auto* first = zusdo::makeBuilderAdapter2(&root.getDependency(), &scale, source, target);
  std::unique_ptr<midt::BuilderBase> second(
      zusdo::makeBuilderAdapter2(&root.getDependency(), &scale, source, target));
  auto* third = zusdo::makeBuilderAdapter2(&root.getDependency(), &scale, source, target);
  root.addBuilder(first);
  root.addBuilder(third);
  EXPECT_EQ(vertexOf(target).getInputs(),
            (std::vector<midt::internal::DependencyInterface*>{
                first->getDependency(), second->getDependency(), third->getDependency()}));
  // Destroying it removes its edges from both nodes and leaves the others in their order.
  second.reset();
  EXPECT_EQ(vertexOf(target).getInputs(), (std::vector<midt::internal::DependencyInterface*>{
                                              first->getDependency(), third->getDependency()}));
  EXPECT_EQ(vertexOf(source).getDependents(), (std::vector<midt::internal::DependencyInterface*>{
                                                  first->getDependency(), third->getDependency()}));
  // The root lists only the two builders added to it.
  EXPECT_EQ(names(root.getDependency().getInputs()),
            std::vector<std::string>({"BuilderAdapter2", "BuilderAdapter2"}));
}

// The body is empty: the binding fails before the rule could run.
void copyThree(CoercedReaderAccessor<int>& a, CoercedWriterAccessor<int>& b, CoercedReaderAccessor<int>& c) {}

TEST(BuilderAdapter, BindingThatFailsLeavesNoEdge) {
  LoggingNode<int> a("A", 1), b("B", 2), c("C", 3);
  // C's reader is bound third and throws after the edges to A and B exist; the checks show those
  // edges were removed.
  c.readerFails = true;
  midt::RootNode root("Verify Root Node");
  EXPECT_THROW(zusdo::makeBuilderAdapter(&root.getDependency(), &copyThree, a, b, c), std::runtime_error);
  EXPECT_TRUE(vertexOf(a).getDependents().empty());
  EXPECT_TRUE(vertexOf(b).getInputs().empty());
  EXPECT_TRUE(vertexOf(c).getDependents().empty());
  EXPECT_TRUE(root.getDependency().getInputs().empty());
}

TEST(BuilderAdapter, NullRuleFailsWhenRun) {
  midt::IntermediateNode<double> source("Source"), target("Target");
  midt::RootNode root("Verify Root Node");
  void (*none)(CoercedReaderAccessor<double>&, CoercedWriterAccessor<double>&) = nullptr;
  // A null rule is accepted when the adapter is made; running it makes resolve throw
  // boost::bad_function_call.
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), none, source, target));
  EXPECT_THROW(root.resolve(), boost::bad_function_call);
}

}  // namespace
