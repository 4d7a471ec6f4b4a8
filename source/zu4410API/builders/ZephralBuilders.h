// The first variant's own rules and builders: the terminal-name translator of both model
// experts, the datapath resolution of a channel, and the analog delay of the input path that
// the lowest enabled channel's bandwidth selects.
#ifndef ZU4410API_BUILDERS_ZEPHRALBUILDERS_H
#define ZU4410API_BUILDERS_ZEPHRALBUILDERS_H

#include <memory>
#include <string>
#include <vector>

#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zu4410API {

// "VAL_AUX_0_PFI_<n>" (n from 0 to 7, exact letters) becomes "VAL_PFI_<n>"; any other name
// comes back unchanged.
std::string translateAuxTerminalName(std::string name);

// 18 bits with the hardware calibration on, 14 without.
void resolutionBitsFromFlag(midt::CoercedReaderAccessor<bool>& flag,
                            midt::CoercedWriterAccessor<unsigned int>& bits);

}  // namespace zu4410API

namespace zusdo {

// The delay of the lowest enabled channel's bandwidth: the entry of the delays at the index of
// the first allowed bandwidth equal to it (atat::DefaultComparison); 0 without an enabled
// channel or a matching bandwidth.
class analogDelayForBandwidthBuilder : public midt::BuilderBase {
 public:
  // channelBandwidths: one source per channel, in channel order; none may be null.
  analogDelayForBandwidthBuilder(
      midt::internal::DependencyInterface* root,
      midt::CoercedReaderRecruiterInterface<std::vector<double> >& delays,
      midt::CoercedReaderRecruiterInterface<std::vector<double> >& bandwidths,
      const std::vector<midt::CoercedReaderRecruiterInterface<double>*>& channelBandwidths,
      midt::CoercedReaderRecruiterInterface<ChannelSet>& enabledChannels,
      midt::CoercedWriterRecruiterInterface<double>& delay);
  ~analogDelayForBandwidthBuilder() override;

  void resolve() override;

 private:
  midt::CoercedReaderAccessor<std::vector<double> > delays;
  midt::CoercedReaderAccessor<std::vector<double> > bandwidths;
  std::vector<std::unique_ptr<midt::CoercedReaderAccessor<double> > > channelBandwidths;
  midt::CoercedReaderAccessor<ChannelSet> enabledChannels;
  midt::CoercedWriterAccessor<double> delay;
};

}  // namespace zusdo

#endif
