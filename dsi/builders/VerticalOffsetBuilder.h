// A channel's vertical offset at the front end: the desired offset within the maximum offset
// (both at the probe tip), divided by the probe attenuation.
#ifndef DSI_BUILDERS_VERTICALOFFSETBUILDER_H
#define DSI_BUILDERS_VERTICALOFFSETBUILDER_H

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace dsi {

class VerticalOffsetBuilder : public midt::BuilderBase {
 public:
  VerticalOffsetBuilder(midt::internal::DependencyInterface* root,
                        midt::DesiredReaderAttributeRecruiterInterface<double>& offset,
                        midt::CoercedReaderRecruiterInterface<double>& maximumOffset,
                        midt::CoercedReaderRecruiterInterface<double>& probeAttenuation,
                        midt::CoercedWriterRecruiterInterface<double>& offsetSetting);

  // An offset beyond +-(maximum x attenuation) is refused with 0xBFFA4075, a non-finite one with
  // 0xBFFA9126.
  void resolve() override;

 private:
  midt::AttributeDesiredReaderAccessor<double> offset;
  midt::CoercedReaderAccessor<double> maximumOffset;
  midt::CoercedReaderAccessor<double> probeAttenuation;
  midt::CoercedWriterAccessor<double> offsetSetting;
};

}  // namespace dsi

#endif
