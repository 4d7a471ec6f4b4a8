// When adapters run: after the builders that write what they read, once per resolution, and
// again only after one of their inputs was marked.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "zusdo/builders/BuilderAdapter.h"

namespace {

using midt::AttributeCoercedReaderAccessor;
using midt::AttributeCoercedWriterAccessor;
using midt::AttributeDesiredReaderAccessor;
using midt::CoercedReaderAccessor;
using midt::CoercedWriterAccessor;
using midt_test::isStale;

std::vector<std::string> runs;
bool failAfterFirstWrite = false;

// Coerces the attribute: its desired value doubled.
void coerceDoubled(AttributeCoercedWriterAccessor<double>& attribute) {
  runs.push_back("coerce");
  attribute.write(2 * attribute.readDesired());
}
// Reads the coerced value into a node.
void copyCoerced(AttributeCoercedReaderAccessor<double>& attribute, CoercedWriterAccessor<double>& out) {
  runs.push_back("copy");
  out.write(attribute.read());
}
// Adds a node and a desired value into two nodes; may fail between the two writes.
void sumTwice(CoercedReaderAccessor<double>& a, AttributeDesiredReaderAccessor<double>& b,
              CoercedWriterAccessor<double>& first, CoercedWriterAccessor<double>& second) {
  runs.push_back("sum");
  first.write(a.read() + b.read());
  if (failAfterFirstWrite) throw std::runtime_error("refused");
  second.write(a.read() + b.read());
}
void unrelated(CoercedReaderAccessor<double>& in, CoercedWriterAccessor<double>& out) {
  runs.push_back("unrelated");
  out.write(in.read());
}
// Computes an attribute that has no rule of its own (a read-only value).
void computeReadOnly(CoercedReaderAccessor<double>& in, CoercedWriterAccessor<double>& attribute) {
  runs.push_back("compute");
  attribute.write(in.read() + 1);
}

class AdapterResolution : public ::testing::Test {
 protected:
  void SetUp() override {
    runs.clear();
    failAfterFirstWrite = false;
  }
  atat::AttributeRegistry registry = midt_test::makeRegistry();
};

TEST_F(AdapterResolution, AdaptersRunAfterTheirWritersAndAgainOnlyWhenMarked) {
  midt::DependencyAttribute<double> range(1250001, "0", registry, 1.0, nullptr, nullptr);
  midt::DependencyAttribute<double> offset(1250002, "0", registry, 0.5, nullptr, nullptr);
  midt::IntermediateNode<double> copied("Copied"), first("First"), second("Second");
  midt::IntermediateNode<double> constant("Constant"), other("Other");
  constant.getCoercedWriter()->writeCoerced(3.0);
  midt::RootNode root("Verify Root Node");
  // Readers are registered before the writers they depend on.
  auto* sum = zusdo::makeBuilderAdapter4(&root.getDependency(), &sumTwice, copied, offset, first, second);
  auto* copy = zusdo::makeBuilderAdapter2(&root.getDependency(), &copyCoerced, range, copied);
  auto* coerce = zusdo::makeBuilderAdapter1(&root.getDependency(), &coerceDoubled, range);
  auto* loose = zusdo::makeBuilderAdapter2(&root.getDependency(), &unrelated, constant, other);
  for (midt::BuilderBase* b :
       {static_cast<midt::BuilderBase*>(sum), static_cast<midt::BuilderBase*>(copy),
        static_cast<midt::BuilderBase*>(coerce), static_cast<midt::BuilderBase*>(loose)})
    root.addBuilder(b);

  root.resolve();
  EXPECT_EQ(runs, std::vector<std::string>({"coerce", "copy", "sum", "unrelated"}));
  EXPECT_EQ(2.5, first.getCoercedReader()->readCoerced());
  runs.clear();
  root.resolve();
  EXPECT_TRUE(runs.empty());

  // A new desired range: its coercion runs before anything that reads the coerced range.
  range.getAttribute().setValue(4.0);
  root.resolve();
  EXPECT_EQ(runs, std::vector<std::string>({"coerce", "copy", "sum"}));
  EXPECT_EQ(8.5, first.getCoercedReader()->readCoerced());

  // A desired value read directly runs only its reader.
  runs.clear();
  offset.getAttribute().setValue(1.5);
  root.resolve();
  EXPECT_EQ(runs, std::vector<std::string>({"sum"}));

  // A failing rule keeps what it wrote, stays stale with its outputs, and runs at every
  // resolution until it returns.
  runs.clear();
  failAfterFirstWrite = true;
  offset.getAttribute().setValue(2.5);
  EXPECT_THROW(root.resolve(), std::runtime_error);
  EXPECT_THROW(root.resolve(), std::runtime_error);
  EXPECT_EQ(runs, std::vector<std::string>({"sum", "sum"}));
  EXPECT_EQ(10.5, first.getCoercedReader()->readCoerced());
  EXPECT_EQ(9.5, second.getCoercedReader()->readCoerced());
  EXPECT_TRUE(isStale(sum));
  EXPECT_TRUE(isStale(first));
  EXPECT_FALSE(isStale(copy));
  failAfterFirstWrite = false;
  root.resolve();
  root.resolve();
  EXPECT_EQ(runs, std::vector<std::string>({"sum", "sum", "sum"}));
  EXPECT_EQ(10.5, second.getCoercedReader()->readCoerced());
}

TEST_F(AdapterResolution, ReaderOfAComputedAttributePullsItsWriter) {
  midt::IntermediateNode<double> input("Sample Rate");
  input.getCoercedWriter()->writeCoerced(1.0);
  midt::DependencyAttribute<double> computed(1150512, nullptr, registry, 0.0, nullptr, nullptr);
  midt::IntermediateNode<double> copied("Copied");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &copyCoerced, computed, copied));
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &computeReadOnly, input, computed));
  root.resolve();
  EXPECT_EQ(runs, std::vector<std::string>({"compute", "copy"}));
  EXPECT_EQ(2.0, copied.getCoercedReader()->readCoerced());
}

}  // namespace
