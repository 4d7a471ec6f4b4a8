// Function, action, constant and default-enforcing builders and their factories.
#include <gtest/gtest.h>

#include <boost/function.hpp>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "midt/builders/BuilderFactories.h"
#include "zusdo/builders/ConstBuilder.h"

namespace {

using midt_test::isStale;
using midt_test::LoggingNode;
using midt_test::names;
using midt_test::usageItem;
using midt_test::vertexOf;

// The log is shared by the logging nodes of each test, so tests can compare the order of reads and
// writes.
class GenericBuilders : public ::testing::Test {
 protected:
  std::vector<std::string> log;
};

// Nodes outlive the builders that read and write them, so each test makes its root after its nodes.

double twice(double x) { return 2 * x; }

// The builder reads In (1.25), applies twice and writes 2.5 to Out. Resolving the root runs it and
// leaves the root resolved.
TEST_F(GenericBuilders, UnaryFunctionWritesTheFunctionOfItsInput) {
  LoggingNode<double> source("In", 1.25, &log), target("Out", 0.0, &log);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      midt::makeUnaryFunctionBuilder<double, double>(&root.getDependency(), &twice, source, target));
  root.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"read In", "write Out"}));
  EXPECT_EQ(target.value(), 2.5);
  EXPECT_TRUE(root.isResolved());
}

// A null function pointer lets the builder read its input, but the call then throws
// bad_function_call. Out keeps 7.0, and the builder and root stay unresolved. The second attempt
// therefore repeats the same read and failure.
TEST_F(GenericBuilders, EmptyFunctionFailsAfterReadingAndWritesNothing) {
  LoggingNode<double> source("In", 1.25, &log), target("Out", 7.0, &log);
  double (*none)(double) = nullptr;
  midt::RootNode root("Verify Root Node");
  // The pointer is kept so the builder's own staleness can be checked after each failure.
  auto* builder = midt::makeUnaryFunctionBuilder<double, double>(&root.getDependency(), none, source, target);
  root.addBuilder(builder);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    log.clear();
    try {
      root.resolve();
      FAIL() << "an empty function ran";
    } catch (const boost::bad_function_call& e) {
      EXPECT_STREQ(e.what(), "call to empty boost::function");
    }
    EXPECT_EQ(log, std::vector<std::string>({"read In"}));
    EXPECT_EQ(target.value(), 7.0);
    EXPECT_TRUE(isStale(builder));
    EXPECT_FALSE(root.isResolved());
  }
}

// Makes the interval from low to high. With First at 1.0 and Second at 3.0 it gives {1.0, 3.0}.
zusdo::Interval span(double low, double high) { return zusdo::Interval{low, high}; }

// Both binary builders read their second input before the first, yet pass the values in declared
// order: span(1.0, 3.0), and the action gets (5, 6). The builders run in the order they were
// added.
TEST_F(GenericBuilders, BinaryBuildersReadTheSecondInputFirst) {
  LoggingNode<double> first("First", 1.0, &log), second("Second", 3.0, &log);
  LoggingNode<zusdo::Interval> target("Range", zusdo::Interval{}, &log);
  LoggingNode<unsigned> a("A", 5, &log), b("B", 6, &log);
  std::vector<unsigned> called;
  midt::RootNode root("Verify Root Node");
  root.addBuilder(midt::makeBinaryFunctionBuilder<double, double, zusdo::Interval>(
      &root.getDependency(), &span, first, second, target));
  root.addBuilder(midt::makeBinaryActionBuilder<unsigned, unsigned>(&root.getDependency(), a, b,
                                                                    [&called](unsigned x, unsigned y) {
                                                                      called = {x, y};
                                                                    }));
  root.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"read Second", "read First", "write Range", "read B", "read A"}));
  EXPECT_EQ(target.value(), (zusdo::Interval{1.0, 3.0}));
  EXPECT_EQ(called, std::vector<unsigned>({5, 6}));
}

// The node holds 4. The second resolve finds the root already resolved, so the action is called
// once.
TEST_F(GenericBuilders, UnaryActionHandsItsInputToTheFunction) {
  midt::IntermediateNode<int> decimation("Decimation Factor");
  decimation.getCoercedWriter()->writeCoerced(4);
  std::vector<int> calls;
  midt::RootNode root("Verify Root Node");
  root.addBuilder(midt::makeUnaryActionBuilder<int>(&root.getDependency(), decimation,
                                                    [&calls](int x) { calls.push_back(x); }));
  root.resolve();
  root.resolve();
  EXPECT_EQ(calls, std::vector<int>({4}));
}

