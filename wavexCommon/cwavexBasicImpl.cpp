#include "wavexCommon/cwavexBasicImpl.h"

#include "support/iviengine/IviEngine.h"

namespace wavexcommon {

cwavexBasicImpl::cwavexBasicImpl() noexcept = default;

cwavexBasicImpl::~cwavexBasicImpl() = default;

cwavexBase::ViStatus cwavexBasicImpl::notSupported(ViSession vi) noexcept {
  zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, kErrorFunctionNotSupported, 0, nullptr);
  return kErrorFunctionNotSupported;
}

cwavexBase::ViStatus cwavexBasicImpl::commit(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::configureVertical(ViSession vi, ViConstString, ViReal64, ViReal64,
                                                        ViInt32, ViReal64, ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureChannel(ViSession vi, ViConstString, ViReal64, ViReal64,
                                                       ViInt32, ViReal64, ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureChanCharacteristics(ViSession vi, ViConstString, ViReal64,
                                                                   ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureNumberOfSamples(ViSession vi, ViConstString, ViInt32,
                                                               ViInt64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureNumberOfRecords(ViSession vi, ViConstString, ViInt32,
                                                               ViInt64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureSampleRate(ViSession vi, ViAddr, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureHorizontalTiming(ViSession vi, ViInt32, ViInt32, ViBoolean,
                                                                ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureHorizontal(ViSession vi, ViInt32, ViInt32, ViReal64,
                                                          ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureAcquisitionRecord(ViSession vi, ViInt32, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureHorizontalRate(ViSession vi, ViInt32, ViInt32, ViReal64,
                                                              ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureMultiHorizontal(ViSession vi, ViInt32, ViInt32, ViReal64,
                                                               ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureMultiHorizontalRate(ViSession vi, ViInt32, ViInt32, ViReal64,
                                                                   ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureClock(ViSession vi, ViConstString, ViConstString,
                                                     ViConstString, ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::adjustSampleClockRelativeDelay(ViSession vi, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::actualRecordLength(ViSession vi, ViInt32*) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::sampleRate(ViSession vi, ViReal64*) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerEdge(ViSession vi, ViConstString, ViReal64, ViInt32,
                                                           ViInt32, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerHysteresis(ViSession vi, ViConstString, ViReal64,
                                                                 ViReal64, ViInt32, ViInt32, ViReal64,
                                                                 ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerWindow(ViSession vi, ViConstString, ViReal64, ViReal64,
                                                             ViInt32, ViInt32, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerVideo(ViSession vi, ViConstString, ViBoolean, ViInt32,
                                                            ViInt32, ViInt32, ViInt32, ViInt32, ViReal64,
                                                            ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTVTriggerSource(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                               ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTVTriggerLineNumber(ViSession vi, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureGlitchTriggerSource(ViSession vi, ViConstString, ViReal64,
                                                                   ViReal64, ViInt32, ViInt32, ViInt32,
                                                                   ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureGlitchTrigger(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                             ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureWidthTriggerSource(ViSession vi, ViConstString, ViReal64,
                                                                  ViReal64, ViReal64, ViInt32, ViInt32,
                                                                  ViInt32, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureWidthTrigger(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                            ViReal64, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureRuntTriggerSource(ViSession vi, ViConstString, ViReal64,
                                                                 ViReal64, ViInt32, ViInt32, ViReal64,
                                                                 ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureRuntTrigger(ViSession vi, ViConstString, ViInt32, ViReal64,
                                                           ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerSoftware(ViSession vi, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerImmediate(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerDigital(ViSession vi, ViConstString, ViInt32, ViReal64,
                                                              ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerSource(ViSession vi, ViConstString, ViInt32, ViReal64,
                                                             ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTrigger(ViSession vi, ViInt32, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerCoupling(ViSession vi, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureEdgeTrigger(ViSession vi, ViReal64, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureEdgeTriggerSource(ViSession vi, ViConstString, ViReal64,
                                                                 ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureHysteresisTrigger(ViSession vi, ViReal64, ViReal64, ViInt32,
                                                                 ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureDigitalTrigger(ViSession vi, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureWindowTrigger(ViSession vi, ViReal64, ViReal64, ViInt32,
                                                             ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::exportSignal(ViSession vi, ViInt32, ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetch(ViSession vi, ViConstString, ViReal64, ViInt32, ViReal64*,
                                            WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::commitFetch(ViSession vi, ViConstString, ViReal64, ViInt32, ViReal64*,
                                                  WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchNL(ViSession vi, ViConstString, ViReal64, ViInt32, ViReal64*,
                                              WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary8(ViSession vi, ViConstString, ViReal64, ViInt32,
                                                   std::int8_t*, WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary16(ViSession vi, ViConstString, ViReal64, ViInt32,
                                                    std::int16_t*, WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary32(ViSession vi, ViConstString, ViReal64, ViInt32, ViInt32*,
                                                    WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchComplex(ViSession vi, ViConstString, ViInt32, ViInt32, void*,
                                                   ViReal64, WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::directDMAFetchBinary(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                           ViAddr, ViReal64, WaveformInfo*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericMultiFetch(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                            ViInt32*, ViReal64, ViReal64*, ViReal64*,
                                                            ViReal64*, ViReal64*, ViReal64*, void*,
                                                            ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericFetch(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                       ViInt32*, ViReal64, ViReal64*, ViReal64*, ViReal64*,
                                                       ViReal64*, ViReal64*, void*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::waitForAcquisitionToFinish(ViSession vi, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureAcquisition(ViSession vi, ViInt32) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::configureAcquisitionType(ViSession vi, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::sampleMode(ViSession vi, ViInt32*) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::readWaveform(ViSession vi, ViConstString, ViInt32, ViInt32, ViReal64*,
                                                   ViInt32*, ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::sendSWTrigger(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveform(ViSession vi, ViConstString, ViInt32, ViReal64*, ViInt32*,
                                                    ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformFromOffset(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                              ViReal64*, ViInt32*, ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary8Waveform(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                           std::int8_t*, ViInt32*, ViReal64*, ViReal64*,
                                                           ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary16Waveform(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                            std::int16_t*, ViInt32*, ViReal64*, ViReal64*,
                                                            ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary32Waveform(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                            ViInt32*, ViInt32*, ViReal64*, ViReal64*,
                                                            ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiBinary8Waveform(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                                ViInt32, std::int8_t*, ViInt32*, ViReal64*,
                                                                ViReal64*, ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiBinary16Waveform(ViSession vi, ViConstString, ViInt32,
                                                                 ViInt32, ViInt32, std::int16_t*, ViInt32*,
                                                                 ViReal64*, ViReal64*, ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiBinary32Waveform(ViSession vi, ViConstString, ViInt32,
                                                                 ViInt32, ViInt32, ViInt32*, ViInt32*,
                                                                 ViReal64*, ViReal64*, ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiWaveform(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                         ViInt32, ViReal64*, ViInt32*, ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::read(ViSession vi, ViConstString, ViReal64, ViInt32, ViReal64*,
                                           WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readIntoArray(ViSession vi, ViConstString, ViInt32, ViInt32, void*,
                                                    ViReal64, WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericMultiRead(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                           ViInt32*, ViReal64, ViReal64*, ViReal64*,
                                                           ViReal64*, ViReal64*, ViReal64*, void*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericRead(ViSession vi, ViConstString, ViInt32, ViInt32, ViInt32*,
                                                      ViReal64, ViReal64*, ViReal64*, ViReal64*, ViReal64*,
                                                      ViReal64*, void*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::actualMeasWfmSize(ViSession vi, ViInt32, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::clearWaveformProcessing(ViSession vi, ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::addWaveformProcessing(ViSession vi, ViConstString, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiWaveformMeasurement(ViSession vi, ViConstString, ViInt32,
                                                                    ViInt32, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformMeasurement(ViSession vi, ViConstString, ViInt32,
                                                               ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readWaveformMeasurement(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                              ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformMeasurementStats(ViSession vi, ViConstString, ViInt32,
                                                                    ViInt32, ViReal64*, ViReal64*, ViReal64*,
                                                                    ViReal64*, ViReal64*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::clearWaveformMeasurementStats(ViSession vi, ViConstString, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformMeasurementArray(ViSession vi, ViConstString, ViInt32,
                                                                    ViInt32, ViInt32, ViReal64*, ViInt32*,
                                                                    ViReal64*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readMeasurement(ViSession vi, ViConstString, ViInt32, ViReal64*,
                                                      ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMeasurement(ViSession vi, ViConstString, ViInt32, ViReal64*,
                                                       ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMeasurementStats(ViSession vi, ViConstString, ViInt32, ViReal64*,
                                                            ViReal64*, ViReal64*, ViReal64*, ViReal64*,
                                                            ViInt32*, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchArrayMeasurement(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                            ViReal64*, WaveformInfo*, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroSingleReadMeasurement(ViSession vi, ViConstString, ViInt32,
                                                                ViReal64*, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroSingleFetchMeasurement(ViSession vi, ViConstString, ViInt32,
                                                                 ViReal64*, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroSingleFetchMeasurementStats(ViSession vi, ViConstString, ViInt32,
                                                                      ViReal64*, ViReal64*, ViReal64*,
                                                                      ViReal64*, ViReal64*, ViInt32*,
                                                                      ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericMultiFetchArrayMeasurement(ViSession vi, ViConstString,
                                                                            ViInt32, ViInt32, ViInt32*,
                                                                            ViReal64*, ViReal64*, ViReal64*,
                                                                            ViReal64*, ViReal64*, ViReal64*,
                                                                            ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericFetchArrayMeasurement(ViSession vi, ViConstString, ViInt32,
                                                                       ViInt32, ViInt32*, ViReal64*,
                                                                       ViReal64*, ViReal64*, ViReal64*,
                                                                       ViReal64*, ViReal64*, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchToDestination(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                         iFetchDestination*, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::completeFetch(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::setDDCFilterCoefficients(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                               const ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetSerialDACVoltageEeprom(ViSession vi, float) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetADCVoltageEeprom(ViSession vi, float, float) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetFREeprom(ViSession vi, ViInt32, const float*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calGetSerialDACVoltageEeprom(ViSession vi, float*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calGetADCVoltageEeprom(ViSession vi, float*, float*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calGetFREeprom(ViSession vi, ViInt32, float*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calibrate(ViSession vi, ViConstString, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::revisionQuery(ViSession vi, ViChar*, ViChar*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::autoSetup(ViSession vi) {
  return autoSetupEntry_.autoSetup(vi, channelCount_);
}
cwavexBase::ViStatus cwavexBasicImpl::enableChannelsForRead(ViSession vi, ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::exportAttributes(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::importAttributes(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::getChannelName(ViSession vi, ViInt32, ViInt32, ViChar*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getChannelNameFromString(ViSession vi, ViConstString, ViInt32,
                                                               ViChar*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::errorQuery(ViSession vi, ViInt32*, ViChar*) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::getAttributeViInt32(ViSession vi, ViConstString, ViAttr, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViInt32(ViSession vi, ViConstString, ViAttr, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViInt32(ViSession vi, ViConstString, ViAttr, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeViInt64(ViSession vi, ViConstString, ViAttr, ViInt64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViInt64(ViSession vi, ViConstString, ViAttr, ViInt64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViInt64(ViSession vi, ViConstString, ViAttr, ViInt64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeViReal64(ViSession vi, ViConstString, ViAttr, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViReal64(ViSession vi, ViConstString, ViAttr, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViReal64Array(ViSession vi, ViConstString, ViAttr, ViInt32,
                                                                const ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViReal64(ViSession vi, ViConstString, ViAttr, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeViString(ViSession vi, ViConstString, ViAttr, ViInt32,
                                                           ViChar*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViString(ViSession vi, ViConstString, ViAttr,
                                                           ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViString(ViSession vi, ViConstString, ViAttr,
                                                             ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeViSession(ViSession vi, ViConstString, ViAttr, ViSession*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViSession(ViSession vi, ViConstString, ViAttr, ViSession) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViSession(ViSession vi, ViConstString, ViAttr,
                                                              ViSession) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeViBoolean(ViSession vi, ViConstString, ViAttr, ViBoolean*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViBoolean(ViSession vi, ViConstString, ViAttr, ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViBoolean(ViSession vi, ViConstString, ViAttr,
                                                              ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViInt32(ViSession vi, ViConstString, ViAttr,
                                                                     std::uint32_t, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViInt64(ViSession vi, ViConstString, ViAttr,
                                                                     std::uint32_t, ViInt64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViSession(ViSession vi, ViConstString, ViAttr,
                                                                       std::uint32_t, ViSession*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViReal64(ViSession vi, ViConstString, ViAttr,
                                                                      std::uint32_t, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViString(ViSession vi, ViConstString, ViAttr,
                                                                      std::uint32_t, ViInt32, ViChar*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViBoolean(ViSession vi, ViConstString, ViAttr,
                                                                       std::uint32_t, ViBoolean*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::resetAttribute(ViSession vi, ViConstString, ViAttr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::resetAllAttributes(ViSession vi, ViBoolean) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::createConfigurationList(ViSession vi, ViAddr, ViInt32, ViAddr,
                                                              ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::createConfigurationListStep(ViSession vi, ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::deleteConfigurationList(ViSession vi, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calStart(ViSession vi, ViConstString) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calEnd(ViSession vi, ViInt32) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calChangePassword(ViSession vi, ViConstString, ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchCount(ViSession vi, ViInt32, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchDate(ViSession vi, ViInt32, ViInt32*, ViInt32*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchTemperature(ViSession vi, ViInt32, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchMiscInfo(ViSession vi, ViChar*) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calFetchInternalReference(ViSession vi, ViInt32, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calStoreMiscInfo(ViSession vi, ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calStoreInternalReference(ViSession vi, ViInt32, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSelfCalibrate(ViSession vi, ViConstString, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustRange(ViSession vi, ViConstString, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustFrequencyResponse(ViSession vi, ViConstString, ViReal64,
                                                                 ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustVCXO(ViSession vi, ViReal64) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calAdjustDCM(ViSession vi, ViConstString, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustOffset(ViSession vi, ViConstString, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustOffsetRange(ViSession vi, ViConstString, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustAccessoryGainAndOffset(ViSession vi, ViConstString, ViReal64,
                                                                      ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetAccessorySource(ViSession vi, ViConstString, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustCompensationAttenuator(ViSession vi, ViConstString, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustInternalReference(ViSession vi, ViInt32, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calRouteInternalReference(ViSession vi, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calMeasureRISDistribution(ViSession vi, ViConstString, ViInt32,
                                                                ViReal64*, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::pokeSATCR(ViSession vi, ViInt32, ViInt32) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::getStreamEndpointHandle(ViSession vi, ViConstString, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::parseNumberOfChannels(ViSession vi, ViConstString, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::isFetchInterleaved(ViSession vi, std::uint32_t, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readRegister(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeRegister(ViSession vi, ViInt32, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeSerial(ViSession vi, ViInt32, ViInt32, ViInt32, ViInt32, ViAddr,
                                                  ViAddr, ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readSerial(ViSession vi, ViAddr, ViAddr, ViInt32, ViInt32, ViAddr,
                                                 ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readEeprom(ViSession vi, ViInt32, ViInt32, ViAddr, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeEeprom(ViSession vi, ViInt32, ViInt32, ViAddr, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readTAVOEeprom(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeTAVOEeprom(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getNumberOfEepromFields(ViSession vi, ViAddr, ViInt32*, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getConfiguredEepromFields(ViSession vi, ViAddr, ViInt32, ViInt32,
                                                                ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEepromMap(ViSession vi, ViAddr, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setEepromMapValue(ViSession vi, ViAddr, ViInt32, ViInt32, ViInt32,
                                                        ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEepromMapValue(ViSession vi, ViAddr, ViReal64*, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEepromMapName(ViSession vi, ViAddr, ViChar*, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::flushEepromMap(ViSession vi, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureMemory(ViSession vi, ViInt32, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::memoryFetch(ViSession vi, ViAddr, ViInt32, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureEqualizationFilterCoefficients(ViSession vi, ViConstString,
                                                                              ViInt32, const ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEqualizationFilterCoefficients(ViSession vi, ViConstString, ViInt32,
                                                                        ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getFrequencyResponse(ViSession vi, ViConstString, ViInt32, ViReal64*,
                                                           ViReal64*, ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::downloadWave(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getStartTimestampInformation(ViSession vi, ViInt32*, ViInt32*, ViInt32*,
                                                                   ViInt32*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getScalingCoefficients(ViSession vi, ViConstString, ViInt32,
                                                             CoefficientRecord*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getNormalizationCoefficients(ViSession vi, ViConstString, ViInt32,
                                                                   CoefficientRecord*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation206(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation207(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::getRefTrigMasterTSCorrection(ViSession vi, ViInt32, ViAddr, ViAddr,
                                                                   ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::adjustRefTrigTS(ViSession vi, ViInt32, ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::digitalPotControl(ViSession vi, ViInt32, ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation211(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation212(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::fetchAndMeasure(ViSession vi, std::uint32_t, ViInt32, ViBoolean,
                                                      ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::checkMeasurementSupport(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::registerMeasurementAttributes(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::addAttribute(ViSession vi, iAPIAttributeTypeless*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerTV(ViSession vi, ViBoolean, ViInt32, ViInt32, ViInt32,
                                                         ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerGlitch(ViSession vi, ViInt32, ViInt32, ViInt32,
                                                             ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerWidth(ViSession vi, ViInt32, ViInt32, ViInt32, ViReal64,
                                                            ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureTriggerRunt(ViSession vi, ViInt32, ViInt32, ViReal64,
                                                           ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::resetMeasurementState() { return kErrorFunctionNotSupported; }
cwavexBase::ViStatus cwavexBasicImpl::getAutoSetup(ViSession vi) {
  return autoSetupEntry_.getAutoSetup(vi, channelCount_);
}
cwavexBase::ViStatus cwavexBasicImpl::updateMeasurementSettings(ViSession vi, ViConstString) {
  return notSupported(vi);
}

}  // namespace wavexcommon
