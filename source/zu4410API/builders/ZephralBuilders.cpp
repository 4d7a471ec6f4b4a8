/*
 * Holds small model rules: a terminal-name translation, a resolution derived from a flag, and a
 * builder that picks the analog delay for the bandwidth of the lowest enabled channel. The delay
 * builder reads two parallel lists, allowed bandwidths and their delays, plus one bandwidth reader
 * per channel, and writes a single delay.
 */
#include "source/zu4410API/builders/ZephralBuilders.h"

#include <cstddef>

#include "atat/ranges/DefaultComparison.h"

namespace zu4410API {

std::string translateAuxTerminalName(std::string name) {
  static const char* const kAuxNames[] = {"VAL_AUX_0_PFI_0", "VAL_AUX_0_PFI_1", "VAL_AUX_0_PFI_2",
                                          "VAL_AUX_0_PFI_3", "VAL_AUX_0_PFI_4", "VAL_AUX_0_PFI_5",
                                          "VAL_AUX_0_PFI_6", "VAL_AUX_0_PFI_7"};
  static const char* const kNames[] = {"VAL_PFI_0", "VAL_PFI_1", "VAL_PFI_2", "VAL_PFI_3",
                                       "VAL_PFI_4", "VAL_PFI_5", "VAL_PFI_6", "VAL_PFI_7"};
  // The two tables are parallel: an aux name at index i maps to the plain name at i, so
  // VAL_AUX_0_PFI_3 becomes VAL_PFI_3; any other name comes back unchanged.
  for (std::size_t i = 0; i < sizeof kAuxNames / sizeof kAuxNames[0]; ++i) {
    if (name == kAuxNames[i]) return kNames[i];
  }
  return name;
}

void resolutionBitsFromFlag(midt::CoercedReaderAccessor<bool>& flag,
                            midt::CoercedWriterAccessor<unsigned int>& bits) {
  // True gives 18 bits, false gives 14.
  bits.write(flag.read() ? 18u : 14u);
}

}  // namespace zu4410API

namespace zusdo {

analogDelayForBandwidthBuilder::analogDelayForBandwidthBuilder(
    midt::internal::DependencyInterface* root,
    midt::CoercedReaderRecruiterInterface<std::vector<double> >& delayList,
    midt::CoercedReaderRecruiterInterface<std::vector<double> >& bandwidthList,
    const std::vector<midt::CoercedReaderRecruiterInterface<double>*>& channelSources,
    midt::CoercedReaderRecruiterInterface<ChannelSet>& enabled,
    midt::CoercedWriterRecruiterInterface<double>& target)
    : BuilderBase(root, "Analog Delay For Bandwidth Builder"),
      delays(dependencyEnabled, delayList),
      bandwidths(dependencyEnabled, bandwidthList),
      channelBandwidths(),
      enabledChannels(dependencyEnabled, enabled),
      delay(dependencyEnabled, target) {
  channelBandwidths.reserve(channelSources.size());
  // One heap-allocated reader per channel source, in the order given; the vector index is the
  // channel number used in resolve.
  for (midt::CoercedReaderRecruiterInterface<double>* source : channelSources) {
    channelBandwidths.emplace_back(new midt::CoercedReaderAccessor<double>(dependencyEnabled, *source));
  }
}

// The per-channel readers go one by one in channel order, before the members declared ahead of them.
analogDelayForBandwidthBuilder::~analogDelayForBandwidthBuilder() {
  for (auto& reader : channelBandwidths) reader.reset();
}

void analogDelayForBandwidthBuilder::resolve() {
  double result = 0.0;
  const ChannelSet enabled = enabledChannels.read();
  // With no enabled channel the builder writes 0.
  if (!enabled.empty()) {
    const std::vector<double> allowed = bandwidths.read();
    unsigned lowest = 0;
    while (!enabled.contains(lowest)) ++lowest;
    // A lowest enabled channel with no bandwidth reader leaves the result at 0.
    if (lowest < channelBandwidths.size()) {
      const double bandwidth = channelBandwidths[lowest]->read();
      // Example: with allowed {1e8, 2.7e8} and a channel bandwidth of 2.7e8, the match is at index
      // 1, so the delay at index 1 is written. No match, or a delay list shorter than the index,
      // writes 0.
      for (std::size_t i = 0; i < allowed.size(); ++i) {
        if (atat::DefaultComparison<double>::compare(allowed[i], bandwidth) == 0) {
          const std::vector<double> delayList = delays.read();
          if (i < delayList.size()) result = delayList[i];
          break;
        }
      }
    }
  }
  delay.write(result);
}

}  // namespace zusdo
