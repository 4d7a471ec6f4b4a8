// Constant, intermediate and reference nodes.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include <boost/optional.hpp>
#include <string>
#include <vector>

#include "midt/ConstNode.h"
#include "midt/IntermediateNode.h"
#include "midt/ReferenceNode.h"

namespace {

TEST(ValueNodes, ConstantNodeReadsItsValueEveryTime) {
  midt::ConstNode<std::vector<double> > empty("Allowed Ranges", {});
  // A second read also returns empty, so reading a constant does not consume it.
  EXPECT_TRUE(empty.getCoercedReader()->readCoerced().empty());
  EXPECT_TRUE(empty.getCoercedReader()->readCoerced().empty());

  midt::ConstNode<std::string> text("IO Resource Descriptor", "PXI1Slot2");
  EXPECT_EQ(text.getCoercedReader()->readCoerced(), "PXI1Slot2");
  EXPECT_EQ(text.getName(), "IO Resource Descriptor");
  // A constant is its own coerced dependency: recruiting it returns the node itself.
  EXPECT_EQ(text.recruitCoercedDependency(), &text);
}

TEST(ValueNodes, IntermediateNodeHoldsTheLastWrite) {
  midt::IntermediateNode<double> node("Sample Clock Rate (Hz)");
  EXPECT_FALSE(node.isWritten());
  // Before anyone asks for the writer, the node reports it as unclaimed.
  EXPECT_TRUE(node.isWriterUnclaimed());
  iattr::CoercedWriterAccessibleInterface<double>* writer = node.getCoercedWriter();
  // Asking again returns the same writer pointer, and that first request has claimed it.
  EXPECT_EQ(node.getCoercedWriter(), writer);
  EXPECT_FALSE(node.isWriterUnclaimed());
  writer->writeCoerced(2.5);
  EXPECT_EQ(node.getCoercedReader()->readCoerced(), 2.5);
  // isWritten turns true only after a write, not when the writer is claimed.
  EXPECT_TRUE(node.isWritten());
  // Each write replaces the stored value: the read now gives 4.0, not 2.5.
  writer->writeCoerced(4.0);
  EXPECT_EQ(node.getCoercedReader()->readCoerced(), 4.0);
}

// Before any write, every type reads its value-initialised state: zero for arithmetic types, false
// for bool, an empty channel set and a disengaged optional. The clocking terminal type is compared
// with kClockingTerminalInvalid instead of {}.
TEST(ValueNodes, IntermediateNodesReadZeroOrEmptyBeforeTheirFirstWrite) {
  EXPECT_EQ(midt::IntermediateNode<int>("i").getCoercedReader()->readCoerced(), 0);
  EXPECT_EQ(midt::IntermediateNode<unsigned long>("u").getCoercedReader()->readCoerced(), 0u);
  EXPECT_EQ(midt::IntermediateNode<double>("d").getCoercedReader()->readCoerced(), 0.0);
  EXPECT_FALSE(midt::IntermediateNode<bool>("b").getCoercedReader()->readCoerced());
  EXPECT_EQ(midt::IntermediateNode<zusdo::TriggerType>("t").getCoercedReader()->readCoerced(),
            zusdo::TriggerType{});
  EXPECT_EQ(midt::IntermediateNode<zusdo::ClockingTerminal>("c").getCoercedReader()->readCoerced(),
            zusdo::kClockingTerminalInvalid);
  EXPECT_EQ(midt::IntermediateNode<zusdo::Interval>("r").getCoercedReader()->readCoerced(),
            (zusdo::Interval{0.0, 0.0}));
  EXPECT_TRUE(midt::IntermediateNode<zusdo::ChannelSet>("m").getCoercedReader()->readCoerced().empty());
  EXPECT_FALSE(
      midt::IntermediateNode<boost::optional<zusdo::TriggerSlope> >("s").getCoercedReader()->readCoerced());
}

// Storage that held something else before: the node's value is still value-initialised.
TEST(ValueNodes, IntermediateNodesBuiltOverUsedMemoryReadZero) {
  alignas(midt::IntermediateNode<double>) unsigned char storage[sizeof(midt::IntermediateNode<double>)];
  // The 0xA5 fill makes any byte the constructor left alone show up as a nonzero double.
  std::memset(storage, 0xA5, sizeof storage);
  auto* node = new (storage) midt::IntermediateNode<double>("Sample Clock Rate (Hz)");
  EXPECT_EQ(node->getCoercedReader()->readCoerced(), 0.0);
  // An object built with placement new needs its destructor called explicitly; the stack buffer
  // itself is not freed.
  node->~IntermediateNode();

  alignas(midt::IntermediateNode<long>) unsigned char wide[sizeof(midt::IntermediateNode<long>)];
  // An all-ones fill would read back as -1 if the long were left uninitialised.
  std::memset(wide, 0xFF, sizeof wide);
  auto* counter = new (wide) midt::IntermediateNode<long>("Record Count");
  EXPECT_EQ(counter->getCoercedReader()->readCoerced(), 0);
  counter->~IntermediateNode();
}

// The optimiser sees the node's exact type, folds the call through the writer's virtual base and
// then takes the one-byte write of the engaged flag as landing past that base's eight bytes.
// The write is inside the node (the sanitizer build checks it); the warning is the optimiser's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
TEST(ValueNodes, WritingADisengagedOptionalDisengagesTheNode) {
  midt::IntermediateNode<boost::optional<zusdo::TriggerSlope> > node("Trigger Slope");
  node.getCoercedWriter()->writeCoerced(zusdo::TriggerSlope(1));
  // ASSERT stops the test here if the first write did not engage the optional, since the next
  // check would then prove nothing.
  ASSERT_TRUE(node.getCoercedReader()->readCoerced());
  // Writing boost::none has to clear the stored value rather than leave the earlier slope in
  // place.
  node.getCoercedWriter()->writeCoerced(boost::none);
  EXPECT_FALSE(node.getCoercedReader()->readCoerced());
}
#pragma GCC diagnostic pop

TEST(ValueNodes, ReferenceNodeReadsAndWritesItsVariable) {
  std::string terminal = "VAL_NO_SOURCE";
  // The node keeps a reference to the caller's variable, not a copy of it.
  midt::ReferenceNode<std::string> node("Source Route", terminal);
  node.getCoercedWriter()->writeCoerced("VAL_PFI_0");
  // Writes land in the caller's variable and also mark the node as written.
  EXPECT_EQ(terminal, "VAL_PFI_0");
  EXPECT_TRUE(node.isWritten());
  terminal = "VAL_PFI_1";
  // A change made outside the node shows up in its next read.
  EXPECT_EQ(node.getCoercedReader()->readCoerced(), "VAL_PFI_1");
}

TEST(ValueNodes, NewNodesAreStale) {
  midt::IntermediateNode<int> node("n");
  // A node starts out needing a resolve, and calling resolve clears that. The reference
  // dynamic_cast throws std::bad_cast if the dependency is not a midt::Dependency.
  EXPECT_TRUE(dynamic_cast<midt::Dependency&>(*node.getDependency()).isResolveRequired());
  node.getDependency()->resolve();
  EXPECT_FALSE(dynamic_cast<midt::Dependency&>(*node.getDependency()).isResolveRequired());
}

}  // namespace
