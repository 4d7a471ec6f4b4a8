#include "wavexSDI/tSDIBaseImpl.h"

#include <utility>

#include "support/iviengine/IviEngine.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexsdi {

using wavexcommon::cwavexBase;
using wavexcommon::kErrorFunctionNotSupported;

tSDIBaseImpl::tSDIBaseImpl(std::unique_ptr<tSDI>& bridge) noexcept : bridge_(std::move(bridge)) {}

tSDIBaseImpl::~tSDIBaseImpl() = default;

cwavexBase::ViStatus tSDIBaseImpl::iviInit(ViConstString, ViBoolean, ViBoolean, ViSession vi) {
  return notSupported(vi);
}
cwavexBase::ViStatus tSDIBaseImpl::iviClose() {
  channelParser_.reset();
  return bridge_ ? bridge_->closeSession() : 0;
}
cwavexBase::ViStatus tSDIBaseImpl::uncommit(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::getSessionState(ViSession vi, ViInt32*) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::actualNumWfms(ViSession vi, ViConstString, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus tSDIBaseImpl::fetchCore(ViSession vi, ViConstString, ViInt32, ViInt32, void*, ViReal64,
                                             WaveformInfo*, wavexcommon::iFetchDestination*) {
  return notSupported(vi);
}
cwavexBase::ViStatus tSDIBaseImpl::initiateAcquisition(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::abort(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::acquisitionStatus(ViSession vi, ViInt32*) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::sendSoftwareTriggerEdge(ViSession vi, ViInt32) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::reset(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::resetDevice(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::selfTest(ViSession vi, std::int16_t*, ViChar*) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::probeCompensationSignalStart(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::probeCompensationSignalStop(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::skeilonSignalStart(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::skeilonSignalStop(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus tSDIBaseImpl::cachedFetch(ViSession vi, ViConstString, ViInt32, ViInt32, void*,
                                               WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus tSDIBaseImpl::requestPrivilege(ViSession vi, ViInt32) { return notSupported(vi); }
cwavexBase::ViReal64 tSDIBaseImpl::getCachedInputImpedance() { return inputImpedance_; }
namespace {

wavexcommon::tRepCapParser* parserOrError(wavexcommon::tRepCapParser* parser,
                                          cwavexBase::ViStatus* status) noexcept {
  if (status != nullptr) *status = parser != nullptr ? 0 : kErrorInternal;
  return parser;
}

}  // namespace

wavexcommon::tRepCapParser* tSDIBaseImpl::getChannelParser(ViStatus* status) {
  return parserOrError(channelParser_.get(), status);
}

wavexcommon::tRepCapParser* tSDIBaseImpl::getP2PStreamParser(ViStatus* status) {
  return parserOrError(p2pStreamParser_.get(), status);
}
cwavexBase::ViStatus tSDIBaseImpl::iviInitWithExtensions(ViConstString, ViBoolean, ViBoolean, ViSession vi,
                                                         ViConstString) {
  return notSupported(vi);
}

}  // namespace wavexsdi
