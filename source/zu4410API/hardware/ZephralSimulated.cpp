/*
 * Gives the simulated device the answers of one product id: the channel count, memory size and
 * fixed-bandwidth answer are derived from the id on each call. Probe compensation and extended
 * status return fixed values, and the Skeilon signal write is refused. The model's channel commit
 * and range query go to the simulated device's own scaling helpers, so a later fetch sees the
 * range passed to commitChannelSettings. The FIR commit only checks the channel.
 */
#include "source/zu4410API/hardware/ZephralSimulated.h"

#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"

namespace zu4410API {

namespace {

// Only these two ids are four-channel. Every other id, including ids outside this family, falls to
// eight channels.
bool isFourChannelModel(std::int32_t productId) noexcept {
  return productId == 0x7790 || productId == 0x7794;
}

std::uint32_t channelsOf(std::int32_t productId) noexcept { return isFourChannelModel(productId) ? 4 : 8; }

}  // namespace

// The base is initialised before productId_, so channelsOf must be given the argument rather than
// the member.
ZephralSimulated::ZephralSimulated(std::int32_t productId)
    : zusdo::SimulatedDevice(channelsOf(productId)), productId_(productId) {}

ZephralSimulated::~ZephralSimulated() = default;

// Recomputed from the id on each call rather than read back from the base, which was given the
// same count at construction.
std::uint32_t ZephralSimulated::getNumberOfChannels() { return channelsOf(productId_); }

std::uint64_t ZephralSimulated::getMemorySize() {
  return isFourChannelModel(productId_) ? 0x30000000u : 0x60000000u;
}

// This set differs from the four-channel set: 0x7791, 0x7795 and 0x7851 have a fixed bandwidth but
// eight channels.
bool ZephralSimulated::hasFixedBandwidth() {
  switch (productId_) {
    case 0x7790:
    case 0x7791:
    case 0x7794:
    case 0x7795:
    case 0x7851:
      return true;
    default:
      return false;
  }
}

bool ZephralSimulated::enableProbeCompensation(bool) { return false; }

std::int32_t ZephralSimulated::getExtendedStatus() { return 0; }

// The channel and mode are not read, so every call raises the same error. The translator info is
// added only when setting the code reports success.
void ZephralSimulated::writeSkeilonSignalEnable(std::uint32_t, std::uint16_t) {
  // The constant as the sources of this family write it.
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                             "(((-2147483647L-1) + 0x3FFA0000L) + 0x11)"};
  zuerr::Exception failure;
  if (failure.status.setCodeWithConstant(static_cast<std::int32_t>(0xBFFA0011u), site)) {
    zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &failure.status);
  }
  throw failure;
}

std::string ZephralSimulated::getDeviceInformation() { return "Not Available"; }

void ZephralSimulated::commitFirFilter(std::uint32_t channel, bool, const std::vector<double>&) {
  // The filter carries no range or offset: only the channel is checked.
  static_cast<void>(generator().channelScaling(channel));
}

void ZephralSimulated::commitChannelSettings(std::uint32_t channel, zusdo::VerticalCoupling,
                                             bool correctionEnabled, double, double range, double, double,
                                             double, double) {
  // Only the range and the correction flag reach the simulated device. Coupling, impedance,
  // offset, bandwidth, range adjust and sample rate are not read here.
  keepActualScaling(channel, range, correctionEnabled);
}

void ZephralSimulated::getActualChannelRange(std::uint32_t, zusdo::VerticalCoupling, double, bool scaling,
                                             double& gain, double, double range, double, double, double,
                                             double, double& offsetOut) {
  // actualRange writes both gain and offsetOut from the range and the scaling flag alone. The
  // channel and the other settings play no part.
  actualRange(range, scaling, gain, offsetOut);
}

// Returned as the hardware base so a session holds it like any board; modelOf recovers the model
// interface from it by dynamic_cast.
std::shared_ptr<zusdo::HardwareInterface> makeZephralSimulated(std::int32_t productId) {
  return std::make_shared<ZephralSimulated>(productId);
}

}  // namespace zu4410API