// The overload with one type and no function copies the source's coerced value into the target
// whole.
TEST_F(GenericBuilders, CopyBuilderCopiesAList) {
  midt::IntermediateNode<std::vector<double> > source("Allowed"), target("Copy");
  source.getCoercedWriter()->writeCoerced({0.2, 1.0, 5.0});
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      midt::makeUnaryFunctionBuilder<std::vector<double> >(&root.getDependency(), source, target));
  root.resolve();
  EXPECT_EQ(target.getCoercedReader()->readCoerced(), std::vector<double>({0.2, 1.0, 5.0}));
}

// Constant builders write in the order they were added. After the list is emptied, calling the
// first builder's resolve directly writes the three terminals again.
TEST_F(GenericBuilders, ConstantBuildersWriteTheirValueEachTimeInTheOrderMade) {
  LoggingNode<std::vector<zusdo::ClockingTerminal> > terminals("Allowed Sample Clock Sources", {}, &log);
  LoggingNode<zusdo::Interval> range("Range", zusdo::Interval{}, &log);
  midt::RootNode root("Verify Root Node");
  auto* first = zusdo::makeConstBuilder<std::vector<zusdo::ClockingTerminal> >(
      &root.getDependency(),
      {zusdo::kClockingTerminalInternalTimebase, zusdo::kClockingTerminalPxiClk,
       zusdo::kClockingTerminalClkIn},
      terminals);
  root.addBuilder(first);
  // This overload takes two values and writes them as the interval {-1.0, 1.0}.
  root.addBuilder(zusdo::makeConstBuilder(&root.getDependency(), -1.0, 1.0, range));
  root.resolve();
  EXPECT_EQ(log, std::vector<std::string>({"write Allowed Sample Clock Sources", "write Range"}));
  EXPECT_EQ(terminals.value(), std::vector<zusdo::ClockingTerminal>({zusdo::kClockingTerminalInternalTimebase,
                                                                     zusdo::kClockingTerminalPxiClk,
                                                                     zusdo::kClockingTerminalClkIn}));
  EXPECT_EQ(range.value(), (zusdo::Interval{-1.0, 1.0}));

  terminals.getCoercedWriter()->writeCoerced({});
  first->resolve();
  EXPECT_EQ(terminals.value().size(), 3u);
}

// The target's writer throws while the factory binds it. The exception escapes, and no edge is
// left on the source or on the root.
TEST_F(GenericBuilders, FactoryWhoseTargetFailsLeavesNothingBehind) {
  LoggingNode<int> source("In", 1), target("Out", 0);
  target.writerFails = true;
  midt::RootNode root("Verify Root Node");
  EXPECT_THROW(midt::makeUnaryFunctionBuilder<int>(&root.getDependency(), source, target),
               std::runtime_error);
  EXPECT_TRUE(vertexOf(source).getDependents().empty());
  EXPECT_TRUE(root.getDependency().getInputs().empty());
}

// Default enforcers over attributes of each kind of value.
class DefaultEnforcer : public GenericBuilders {
 protected:
  // Each test makes its attributes in this registry, which lives as long as the fixture.
  atat::AttributeRegistry registry = midt_test::makeRegistry();

  // The elaboration of the refusal, or "accepted".
  template <typename T>
  std::string enforce(midt::DependencyAttribute<T>& attribute, const T& desired,
                      std::int32_t code = midt_test::kInvalidValue) {
    // Each call builds its own root holding one enforcer, so earlier calls leave no builder
    // behind. It returns "accepted" or the refusal text with the file shortened.
    midt::RootNode local("Verify Root Node");
    local.addBuilder(midt::makeDefaultEnforcerBuilder<T>(&local.getDependency(), attribute, code));
    attribute.getAttribute().setValue(desired);
    try {
      local.resolve();
      return "accepted";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, code);
      // The refusal leaves the attribute as it was (NaN aside, which equals nothing).
      if (desired == desired) {
        EXPECT_EQ(attribute.getAttribute().readDesired(), desired);
      }
      return midt_test::withShortFile(e.status.text);
    }
  }

  // Builds the expected refusal: the constant "errorCode" raised in DefaultEnforcer.h at the given
  // line, with the given items.
  static std::string refusal(int line, const std::string& items) {
    return midt_test::raised("errorCode", "builders/DefaultEnforcer.h", line, items);
  }
};

// The default is 1.0. A relative change of 1e-13 is accepted, while adding 1e-9 is refused. The
// report prints the bad value as "1.000000" and the valid value as "1.0".
TEST_F(DefaultEnforcer, DoublesCompareWithinTheTolerance) {
  midt::DependencyAttribute<double> attribute(1150321, nullptr, registry, 1.0, nullptr, nullptr);
  EXPECT_EQ(enforce(attribute, 1.0), "accepted");
  EXPECT_EQ(enforce(attribute, 1.0 * (1 + 1e-13)), "accepted");
  EXPECT_EQ(enforce(attribute, 1.0 + 1e-9),
            refusal(24, usageItem("kUsageTypeAttributeIdentifier", "1150321", "\"uint32_t\"") + "," +
                            usageItem("kUsageTypeInvalidValue", "\"1.000000\"", "\"float\"") + "," +
                            usageItem("kUsageTypeValidValues", "\"1.0\"", "\"float\"")));
}

