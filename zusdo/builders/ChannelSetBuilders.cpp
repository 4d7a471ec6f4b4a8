/*
 * Per-channel flags are turned into a channel mask or a channel count, and a mask is turned into
 * comma-separated text. Each constructor binds its accessors on the builder's dependencyEnabled
 * vertex in the order given. Each resolve reads all its inputs before its single write, so a throw
 * midway leaves the output unwritten.
 */
#include "zusdo/builders/ChannelSetBuilders.h"

#include <boost/lexical_cast.hpp>
#include <stdexcept>

namespace zusdo {

EnabledChannelMask::EnabledChannelMask(midt::internal::DependencyInterface* root, const ChannelFlags& flags,
                                       midt::CoercedWriterRecruiterInterface<ChannelSet>& target)
    : BuilderBase(root, "mask builder"), output(dependencyEnabled, target) {
  for (midt::CoercedReaderRecruiterInterface<bool>* flag : flags) inputs.add(dependencyEnabled, *flag);
}

void EnabledChannelMask::resolve() {
  ChannelSet mask;
  for (unsigned i = 0; i < inputs.size(); ++i) {
    // Because of the short-circuit, only true flags reach insert, which returns false when the
    // index does not fit. For example, a true flag at 40 throws before the write, while a false
    // flag at 40 is skipped without error. Each index is visited once, so a duplicate cannot be
    // the cause.
    if (inputs[i].read() && !mask.insert(i)) throw std::out_of_range("bitset::set");
  }
  output.write(mask);
}

NumberOfEnabledChannels::NumberOfEnabledChannels(midt::internal::DependencyInterface* root,
                                                 const ChannelFlags& flags,
                                                 midt::CoercedWriterRecruiterInterface<unsigned int>& target)
    : BuilderBase(root, "Number of enabled channels"), output(dependencyEnabled, target) {
  for (midt::CoercedReaderRecruiterInterface<bool>* flag : flags) inputs.add(dependencyEnabled, *flag);
}

void NumberOfEnabledChannels::resolve() {
  unsigned int count = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i].read()) ++count;
  }
  output.write(count);
}

EnabledChannelsBuilder::EnabledChannelsBuilder(
    midt::internal::DependencyInterface* root, midt::CoercedReaderRecruiterInterface<ChannelSet>& mask,
    midt::CoercedWriterAttributeRecruiterInterface<std::string>& enabledChannels)
    : BuilderBase(root, "Enabled Channels Builder"),
      input(dependencyEnabled, mask),
      output(dependencyEnabled, enabledChannels) {}

std::string EnabledChannelsBuilder::channelListText(ChannelSet channels) {
  std::string text;
  // The loop runs over every possible channel, not over the input count, so any mask is printed
  // whatever builder produced it.
  for (unsigned channel = 0; channel < ChannelSet::kMaxChannels; ++channel) {
    if (!channels.contains(channel)) continue;
    // The comma goes before every entry except the first. For example, {0,2} gives "0", then ",2",
    // which makes "0,2".
    if (!text.empty()) text += ',';
    text += boost::lexical_cast<std::string>(channel);
  }
  return text;
}

void EnabledChannelsBuilder::resolve() { output.write(channelListText(input.read())); }

}  // namespace zusdo
