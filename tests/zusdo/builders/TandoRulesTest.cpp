// Tando synchronisation rules at module level, over nodes and attributes of their own and a
// hardware back end that records its calls.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ArgumentRecordingHardware.h"
#include "RuleTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/TandoBuilder.h"

namespace {

using namespace rules_test;

// The refusals of the Tando builders are expected to name this file, in the two-component form
// that refusal takes.
const std::string kTandoFile = "builders/TandoBuilder.cpp";

// The shared fixture's registry is all these tests need, so the subclass adds nothing.
class TandoRules : public RuleTest {};

TEST_F(TandoRules, MastersDecideTheTriggerSynchronisationThatIsCommitted) {
  ArgumentRecordingHardware hardware;
  // Both masters start at 0, and both trigger builders get the same device number 7, so each row
  // only changes which master each trigger names.
  midt::DependencyAttribute<unsigned int> startMaster(8633, nullptr, registry, 0, nullptr, nullptr);
  midt::DependencyAttribute<unsigned int> referenceMaster(8634, nullptr, registry, 0, nullptr, nullptr);
  Node<bool> startTando("Start Trigger is Tandoy"), startIsMaster("Device is Start Trigger Master");
  Node<bool> referenceTando("Reference Trigger is Tandoy"),
      referenceIsMaster("Device is Reference Trigger Master");
  midt::RootNode verify("Verify Root Node"), commit("Commit Root Node");
  auto* start =
      new zusdo::TandoTriggerBuilder(&verify.getDependency(), startMaster, 7, startTando, startIsMaster);
  verify.addBuilder(start);
  verify.addBuilder(new zusdo::TandoTriggerBuilder(&verify.getDependency(), referenceMaster, 7,
                                                   referenceTando, referenceIsMaster));
  // The commit builder reads the four nodes that the verify builders write, so verify has to
  // resolve before commit in every row.
  auto* committer = new zusdo::TandoTriggerCommitBuilder(&commit.getDependency(), &hardware, startTando,
                                                         startIsMaster, referenceTando, referenceIsMaster);
  commit.addBuilder(committer);
  EXPECT_EQ("Tando Trigger Builder", start->getName());
  EXPECT_EQ("Tando Trigger Commit Builder", committer->getName());

  // Each committed call lists: start synchronised, start master, reference synchronised, reference
  // master. In row {3, 7}, start names master 3, which is nonzero but not device 7, giving 1 0.
  // Reference names 7, giving 1 1.
  const struct {
    unsigned int start, reference;
    const char* committed;
  } rows[] = {{0, 0, "configureTriggerSync 0 0 0 0"},
              {7, 0, "configureTriggerSync 1 1 0 0"},
              {3, 7, "configureTriggerSync 1 0 1 1"},
              {0, 9, "configureTriggerSync 0 0 1 0"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.committed);
    startMaster.getAttribute().setValue(row.start);
    referenceMaster.getAttribute().setValue(row.reference);
    // Clearing the calls first means the comparison sees only this row's commit.
    hardware.calls.clear();
    ASSERT_EQ(0, resolve(verify).code);
    ASSERT_EQ(0, resolve(commit).code);
    EXPECT_EQ(hardware.calls, std::vector<std::string>({row.committed}));
  }
}

TEST_F(TandoRules, DutyCycleSplitsThePeriod) {
  midt::DependencyAttribute<unsigned int> period(8546, nullptr, registry, 1, nullptr, nullptr);
  midt::DependencyAttribute<double> duty(12226, nullptr, registry, 0.25, &zusdo::actuallyNullRange<double>,
                                         nullptr, nullptr);
  Node<unsigned int> positive("Tando Positive Duty Cycle", 99), negative("Tando Negative Duty Cycle", 99);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::splitTandoDutyCycle, period, duty,
                                             positive, negative));
  // The high part is period × duty rounded down, and the low part is what remains. For example,
  // {3, 0.5} gives 1.5 → 1 and 3 - 1 = 2. {4294967295, 0.99} gives 4252017622 and 42949673, which
  // add back to the full period. A duty of -1e-13 lies within the tolerance of the 0 bound and
  // acts as 0.
  const struct {
    unsigned int period;
    double duty;
    unsigned int high, low;
  } rows[] = {{1, 0.25, 0, 1},       {100, 0.25, 25, 75},
              {1000, 0.5, 500, 500}, {3, 0.5, 1, 2},
              {100, 0.99, 99, 1},    {100, 0.0, 0, 100},
              {100, -1e-13, 0, 100}, {4294967295u, 0.99, 4252017622u, 42949673u}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.period) + " at " + std::to_string(row.duty));
    period.getAttribute().setValue(row.period);
    duty.getAttribute().setValue(row.duty);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.high, positive.get());
    EXPECT_EQ(row.low, negative.get());
  }
  // Duty 1.0 is above the 0.99 maximum, so the shared range check refuses it, naming the attribute
  // with its value, minimum and maximum as texts.
  duty.getAttribute().setValue(1.0);
  EXPECT_EQ(
      rangeRefusal(12226, "1.0", "0.0", "990.0e-3"),
      resolve(root).text);
  // A NaN duty is also refused with the invalid-value code, even though it lies on neither side of
  // the range.
  duty.getAttribute().setValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(kInvalidValue, resolve(root).code);
}

