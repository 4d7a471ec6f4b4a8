// A channel's bandwidth: 0 asks for the model's default, -1 for the widest filter, any other
// positive frequency for the narrowest allowed filter that passes it.
#ifndef DSI_BUILDERS_BANDWIDTHBUILDER_H
#define DSI_BUILDERS_BANDWIDTHBUILDER_H

#include <vector>

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace dsi {

class BandwidthBuilder : public midt::BuilderBase {
 public:
  BandwidthBuilder(midt::internal::DependencyInterface* root,
                   midt::CoercedWriterAttributeRecruiterInterface<double>& bandwidth,
                   midt::CoercedReaderRecruiterInterface<std::vector<double> >& allowedBandwidths,
                   midt::CoercedReaderRecruiterInterface<double>& defaultBandwidth);

  // A frequency that is NaN, not above 0 (other than 0 and -1) or above the widest filter is
  // refused with 0xBFFA9126.
  void resolve() override;

 private:
  midt::AttributeCoercedWriterAccessor<double> bandwidth;
  midt::CoercedReaderAccessor<std::vector<double> > allowedBandwidths;
  midt::CoercedReaderAccessor<double> defaultBandwidth;
};

}  // namespace dsi

#endif
