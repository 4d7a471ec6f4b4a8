// Accessors: the edges they make and the values they pass; the valid-values check.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "midt/AccessorVector.h"
#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "zusdo/builders/utilities.h"

namespace {

using midt_test::names;
using midt_test::RecordingBuilder;
using midt_test::vertexOf;

class Accessors : public ::testing::Test {
 protected:
  // Declared before builder, which is constructed with a reference to it; members are built in
  // declaration order.
  std::vector<std::string> log;
  // A recording builder named B with a null dependency, so it belongs to no root; per the tests it
  // appends its name to log when it runs.
  RecordingBuilder builder{nullptr, "B", log};
  // Every accessor in these tests is bound through this interface, so each edge an accessor makes
  // lands on the B vertex.
  midt::DependencyEnabledInterface* self = builder.getDependencyEnabled();
};

TEST_F(Accessors, ReaderAndWriterOrderTheBuilderAndPassValues) {
  midt_test::LoggingNode<double> source("Source", 1.5), target("Target", 0.0);
  midt::Dependency other("Other");
  midt::DependencyOwner otherEdge;
  // Gives source a dependent before B, so the later check shows the reader's edge appended after
  // Other.
  otherEdge.associateRoot(&other, &source);
  {
    // The reader makes B depend on the source; the writer makes the target depend on B.
    midt::CoercedReaderAccessor<double> reader(self, source);
    midt::CoercedWriterAccessor<double> writer(self, target);
    EXPECT_EQ(names(vertexOf(builder).getInputs()), std::vector<std::string>({"Source"}));
    EXPECT_EQ(names(vertexOf(target).getInputs()), std::vector<std::string>({"B"}));
    EXPECT_EQ(names(vertexOf(source).getDependents()), std::vector<std::string>({"Other", "B"}));
    // Reading or writing neither resolves nor marks anything.
    builder.getDependency()->resolve();
    log.clear();
    writer.write(reader.read());
    EXPECT_EQ(target.value(), 1.5);
    EXPECT_FALSE(vertexOf(builder).isResolveRequired());
    EXPECT_TRUE(log.empty());
  }
  // Leaving the scope destroys both accessors, which remove only the edges they made; Other's edge
  // to the source remains.
  EXPECT_TRUE(vertexOf(builder).getInputs().empty());
  EXPECT_TRUE(vertexOf(target).getInputs().empty());
  EXPECT_EQ(names(vertexOf(source).getDependents()), std::vector<std::string>({"Other"}));
}

TEST_F(Accessors, RecruiterThatThrowsLeavesNoEdge) {
  midt_test::LoggingNode<int> source("Source", 1), target("Target", 0);
  // Both flags make recruitment throw inside the accessor's constructor.
  source.readerFails = true;
  target.writerFails = true;
  EXPECT_THROW(midt::CoercedReaderAccessor<int>(self, source), std::runtime_error);
  EXPECT_THROW(midt::CoercedWriterAccessor<int>(self, target), std::runtime_error);
  // No edge from a failed constructor remains on either side.
  EXPECT_TRUE(vertexOf(builder).getInputs().empty());
  EXPECT_TRUE(vertexOf(builder).getDependents().empty());
  EXPECT_TRUE(vertexOf(source).getDependents().empty());
  EXPECT_TRUE(vertexOf(target).getInputs().empty());
}

TEST_F(Accessors, ReadingANodeBeforeItsWriterRanReturnsWhatItHolds) {
  midt::IntermediateNode<unsigned long> node("Number of records");
  midt::CoercedReaderAccessor<unsigned long> reader(self, node);
  // No writer has run, so the reader returns the node's initial value, zero.
  EXPECT_EQ(reader.read(), 0u);
}

TEST_F(Accessors, AccessorVectorBindsInOrderAndUndoesAFailedBinding) {
  midt_test::LoggingNode<bool> ch0("Channel 0", true), ch1("Channel 1", false), ch2("Channel 2", true);
  {
    // Elements are bound in the order of the recruiter list, which becomes the order of B's inputs
    // below.
    midt::AccessorVector<midt::CoercedReaderAccessor<bool> > inputs(
        self, std::vector<midt::CoercedReaderRecruiterInterface<bool>*>{&ch0, &ch1, &ch2});
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_FALSE(inputs[1].read());
    // at checks bounds: with three elements, index 3 throws std::out_of_range.
    EXPECT_THROW(inputs.at(3), std::out_of_range);
    EXPECT_EQ(names(vertexOf(builder).getInputs()),
              std::vector<std::string>({"Channel 0", "Channel 1", "Channel 2"}));
  }
  EXPECT_TRUE(vertexOf(builder).getInputs().empty());

  // The third binding now throws, so the edges already made for Channel 0 and Channel 1 must be
  // undone, leaving B without inputs.
  ch2.readerFails = true;
  using Inputs = midt::AccessorVector<midt::CoercedReaderAccessor<bool> >;
  EXPECT_THROW(Inputs(self, std::vector<midt::CoercedReaderRecruiterInterface<bool>*>{&ch0, &ch1, &ch2}),
               std::runtime_error);
  EXPECT_TRUE(vertexOf(builder).getInputs().empty());
}

class AttributeAccessors : public Accessors {
 protected:
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  // Declared after registry, which it is constructed with; it is id 1250001 on channel 0 with
  // initial value 1.0, named 1250001@0 in the graph.
  midt::DependencyAttribute<double> attribute{1250001, "0", registry, 1.0, nullptr, nullptr};
};

TEST_F(AttributeAccessors, CoercedWriterRunsBetweenDesiredAndCoercedVertices) {
  // Sets the desired value to 4 before the accessor exists.
  attribute.getAttribute().setValue(4.0);
  midt::AttributeCoercedWriterAccessor<double> accessor(self, attribute);
  // The writer makes B read the desired vertex and feed the coerced vertex. The coerced vertex
  // keeps its own edge from Desired, and the attribute records that its coerced writer is taken.
  EXPECT_EQ(names(vertexOf(builder).getInputs()), std::vector<std::string>({"1250001@0::Desired"}));
  EXPECT_EQ(names(vertexOf(attribute.recruitCoercedDependency()).getInputs()),
            std::vector<std::string>({"1250001@0::Desired", "B"}));
  EXPECT_FALSE(attribute.isCoercedWriterUnclaimed());

  midt::Dependency downstream("downstream");
  midt::DependencyOwner edge;
  // Resolving a dependent of the coerced vertex runs B, its only builder, once; the attribute is
  // clean afterwards.
  edge.associateRoot(&downstream, attribute.recruitCoercedDependency());
  downstream.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"B"}));
  EXPECT_FALSE(attribute.getAttribute().isDirty());

  // Halving the desired 4 writes 2 as the coerced value, while desired stays 4.
  accessor.write(accessor.readDesired() / 2);
  EXPECT_EQ(accessor.readCoerced(), 2.0);
  EXPECT_EQ(attribute.getAttribute().readDesired(), 4.0);
  EXPECT_EQ(&accessor.getAttribute(), &attribute.getAttribute());
}