TEST_F(TandoRules, SynchronisedReferenceTriggerPadsTwoPeriods) {
  // The padding starts at 99, so the 0 expected first shows that an unsynchronised reference
  // trigger writes no padding at all.
  Node<bool> tando("Reference Trigger is Tandoy", false);
  Node<unsigned int> period("8546", 100);
  Node<int> decimation("Decimation Factor", 4), perCycle("Samples Per Fpga Clock Cycle Per Channel", 2);
  Node<unsigned long> padding("Record Padding in Samples", 99);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::recordPaddingForTando, tando,
                                             period, decimation, perCycle, padding));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0u, padding.get());
  tando.set(true);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(100u, padding.get());
  // Lowering the decimation from 4 to 3 raises the expected padding from 100 to 132 samples, with
  // period and samples per cycle unchanged.
  decimation.set(3);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(132u, padding.get());
  // A decimation of 0 is never divided by.
  decimation.set(0);
  // This refusal carries no usage items. The padding keeps the 132 of the last good resolution, so
  // a refused resolution writes nothing to it.
  EXPECT_EQ(refusal(kTandoFile, ""), resolve(root).text);
  EXPECT_EQ(132u, padding.get());
}

TEST_F(TandoRules, HoldoffsAreAtLeastWhatTandoNeeds) {
  Node<double> rate("Actual Sample Rate", 1e9), fpga("FPGA Clock Rate (Hz)", 250e6);
  Node<double> triggerHoldoff("1250016", 0.0), startHoldoff("1150103", 0.0);
  Node<unsigned long> pre("Number of Pre-Trig Samples For Tando", 1000),
      post("Number of Post-Trig Samples For Tando", 3000);
  Node<unsigned int> ready("Last Pre Trig Sample To Ready For Ref Time In FPGA Cycles", 5);
  Node<unsigned int> dead("Dead Time Between Records In FPGA Cycles", 9);
  Node<int> perCycle("Samples Per Fpga Clock Cycle Per Channel", 4);
  Node<unsigned int> interleave("interleave factor", 2);
  midt::DependencyAttribute<double> refToRef(8639, nullptr, registry, 0.0, nullptr, nullptr);
  midt::DependencyAttribute<double> startToRef(8638, nullptr, registry, 0.0, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  auto* refBuilder =
      new zusdo::TandoRefToRefHoldoffBuilder(&root.getDependency(), rate, fpga, triggerHoldoff, pre, post,
                                             ready, dead, refToRef, 4, perCycle, interleave);
  root.addBuilder(refBuilder);
  root.addBuilder(zusdo::makeBuilderAdapter6(&root.getDependency(), &zusdo::coerceTandoMinimumTime, rate,
                                             fpga, startHoldoff, pre, ready, startToRef));
  EXPECT_EQ("Tando Start Trigger To Reference Trigger Holdoff Builder", refBuilder->getName());

  // Channel term (4 x 4) / 2 = 8 samples on each side.
  ASSERT_EQ(0, resolve(root).code);
  // 4016 samples are 1000 pre + 3000 post + 8 on each side, at the 1e9 sample rate. To that are
  // added 9 dead and 5 ready FPGA cycles at 250e6. The start-to-reference holdoff takes only the
  // pre samples and the ready cycles, with no channel term.
  EXPECT_DOUBLE_EQ(4016 / 1e9 + 9 / 250e6 + 5 / 250e6, refToRef.getAttribute().readCoerced());
  EXPECT_DOUBLE_EQ(1000 / 1e9 + 5 / 250e6, startToRef.getAttribute().readCoerced());

  // A count of 0 gets no channel term, on either side, nor does anything with interleave factor 0.
  pre.set(0);
  ASSERT_EQ(0, resolve(root).code);
  // With pre at 0, only post's 3000 + 8 samples remain, and the dead and ready cycles add up to
  // 14.
  EXPECT_DOUBLE_EQ(3008 / 1e9 + 14 / 250e6, refToRef.getAttribute().readCoerced());
  pre.set(1000);
  post.set(0);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_DOUBLE_EQ(1008 / 1e9 + 14 / 250e6, refToRef.getAttribute().readCoerced());
  post.set(3000);
  pre.set(0);
  interleave.set(0);
  ASSERT_EQ(0, resolve(root).code);
  // With interleave 0, the post side loses its channel term too, leaving exactly 3000 samples. The
  // start side keeps only the 5 ready cycles.
  EXPECT_DOUBLE_EQ(3000 / 1e9 + 14 / 250e6, refToRef.getAttribute().readCoerced());
  EXPECT_DOUBLE_EQ(5 / 250e6, startToRef.getAttribute().readCoerced());

  // The user's larger holdoffs stand.
  triggerHoldoff.set(1e-3);
  startHoldoff.set(2e-3);
  ASSERT_EQ(0, resolve(root).code);
  // Each computed holdoff acts as a minimum. The user's 1e-3 and 2e-3 are far above the computed
  // values of a few microseconds, so they are kept exactly.
  EXPECT_EQ(1e-3, refToRef.getAttribute().readCoerced());
  EXPECT_EQ(2e-3, startToRef.getAttribute().readCoerced());
}

TEST_F(TandoRules, TimebaseAdjustmentStepFollowsTheUsersOffset) {
  midt::DependencyAttribute<double> offset(1150374, nullptr, registry, 0.0, nullptr, nullptr);
  Node<double> period("12380", 4e-9);
  midt::DependencyAttribute<double> step(8982, nullptr, registry, 0.0, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  // A nonzero user offset makes the step equal to the period node's 4e-9. With the offset at 0, or
  // reset to its default, the step is 0.
  root.addBuilder(new zusdo::minTandoTimebaseAdjustmentBuilder(&root.getDependency(), offset, period, step));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0.0, step.getAttribute().readCoerced());
  offset.getAttribute().setValue(1e-10);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(4e-9, step.getAttribute().readCoerced());
  offset.getAttribute().reset();
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0.0, step.getAttribute().readCoerced());
}

TEST_F(TandoRules, SynchronisedTriggerRefusesAnExternalSampleClock) {
  Node<bool> reference("Reference Trigger is Tandoy", false), start("Start Trigger is Tandoy", false);
  Node<bool> external("External Sample Clock In Use", true);
  midt::DependencyAttribute<std::string> source(1150087, nullptr, registry, "VAL_CLK_IN", nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::checkTandoWithExternalClock,
                                             reference, start, external, source));
  // With neither trigger synchronised, an external sample clock is accepted.
  EXPECT_EQ(0, resolve(root).code);
  start.set(true);
  // Synchronising the start trigger is refused. The refusal names the clock-source attribute and
  // its string value.
  const Outcome outcome = resolve(root);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA40B8u), outcome.code);
  EXPECT_EQ(refusal(kTandoFile, attributeItem(1150087) + "," + stringItem("kUsageTypeInvalidValue", "VAL_CLK_IN"),
                    "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 184L)"),
            outcome.text);
  start.set(false);
  reference.set(true);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA40B8u), resolve(root).code);
  // Once no external clock is in use, the synchronised reference trigger passes.
  external.set(false);
  EXPECT_EQ(0, resolve(root).code);
}

}  // namespace
