// A channel's vertical range: the desired range at the probe tip, divided by the probe
// attenuation, becomes the smallest allowed front-end range that holds it.
#ifndef DSI_BUILDERS_VERTICALRANGEBUILDER_H
#define DSI_BUILDERS_VERTICALRANGEBUILDER_H

#include <vector>

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace dsi {

class VerticalRangeBuilder : public midt::BuilderBase {
 public:
  VerticalRangeBuilder(midt::internal::DependencyInterface* root,
                       midt::CoercedWriterAttributeRecruiterInterface<double>& range,
                       midt::CoercedReaderRecruiterInterface<std::vector<double> >& allowedRanges,
                       midt::CoercedReaderRecruiterInterface<double>& probeAttenuation,
                       midt::CoercedWriterRecruiterInterface<double>& rangeSetting);

  // Any positive, finite range up to the largest allowed one (times the probe attenuation) is
  // coerced up to an allowed range, however small; a larger one is refused with 0xBFFA4074 and
  // the largest range the user can set; 0, negative and non-finite ranges with 0xBFFA9126.
  void resolve() override;

 private:
  midt::AttributeCoercedWriterAccessor<double> range;
  midt::CoercedReaderAccessor<std::vector<double> > allowedRanges;
  midt::CoercedReaderAccessor<double> probeAttenuation;
  midt::CoercedWriterAccessor<double> rangeSetting;
};

}  // namespace dsi

#endif