TEST_F(DefaultEnforcer, NaNIsRefusedAndReportedAsNaN) {
  // Coercion through the standard range lets NaN through; the enforcer refuses it.
  midt::DependencyAttribute<double> attribute(1150279, "0", registry, 1.0, &zusdo::actuallyNullRange<double>,
                                              nullptr, nullptr);
  // NaN is reported as "NaN". The channel "0" adds a channel item between the identifier and the
  // invalid value.
  EXPECT_EQ(enforce(attribute, std::numeric_limits<double>::quiet_NaN()),
            refusal(24, usageItem("kUsageTypeAttributeIdentifier", "1150279", "\"uint32_t\"") + "," +
                            usageItem("kUsageTypeChannelName", "\"0\"", "\"string\"") + "," +
                            usageItem("kUsageTypeInvalidValue", "\"NaN\"", "\"float\"") + "," +
                            usageItem("kUsageTypeValidValues", "\"1.0\"", "\"float\"")));
}

// "val_none" matches "VAL_NONE". Strings are reported quoted, with the type "string".
TEST_F(DefaultEnforcer, StringsCompareWithoutCase) {
  midt::DependencyAttribute<std::string> attribute(1150129, nullptr, registry, "VAL_NONE", nullptr, nullptr);
  EXPECT_EQ(enforce<std::string>(attribute, "val_none"), "accepted");
  EXPECT_EQ(enforce<std::string>(attribute, "VAL_PFI_0"),
            refusal(24, usageItem("kUsageTypeAttributeIdentifier", "1150129", "\"uint32_t\"") + "," +
                            usageItem("kUsageTypeInvalidValue", "\"VAL_PFI_0\"", "\"string\"") + "," +
                            usageItem("kUsageTypeValidValues", "\"VAL_NONE\"", "\"string\"")));
}

// Integers and booleans are reported unquoted. The channel "1" adds a channel item for the bool
// attribute.
TEST_F(DefaultEnforcer, IntegersAndBooleansCompareExactly) {
  midt::DependencyAttribute<int> width(1150005, nullptr, registry, 16, nullptr, nullptr);
  EXPECT_EQ(enforce(width, 16), "accepted");
  EXPECT_EQ(enforce(width, 17),
            refusal(24, usageItem("kUsageTypeAttributeIdentifier", "1150005", "\"uint32_t\"") + "," +
                            usageItem("kUsageTypeInvalidValue", "17", "\"int32_t\"") + "," +
                            usageItem("kUsageTypeValidValues", "16", "\"int32_t\"")));
  midt::DependencyAttribute<bool> ddc(1150300, "1", registry, false, nullptr, nullptr);
  EXPECT_EQ(enforce(ddc, false), "accepted");
  EXPECT_EQ(enforce(ddc, true),
            refusal(24, usageItem("kUsageTypeAttributeIdentifier", "1150300", "\"uint32_t\"") + "," +
                            usageItem("kUsageTypeChannelName", "\"1\"", "\"string\"") + "," +
                            usageItem("kUsageTypeInvalidValue", "true", "\"bool\"") + "," +
                            usageItem("kUsageTypeValidValues", "false", "\"bool\"")));
}

// Enumerations are refused from a different raise site. Their value type is an object naming the
// attribute id and int32_t.
TEST_F(DefaultEnforcer, EnumerationsCompareExactlyAndNameTheirAttribute) {
  midt::DependencyAttribute<zusdo::SkeilonMode> mode(1150138, nullptr, registry, zusdo::SkeilonMode(0),
                                                     nullptr, nullptr);
  EXPECT_EQ(enforce(mode, zusdo::SkeilonMode(0)), "accepted");
  const std::string enumType = "{\"type\":\"enum\",\"id\":1150138,\"value_type\":\"int32_t\"}";
  EXPECT_EQ(enforce(mode, zusdo::SkeilonMode(1)),
            refusal(40, usageItem("kUsageTypeAttributeIdentifier", "1150138", "\"uint32_t\"") + "," +
                            usageItem("kUsageTypeInvalidValue", "1", enumType) + "," +
                            usageItem("kUsageTypeValidValues", "0", enumType)));
}

// With code 0 the raised exception carries code 0 and empty text.
TEST_F(DefaultEnforcer, ZeroCodeThrowsAnEmptyStatus) {
  midt::DependencyAttribute<int> width(1150005, nullptr, registry, 16, nullptr, nullptr);
  EXPECT_EQ(enforce(width, 8, 0), "");
}

}  // namespace
