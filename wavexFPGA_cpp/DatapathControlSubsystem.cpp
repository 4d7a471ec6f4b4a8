/*
 * Drives the data path control registers. The channel configuration is set in the register map's
 * cache and written with one flush, while the start strobe and the status go straight to their
 * fields. Each operation gathers one platform status across its register calls and turns a failure
 * into an exception at the end.
 */
#include "wavexFPGA_cpp/DatapathControlSubsystem.h"

#include "wavexFPGA_cpp/FetchChannelSelectSettings.h"
#include "wavexFPGA_cpp/SubsystemErrors.h"

namespace wavexFPGA {

using DatapathMap = DatapathControlSubsystem_regmap::tDatapathControlSubsystem;

DatapathControlSubsystem::DatapathControlSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context)
    : access_(bus, context, true), map_(&access_) {}

void DatapathControlSubsystem::configureChannels(std::uint32_t channelMask) {
  // Refused before the map changes. For mask 0b1011, which has three channels, the group size is
  // 4.
  if (channelMask > 0xFFFF) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  nZUAPALS100::tStatus status;
  map_.setCachedField(DatapathMap::kChannelGroupSize, channelGroupSize(channelMask), status);
  map_.setCachedField(DatapathMap::kEnabledChannelMask, channelMask, status);
  map_.flushRegister(DatapathMap::kChannelConfigurationRegister, false, status);
  throwIfFailed(status);
}

std::uint16_t DatapathControlSubsystem::getChannelMask() {
  // A dirty entry 0 means the cached mask is not yet written, so the cache would not match the
  // hardware.
  if (map_.entry(0).dirty) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  nZUAPALS100::tStatus status;
  std::uint64_t mask = 0;
  map_.getCachedField(DatapathMap::kEnabledChannelMask, &mask, status);
  throwIfFailed(status);
  return static_cast<std::uint16_t>(mask);
}

void DatapathControlSubsystem::sendStartStrobe() {
  nZUAPALS100::tStatus status;
  map_.writeField(DatapathMap::kStartStrobe, 1, false, status);
  throwIfFailedUnlessUnwinding(status);
}

std::uint64_t DatapathControlSubsystem::readStatus() {
  nZUAPALS100::tStatus status;
  std::uint64_t word = 0;
  map_.readField(DatapathMap::kStatus, &word, status);
  throwIfFailedUnlessUnwinding(status);
  return word;
}

}  // namespace wavexFPGA
