// Multiplexers and the builders that gather one flag per channel.
#include <gtest/gtest.h>

#include <boost/ptr_container/exception.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "zusdo/builders/ChannelSetBuilders.h"
#include "zusdo/builders/MuxBuilders.h"

namespace {

using midt_test::LoggingNode;
using midt_test::names;
using midt_test::vertexOf;

// Checks the multiplexing builders and the builders that turn one boolean per channel into a mask,
// a count and a text list. Logging nodes record each read in a shared log, so a test can show
// which inputs a mux actually reads. Values are written straight into intermediate nodes, and the
// tests mark those nodes' dependencies before resolving. Attributes instead take new values
// through setValue before the next resolve. Out-of-range inputs are shown to throw the library's
// own exceptions and to leave the output holding its last value.
TEST(MuxBuilder, IndexSelectsOneCandidateAndReadsOnlyIt) {
  std::vector<std::string> log;
  LoggingNode<unsigned int> index("Analog trigger channel", 0, &log);
  LoggingNode<unsigned int> r0("Resolution 0", 14, &log), r1("Resolution 1", 12, &log),
      r2("Resolution 2", 8, &log);
  midt::IntermediateNode<unsigned int> target("Resolution of trigger level in bits");
  midt::RootNode root("Verify Root Node");
  auto* mux = new zusdo::MuxBuilder<unsigned int>(&root.getDependency(), index, {&r0, &r1, &r2}, target);
  root.addBuilder(mux);
  EXPECT_EQ("MuxBuilder", mux->getName());
  EXPECT_EQ(
      names(vertexOf(mux).getInputs()),
      std::vector<std::string>({"Analog trigger channel", "Resolution 0", "Resolution 1", "Resolution 2"}));

  // With index 0 only the index and the first candidate are read. The other resolutions never
  // appear in the log.
  root.resolve();
  EXPECT_EQ(14u, target.getCoercedReader()->readCoerced());
  EXPECT_EQ(log, std::vector<std::string>({"read Analog trigger channel", "read Resolution 0"}));

  // An index equal to the number of candidates is one too far.
  for (unsigned int bad : {3u, 4u}) {
    // The write goes straight to the node, so the next line marks its dependency before resolving
    // again.
    index.getCoercedWriter()->writeCoerced(bad);
    index.getDependency()->markResolveRequired();
    try {
      root.resolve();
      FAIL() << "index " << bad << " was accepted";
    } catch (const boost::bad_index& e) {
      EXPECT_STREQ("'at()' out of bounds", e.what());
    }
    // The failed resolve leaves the target at the value from index 0.
    EXPECT_EQ(14u, target.getCoercedReader()->readCoerced());
  }
  index.getCoercedWriter()->writeCoerced(2);
  index.getDependency()->markResolveRequired();
  root.resolve();
  EXPECT_EQ(8u, target.getCoercedReader()->readCoerced());
}

TEST(BooleanMuxBuilder, FalseSelectsTheFirstValueAndTrueTheSecond) {
  std::vector<std::string> log;
  LoggingNode<bool> external("External Sample Clock In Use", false, &log);
  LoggingNode<int> internal("Internal Decimation Factor", 2, &log);
  // The divisor is an attribute, so it needs a registry, and it appears among the inputs under its
  // coerced name.
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  midt::DependencyAttribute<int> divisor(1150089, nullptr, registry, 7, nullptr, nullptr);
  midt::IntermediateNode<int> decimation("Decimation Factor");
  midt::RootNode root("Verify Root Node");
  auto* mux =
      new zusdo::BooleanMuxBuilder<int>(&root.getDependency(), external, internal, divisor, decimation);
  root.addBuilder(mux);
  EXPECT_EQ("Boolean Mux Builder", mux->getName());
  EXPECT_EQ(names(vertexOf(mux).getInputs()),
            std::vector<std::string>(
                {"External Sample Clock In Use", "Internal Decimation Factor", "1150089::Coerced"}));

  root.resolve();
  EXPECT_EQ(2, decimation.getCoercedReader()->readCoerced());
  EXPECT_EQ(log, std::vector<std::string>(
                     {"read External Sample Clock In Use", "read Internal Decimation Factor"}));

  external.getCoercedWriter()->writeCoerced(true);
  external.getDependency()->markResolveRequired();
  log.clear();
  root.resolve();
  EXPECT_EQ(7, decimation.getCoercedReader()->readCoerced());
  // When the external clock is in use, the internal factor is not read. Only the flag appears in
  // the log.
  EXPECT_EQ(log, std::vector<std::string>({"read External Sample Clock In Use"}));

  // A new divisor reaches the output while the external clock is in use.
  divisor.getAttribute().setValue(9);
  root.resolve();
  EXPECT_EQ(9, decimation.getCoercedReader()->readCoerced());
}

// Four enable attributes share one attribute id and are named for channels "0" to "3". The owning
// pointers are kept so that their addresses stay fixed while builders hold them.
class ChannelSets : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i)
      enabled.emplace_back(new midt::DependencyAttribute<bool>(1250005, std::to_string(i).c_str(), registry,
                                                               false, nullptr, nullptr));
  }
  // Collects the four attributes as raw pointers in channel order, the form the channel set
  // builders take.
  zusdo::ChannelFlags flags() {
    zusdo::ChannelFlags result;
    for (auto& attribute : enabled) result.push_back(attribute.get());
    return result;
  }
  // Sets only the first on.size() channels, so a shorter vector leaves the later channels as they
  // were.
  void enable(const std::vector<bool>& on) {
    for (std::size_t i = 0; i < on.size(); ++i) enabled[i]->getAttribute().setValue(on[i]);
  }

  atat::AttributeRegistry registry = midt_test::makeRegistry();
  std::vector<std::unique_ptr<midt::DependencyAttribute<bool> > > enabled;
};

