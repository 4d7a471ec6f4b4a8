// The expert's node sets: what exists for a given channel count, the constants' values, and the
// fetch nodes that read and write the snapshot's fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "zusdo/expert/ExpertNodes.h"

namespace {

// Collects each node's name in list order, so a comparison checks the order of the nodes as well
// as their names.
std::vector<std::string> names(const zusdo::NodeList& nodes) {
  std::vector<std::string> result;
  for (const auto* node : nodes) result.push_back(node->getName());
  return result;
}

TEST(ExpertNodes, SetsHoldTheirNodesAndOneRecordPerChannel) {
  // The counts 0, 4 and 8 check that the fixed lists keep the same size for every channel count.
  // Only the per-channel record vectors grow with the count.
  for (const unsigned channels : {0u, 4u, 8u}) {
    SCOPED_TRACE(channels);
    zusdo::ExpertConstantNodes constants;
    zusdo::ExpertCommitNodes commit(channels);
    zusdo::ExpertIntermediateNodes intermediate(channels);
    // These sizes do not change with the channel count, because per-channel nodes live in the
    // records and not in these lists.
    EXPECT_EQ(constants.nodes().size(), 15u);
    EXPECT_EQ(commit.nodes().size(), 20u);
    EXPECT_EQ(commit.fetch.nodes().size(), 13u);
    EXPECT_EQ(commit.trigger.nodes().size(), 18u);
    EXPECT_EQ(intermediate.nodes().size(), 45u);
    // ASSERT instead of EXPECT, because the loop below indexes each record vector up to channels -
    // 1.
    ASSERT_EQ(commit.channels.size(), channels);
    ASSERT_EQ(commit.fetch.channels.size(), channels);
    ASSERT_EQ(intermediate.channels.size(), channels);
    // The fetch snapshot holds one gain/offset pair per channel, sized at construction like the
    // records.
    EXPECT_EQ(commit.fetchParameters.scaling.size(), channels);
    for (unsigned n = 0; n < channels; ++n) {
      EXPECT_EQ(commit.channels[n]->nodes().size(), 7u);
      // Each fetch record holds exactly two nodes, Gain then Offset, in that order.
      EXPECT_EQ(names(commit.fetch.channels[n]->nodes()), std::vector<std::string>({"Gain", "Offset"}));
      EXPECT_EQ(intermediate.channels[n]->nodes().size(), 10u);
    }
    // Every node is a distinct object, also the two named alike.
    std::set<const void*> distinct;
    std::size_t total = 0;
    // Each node pointer goes into a set while the list sizes are summed. If any node sat in two
    // lists, or twice in one, the set would end up smaller than the sum.
    for (const zusdo::NodeList& list : {constants.nodes(), commit.nodes(), commit.fetch.nodes(),
                                        commit.trigger.nodes(), intermediate.nodes()}) {
      for (const auto* node : list) distinct.insert(node);
      total += list.size();
    }
    EXPECT_EQ(distinct.size(), total);
    // 111 is 15 + 20 + 13 + 18 + 45, the five list sizes checked above. It holds for every channel
    // count because no record node is in these lists.
    EXPECT_EQ(total, 111u);
  }
}

TEST(ExpertNodes, ConstantsHoldTheirValuesInOrder) {
  zusdo::ExpertConstantNodes c;
  // The names must match as spelled and in this order, since a node is found by its place in the
  // list.
  EXPECT_EQ(names(c.nodes()),
            std::vector<std::string>({"Allowed Couplings", "Allowed FetchRelativeTo", "Allowed FetchDataType",
                                      "Allowed TriggerModifiers", "Allowed AcquisitionTypes",
                                      "Allowed CalSignals", "Default Trigger Slope",
                                      "Maximum Allowable Decimation", "Auto Trigger Long Wait Time (seconds)",
                                      "Auto Trigger Short Wait Time (seconds)", "Number of Piplelined Stages",
                                      "Sync Pulse Pulse Terminal", "Start Trigger Event In Topography",
                                      "Reference Trigger Event In Topography", "Pipeline delay"}));
  EXPECT_EQ(c.allowedCouplings.getCoercedReader()->readCoerced(),
            std::vector<zusdo::VerticalCoupling>({zusdo::kVerticalCouplingAc, zusdo::kVerticalCouplingDc}));
  // The enum values are copied into ints so they compare against the raw numbers. The last value,
  // 483, is also what kFetchRelativeToTrigger writes into the snapshot in the fetch test below.
  const std::vector<zusdo::FetchRelativeTo> relativeTo =
      c.allowedFetchRelativeTo.getCoercedReader()->readCoerced();
  EXPECT_EQ(std::vector<int>(relativeTo.begin(), relativeTo.end()),
            std::vector<int>({482, 477, 388, 481, 483}));
  const std::vector<zusdo::FetchDataType> dataTypes =
      c.allowedFetchDataType.getCoercedReader()->readCoerced();
  // 2 in this list is the value that kFetchDataTypeInt16 writes into the snapshot further down.
  EXPECT_EQ(std::vector<int>(dataTypes.begin(), dataTypes.end()), std::vector<int>({1, 2, 4, 8}));
  const std::vector<zusdo::CalSignal> calSignals = c.allowedCalSignals.getCoercedReader()->readCoerced();
  EXPECT_EQ(std::vector<int>(calSignals.begin(), calSignals.end()), std::vector<int>({5, 2}));
  EXPECT_EQ(c.defaultTriggerSlope.getCoercedReader()->readCoerced(), zusdo::kTriggerSlopePositive);
  EXPECT_EQ(c.maximumAllowableDecimation.getCoercedReader()->readCoerced(), 65535);
  // These doubles are compared exactly, so 1.0, 0.15 and 0.0 must be stored as those literals,
  // with no arithmetic applied to them.
  EXPECT_EQ(c.autoTriggerLongWaitTime.getCoercedReader()->readCoerced(), 1.0);
  EXPECT_EQ(c.autoTriggerShortWaitTime.getCoercedReader()->readCoerced(), 0.15);
  EXPECT_EQ(c.numberOfPipelinedStages.getCoercedReader()->readCoerced(), 0u);
  EXPECT_EQ(c.syncPulseTerminal.getCoercedReader()->readCoerced(), "ExportedSyncPulse");
  EXPECT_EQ(c.startTriggerEvent.getCoercedReader()->readCoerced(), "ExportedStartTrigger");
  EXPECT_EQ(c.referenceTriggerEvent.getCoercedReader()->readCoerced(), "ExportedReferenceTrigger");
  EXPECT_EQ(c.pipelineDelay.getCoercedReader()->readCoerced(), 0.0);
}

TEST(ExpertNodes, FetchNodesReadAndWriteTheSnapshot) {
  // Four channels, so the snapshot has four scaling pairs and the fetch record vector has four
  // records.
  zusdo::ExpertCommitNodes commit(4);
  // Both are references into the same commit node set, so a write through a fetch node shows up in
  // the snapshot at once, with no resolve in between.
  zusdo::FetchParameters& snapshot = commit.fetchParameters;
  zusdo::ExpertFetchNodes& fetch = commit.fetch;

  // Before the fetch root ran: no channel, every scaling 0.
  EXPECT_TRUE(fetch.channelMask.getCoercedReader()->readCoerced().empty());
  for (const auto& record : fetch.channels) {
    EXPECT_EQ(record->gain.getCoercedReader()->readCoerced(), 0.0);
    EXPECT_EQ(record->offset.getCoercedReader()->readCoerced(), 0.0);
  }

  // Only channel 2 is written. The checks below show that channel 1 keeps 0.0 and that isWritten
  // is set only on the node that was written.
  fetch.channels[2]->gain.getCoercedWriter()->writeCoerced(0.25);
  fetch.channels[2]->offset.getCoercedWriter()->writeCoerced(-1.5);
  EXPECT_EQ(snapshot.scaling[2].gain, 0.25);
  EXPECT_EQ(snapshot.scaling[2].offset, -1.5);
  EXPECT_EQ(snapshot.scaling[1].gain, 0.0);
  EXPECT_TRUE(fetch.channels[2]->gain.isWritten());
  EXPECT_FALSE(fetch.channels[1]->gain.isWritten());

  // A mask of channels {0, 3} becomes bits 0 and 3 in the snapshot, which is 0b1001 = 9.
  zusdo::ChannelSet mask;
  mask.insert(0);
  mask.insert(3);
  fetch.channelMask.getCoercedWriter()->writeCoerced(mask);
  fetch.numberOfChannels.getCoercedWriter()->writeCoerced(2u);
  fetch.dataType.getCoercedWriter()->writeCoerced(zusdo::kFetchDataTypeInt16);
  fetch.relativeTo.getCoercedWriter()->writeCoerced(zusdo::kFetchRelativeToTrigger);
  fetch.offset.getCoercedWriter()->writeCoerced(-5);
  EXPECT_EQ(snapshot.channelMask, 0b1001u);
  EXPECT_EQ(snapshot.numberOfChannels, 2u);
  // The snapshot keeps raw numbers: Int16 is stored as 2, and the trigger-relative setting as 483.
  EXPECT_EQ(snapshot.dataType, 2);
  EXPECT_EQ(snapshot.relativeTo, 483);
  EXPECT_EQ(snapshot.offset, -5);

  // The reverse direction: changing the snapshot directly changes what the node reads. 0b110
  // stands for channels 1 and 2, so the node holds no copy of its own.
  snapshot.channelMask = 0b110;
  EXPECT_EQ(fetch.channelMask.getCoercedReader()->readCoerced(), zusdo::ChannelSet(0b110));
}

// The two nodes share one name, so only their objects keep them apart. A lookup by name could not
// tell them apart.
TEST(ExpertNodes, TheTwoAdvanceTriggerTypesAreSeparateNodes) {
  zusdo::ExpertIntermediateNodes intermediate(0);
  EXPECT_EQ(intermediate.advanceTriggerType.getName(), "Advance Trigger Type");
  EXPECT_EQ(intermediate.armReferenceTriggerType.getName(), "Advance Trigger Type");
  // The arm node is written first and the advance node second. Reading back Digital from the arm
  // node proves the second write did not reach it.
  intermediate.armReferenceTriggerType.getCoercedWriter()->writeCoerced(zusdo::kTriggerTypeDigital);
  intermediate.advanceTriggerType.getCoercedWriter()->writeCoerced(zusdo::kTriggerTypeSoftware);
  EXPECT_EQ(intermediate.armReferenceTriggerType.getCoercedReader()->readCoerced(),
            zusdo::kTriggerTypeDigital);
}

}  // namespace
