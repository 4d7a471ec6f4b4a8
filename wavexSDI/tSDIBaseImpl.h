// The driver object of this driver: the basic implementation with the device family's own
// operations, reaching the device through the device-API bridge, which it owns.
#ifndef WAVEXSDI_TSDIBASEIMPL_H
#define WAVEXSDI_TSDIBASEIMPL_H

#include <memory>

#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/cwavexBasicImpl.h"
#include "wavexCommon/tCachedChannelData.h"
#include "wavexSDI/sysapi/ScopeSysapiInterface.h"
#include "wavexSDI/tSDI.h"

namespace wavexsdi {

// Members hold per-session state filled by iviInitWithExtensions: the system-API object and the
// names it reports, the two parsers and the cached channel data the operation overrides share.
class tSDIBaseImpl : public wavexcommon::cwavexBasicImpl {
 public:
  // Takes the bridge out of the holder (which is left empty).
  explicit tSDIBaseImpl(std::unique_ptr<tSDI>& bridge) noexcept;
  ~tSDIBaseImpl() override;

  // Resolves the bitfile path, then delegates to iviInitWithExtensions with it; both results are
  // recorded on the session.
  ViStatus iviInit(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset,
                   ViSession vi) override;                                                          // 2
  // Releases the channel parser and closes the bridge session; without a bridge it returns 0.
  ViStatus iviClose() override;                                                                     // 3
  ViStatus commit(ViSession vi) override;  // 4
  ViStatus uncommit(ViSession vi) override;                                                         // 5
  ViStatus getSessionState(ViSession vi, ViInt32* state) override;                                  // 6
  ViStatus actualNumWfms(ViSession vi, ViConstString channelList, ViInt32* numWaveforms) override;  // 14
  ViStatus fetchCore(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                     void* data, ViReal64 timeout, WaveformInfo* info,
                     wavexcommon::iFetchDestination* destination) override;         // 48
  ViStatus fetchComplex(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType, void* data,
                        ViReal64 timeout, WaveformInfo* info) override;  // 55
  ViStatus initiateAcquisition(ViSession vi) override;                              // 64
  ViStatus abort(ViSession vi) override;                                            // 65
  ViStatus acquisitionStatus(ViSession vi, ViInt32* status) override;               // 66
  ViStatus sendSoftwareTriggerEdge(ViSession vi, ViInt32 whichTrigger) override;    // 68
  ViStatus reset(ViSession vi) override;                                            // 109
  ViStatus resetDevice(ViSession vi) override;                                      // 110
  ViStatus selfTest(ViSession vi, std::int16_t* result, ViChar* message) override;  // 112
  ViStatus probeCompensationSignalStart(ViSession vi) override;                     // 114
  ViStatus probeCompensationSignalStop(ViSession vi) override;                      // 115
  ViStatus skeilonSignalStart(ViSession vi) override;                               // 116
  ViStatus skeilonSignalStop(ViSession vi) override;                                // 117
  ViStatus calFetchDate(ViSession vi, ViInt32 calibrationType, ViInt32* year, ViInt32* month,
                        ViInt32* day) override;                                                             // 159
  ViStatus calFetchTemperature(ViSession vi, ViInt32 calibrationType, ViReal64* temperature) override;  // 160
  ViStatus calSelfCalibrate(ViSession vi, ViConstString channelList, ViInt32 option) override;          // 165
  ViStatus getStartTimestampInformation(ViSession vi, ViInt32* systemSecondsLow, ViInt32* systemSecondsHigh,
                                        ViInt32* systemNanosecondsLow, ViInt32* systemNanosecondsHigh,
                                        ViReal64* deviceTime) override;  // 203
  ViStatus getScalingCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                  wavexcommon::CoefficientRecord* coefficients, ViInt32* numSets) override;  // 204
  ViStatus getNormalizationCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                        wavexcommon::CoefficientRecord* coefficients,
                                        ViInt32* numSets) override;  // 205
  ViStatus cachedFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                       void* data, WaveformInfo* info) override;              // 213
  ViStatus requestPrivilege(ViSession vi, ViInt32 privilege) override;        // 214
  // Called during initialization after the channel and P2P stream tables are built and before the
  // attribute handler is installed.
  ViStatus registerAttributes(ViSession vi) override;                         // 217
  // Runs at initialization instead of reset when no reset is requested.
  ViStatus invalidateDependentAttributes(ViSession vi) override;              // 218
  // The value read from channel "0" at initialization, or 1.0e6 before that read succeeds.
  ViReal64 getCachedInputImpedance() override;                                // 221
  // Null with kErrorInternal in status (when status is non-null) before initialization builds the
  // parser, after a failed rebuild, or after iviClose.
  wavexcommon::tRepCapParser* getChannelParser(ViStatus* status) override;    // 222
  // Null with kErrorInternal in status (when status is non-null) until initialization builds this
  // parser or when a rebuild failed.
  wavexcommon::tRepCapParser* getP2PStreamParser(ViStatus* status) override;  // 223
  // idQuery is ignored; bitfilePath goes both to the bridge's openSession and into the read-only
  // bitfile attribute.
  ViStatus iviInitWithExtensions(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset, ViSession vi,
                                 ViConstString bitfilePath) override;  // 231
  ViStatus registerMeasurementAttributes(ViSession vi) override;       // 219

  // The six attributes registered after the measurement attributes.
  ViStatus registerAdditionalAttributes(ViSession vi);

  // Non-owning; null when the constructor received an empty holder, and valid only while this
  // object lives.
  tSDI* bridge() const noexcept { return bridge_.get(); }
  // A reference to the member itself, so changes made through it persist in this object.
  wavexcommon::tCachedChannelData& cachedChannelData() noexcept { return cachedChannelData_; }

 private:
  // reset, or with a bitfile download resetDevice.
  ViStatus resetWith(ViSession vi, bool downloadBitfile);
  ViStatus switchProbeCompensation(ViSession vi, ViBoolean on);
  // The scaling or the normalization coefficients of the list's channels.
  ViStatus getCoefficients(ViSession vi, bool normalization, ViConstString channelList, ViInt32 bufferSize,
                           wavexcommon::CoefficientRecord* coefficients, ViInt32* numSets);

  // The attribute with the session's bitfile path (read-only for users).
  ViStatus addBitfilePathAttribute(ViSession vi, ViConstString bitfilePath);

  // Null only when the constructor got an empty holder; initialization then fails with
  // kErrorInternal.
  std::unique_ptr<tSDI> bridge_;
  // Overwritten by the read of channel "0" at the end of a successful initialization.
  ViReal64 inputImpedance_ = 1.0e6;
  // Created by createScopeSysapi during initialization and then queried for the three names below.
  std::unique_ptr<ScopeSysapiInterface> sysapi_;
  // The resource name the system API reports; it is passed to openSession and to both parser
  // constructors.
  zuhtl::String resourceName_;
  // The device name reported by the system API, passed to openSession.
  zuhtl::String deviceName_;
  // The expert device name reported by the system API, passed to openSession.
  zuhtl::String expertDeviceName_;
  // Rebuilt on every initialization and released by iviClose.
  std::unique_ptr<wavexcommon::tScopeChannelParser> channelParser_;
  // Rebuilt on every initialization; iviClose leaves it in place.
  std::unique_ptr<wavexcommon::tP2PStreamListParser> p2pStreamParser_;
  wavexcommon::tCachedChannelData cachedChannelData_;
  // The fetch core's lists, kept so that repeated fetches do not allocate them again.
  zuhtl::Vector<std::uint32_t> fetchIndices_;
  // Reused storage of record pointers, sized by the fetch core.
  zuhtl::Vector<void*> recordPointers_;
};

}  // namespace wavexsdi

#endif