TEST_F(ChannelSets, MaskCountAndTextFollowTheEnabledChannels) {
  midt::IntermediateNode<zusdo::ChannelSet> mask("Bitmask of enabled channels");
  midt::IntermediateNode<unsigned int> count("enabled channels");
  midt::DependencyAttribute<std::string> text(1150140, nullptr, registry, "", nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  auto* maskBuilder = new zusdo::EnabledChannelMask(&root.getDependency(), flags(), mask);
  auto* countBuilder = new zusdo::NumberOfEnabledChannels(&root.getDependency(), flags(), count);
  auto* textBuilder = new zusdo::EnabledChannelsBuilder(&root.getDependency(), mask, text);
  root.addBuilder(maskBuilder);
  root.addBuilder(countBuilder);
  root.addBuilder(textBuilder);
  EXPECT_EQ("mask builder", maskBuilder->getName());
  EXPECT_EQ("Number of enabled channels", countBuilder->getName());
  EXPECT_EQ("Enabled Channels Builder", textBuilder->getName());
  EXPECT_EQ(names(vertexOf(textBuilder).getInputs()),
            std::vector<std::string>({"Bitmask of enabled channels", "1150140::Desired"}));

  struct Row {
    std::vector<bool> on;
    std::uint64_t bits;
    unsigned int count;
    std::string text;
  };
  // Each row sets all four channels. The mask has bit i for channel i, the count is the number of
  // set bits, and the text lists channel numbers in ascending order with commas. No channel gives
  // an empty string.
  const Row rows[] = {{{false, false, true, false}, 0x4, 1, "2"},
                      {{false, false, false, false}, 0x0, 0, ""},
                      {{true, false, true, false}, 0x5, 2, "0,2"},
                      {{true, true, true, true}, 0xF, 4, "0,1,2,3"},
                      {{false, false, false, true}, 0x8, 1, "3"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    enable(row.on);
    root.resolve();
    EXPECT_EQ(row.bits, mask.getCoercedReader()->readCoerced().bits());
    EXPECT_EQ(row.count, count.getCoercedReader()->readCoerced());
    EXPECT_EQ(row.text, text.getAttribute().readCoerced());
  }
}

TEST(ChannelSetText, ListsEveryChannelUpTo31) {
  // Bit 31 prints as 31. The mask 0x80000401 has bits 0, 10 and 31 set.
  EXPECT_EQ("31", zusdo::EnabledChannelsBuilder::channelListText(zusdo::ChannelSet(0x80000000u)));
  EXPECT_EQ("0,10,31", zusdo::EnabledChannelsBuilder::channelListText(zusdo::ChannelSet(0x80000401u)));
}

TEST(EnabledChannelMask, ChannelBeyond31IsRefused) {
  std::vector<std::unique_ptr<midt::IntermediateNode<bool> > > nodes;
  zusdo::ChannelFlags flags;
  // Thirty-three flags, all false, so that one of them lies past the 32 bits of the mask.
  for (int i = 0; i < 33; ++i) {
    nodes.emplace_back(new midt::IntermediateNode<bool>("Channel Enabled"));
    nodes.back()->getCoercedWriter()->writeCoerced(false);
    flags.push_back(nodes.back().get());
  }
  midt::IntermediateNode<zusdo::ChannelSet> mask("Bitmask of enabled channels");
  mask.getCoercedWriter()->writeCoerced(zusdo::ChannelSet(0x1));
  midt::RootNode root("Verify Root Node");
  root.addBuilder(new zusdo::EnabledChannelMask(&root.getDependency(), flags, mask));
  // Channel 31, the last one that fits, gives only the top bit and replaces the mask's earlier
  // 0x1.
  nodes[31]->getCoercedWriter()->writeCoerced(true);
  root.resolve();
  EXPECT_EQ(0x80000000u, mask.getCoercedReader()->readCoerced().bits());

  nodes[32]->getCoercedWriter()->writeCoerced(true);
  nodes[32]->getDependency()->markResolveRequired();
  try {
    root.resolve();
    FAIL() << "channel 32 was accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ("bitset::set", e.what());
  }
  EXPECT_EQ(0x80000000u, mask.getCoercedReader()->readCoerced().bits());
}

}  // namespace
