// Registration of the driver's attributes with the IVI engine.
#include "support/iviengine/IviEngine.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace wavexsdi {

tSDIBaseImpl::ViStatus tSDIBaseImpl::registerAttributes(ViSession vi) { return notSupported(vi); }

tSDIBaseImpl::ViStatus tSDIBaseImpl::registerAdditionalAttributes(ViSession vi) { return notSupported(vi); }

tSDIBaseImpl::ViStatus tSDIBaseImpl::invalidateDependentAttributes(ViSession vi) { return notSupported(vi); }

tSDIBaseImpl::ViStatus tSDIBaseImpl::registerMeasurementAttributes(ViSession vi) { return notSupported(vi); }

}  // namespace wavexsdi