TEST_F(AttributeAccessors, DestroyedAccessorsRemoveTheirEdges) {
  {
    midt::AttributeCoercedWriterAccessor<double> writer(self, attribute);
    midt::AttributeDesiredReaderAccessor<double> desired(self, attribute);
    midt::AttributeCoercedReaderAccessor<double> coerced(self, attribute);
    // The coerced writer and the desired reader each add a Desired input, and the coerced reader
    // adds Coerced; with nothing written, both reads give the initial 1.0.
    EXPECT_EQ(names(vertexOf(builder).getInputs()),
              std::vector<std::string>({"1250001@0::Desired", "1250001@0::Desired", "1250001@0::Coerced"}));
    EXPECT_EQ(desired.read(), 1.0);
    EXPECT_EQ(coerced.read(), 1.0);
  }
  EXPECT_TRUE(vertexOf(builder).getInputs().empty());
  EXPECT_TRUE(vertexOf(builder).getDependents().empty());
  // Only the attribute's own Desired to Coerced edge survives the three accessors.
  EXPECT_EQ(names(vertexOf(attribute.recruitDesiredDependency()).getDependents()),
            std::vector<std::string>({"1250001@0::Coerced"}));
  EXPECT_EQ(names(vertexOf(attribute.recruitCoercedDependency()).getInputs()),
            std::vector<std::string>({"1250001@0::Desired"}));
}

// The valid-values check over an int32 attribute.
class ValidValues : public Accessors {
 protected:
  atat::AttributeRegistry registry = midt_test::makeRegistry();
};

TEST_F(ValidValues, AcceptsAnEmptyListOrAListHoldingTheValue) {
  // Session-wide id 1150005 holding 8.
  midt::DependencyAttribute<int> attribute(1150005, nullptr, registry, 8, nullptr, nullptr);
  midt::AttributeDesiredReaderAccessor<int> accessor(self, attribute);
  struct Case {
    int desired;
    std::vector<int> valid;
  };
  // An empty list accepts any value, such as 8 or -3; otherwise the desired value must appear in
  // the list.
  const Case cases[] = {{8, {}}, {-3, {}}, {8, {8}}, {16, {8, 12, 16}}, {12, {8, 12, 16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desired);
    attribute.getAttribute().setValue(c.desired);
    EXPECT_NO_THROW(zusdo::checkValidValues(accessor, c.valid));
  }
}

TEST_F(ValidValues, RefusalNamesTheAttributeTheValueAndTheList) {
  struct Case {
    const char* channel;
    std::string attributeItems;
  };
  // Each case lists the usage items expected before the value and the list: the attribute
  // identifier, then the channel name when the attribute has one.
  const Case cases[] = {
      {nullptr, midt_test::usageItem("kUsageTypeAttributeIdentifier", "1150005", "\"uint32_t\"")},
      {"1", midt_test::usageItem("kUsageTypeAttributeIdentifier", "1150005", "\"uint32_t\"") + "," +
                midt_test::usageItem("kUsageTypeChannelName", "\"1\"", "\"string\"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel != nullptr ? c.channel : "session-wide");
    // A fresh registry for each case, since both cases construct attribute 1150005.
    atat::AttributeRegistry local = midt_test::makeRegistry();
    midt::DependencyAttribute<int> attribute(1150005, c.channel, local, 8, nullptr, nullptr);
    midt::AttributeDesiredReaderAccessor<int> accessor(self, attribute);
    attribute.getAttribute().setValue(10);
    try {
      // 10 is not in {8, 12, 16}, so the check must throw.
      zusdo::checkValidValues(accessor, {8, 12, 16});
      FAIL() << "10 was accepted";
    } catch (const zuerr::Exception& e) {
      // The unsigned literal is converted to std::int32_t for the comparison with the status code.
      EXPECT_EQ(e.status.code, static_cast<std::int32_t>(0xBFFA9126u));
      // The text names the error and where it was raised, then lists the attribute items, the
      // refused value 10 and the valid list [8,12,16], in that order.
      EXPECT_EQ(
          midt_test::withShortFile(e.status.text),
          midt_test::raised("zumxl::kErrorInvalidAttributeValue", "builders/utilities.cpp", 62,
                            c.attributeItems + "," +
                                midt_test::usageItem("kUsageTypeInvalidValue", "10", "\"int32_t\"") + "," +
                                midt_test::usageItem("kUsageTypeValidValues", "[8,12,16]", "\"int32_t\"")));
    }
  }
}

}  // namespace
