/*
 * Drives eight serial front-end chips through the CPLD. Channel n uses chips_[n] and
 * deviceCodes_[n], and the CPLD selects that device around each chip operation and deselects it
 * afterwards. Channel settings become a register image before a single write.
 */
#include "zuzephralconfig/DODAPrimitives.h"

#include "zuGroupAUtilities/BasicType2EnumConversion.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/CPLDPrimitive.h"

namespace zuzephralconfig {

DODAPrimitives::DODAPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock, CPLDPrimitive* cpld,
                               zuhsaiconfig::SettlingTimersInterface* settlingTimers, std::uint32_t channelCount)
    : cpld_(cpld), channelCount_(channelCount) {
  // Eight chips are built whatever channelCount_ says; channelCount_ only bounds the loops over
  // all channels, which pass through checkIndex.
  for (std::uint8_t instance = 0; instance < 8; ++instance) {
    chips_.push_back(std::make_shared<zuhsaiconfig::DODAPrimitive>(bus, cpldBlock, 421, instance, settlingTimers));
    deviceCodes_.push_back(kSerialFrontEnd0 + instance);
  }
}

template <typename Operation>
void DODAPrimitives::onChip(std::uint32_t channel, Operation operation) {
  // Checked before the select, so the CPLD is only switched once the index has passed.
  zuhsaiconfig::checkIndex(channel, deviceCodes_.size());
  cpld_->selectSerialDevice(static_cast<std::uint8_t>(deviceCodes_[channel]));
  zuhsaiconfig::checkIndex(channel, chips_.size());
  operation(*chips_[channel]);
  cpld_->selectSerialDevice(kSerialNone);
}

void DODAPrimitives::applyChannelSettings(const hsaiGroupA::ChannelSettings& settings) {
  zuhsaiconfig::checkIndex(settings.channel, deviceCodes_.size());
  const zuhsaiconfig::DODARegisterImage image = toRegisterImage(settings);
  // settings.channel serves as both the device index and the chip index.
  onChip(settings.channel, [&](zuhsaiconfig::DODAPrimitive& chip) { chip.writeSettings(image, kSettlingTime); });
}

void DODAPrimitives::setAttenuatorCode(std::uint32_t channel, std::int32_t code) {
  onChip(channel, [&](zuhsaiconfig::DODAPrimitive& chip) {
    chip.writeAttenuatorCode(static_cast<std::uint16_t>(code), kSettlingTime);
  });
}

void DODAPrimitives::recoverOverload(std::uint32_t channel) {
  onChip(channel, [](zuhsaiconfig::DODAPrimitive& chip) { chip.recoverOverload(); });
}

void DODAPrimitives::recoverOverloadAll() {
  for (std::uint32_t channel = 0; channel < channelCount_; ++channel) recoverOverload(channel);
}

void DODAPrimitives::disableAll() {
  for (std::uint32_t channel = 0; channel < channelCount_; ++channel)
    onChip(channel, [](zuhsaiconfig::DODAPrimitive& chip) { chip.clearEnable(); });
}

std::uint8_t DODAPrimitives::toPath(std::uint32_t rangeIndex) {
  const std::uint32_t path = hsaiGroupA::verticalRangeToDODAPath(rangeIndex);
  // Paths above 1 all map to 2, so a returned 5 becomes 2, while 0 and 1 pass unchanged.
  return path <= 1 ? static_cast<std::uint8_t>(path) : 2;
}

zuhsaiconfig::DODARegisterImage DODAPrimitives::toRegisterImage(const hsaiGroupA::ChannelSettings& settings) {
  zuhsaiconfig::DODARegisterImage image;
  image.codeA = settings.dodaSettingA;
  image.attenuatorCode = settings.attenuatorDacCode;
  image.codeB = settings.dodaSettingB;
  image.path = toPath(settings.verticalRange);
  // A coupling value of 2 gives false and any other value true; likewise an impedance of 1 gives
  // false and any other value true.
  image.dcCoupling = settings.coupling != 2;
  image.highImpedance = settings.impedance != 1;
  // The chip is enabled only when setting C is 0.
  image.enable = settings.dodaSettingC == 0;
  image.attenuatorCodeValid = settings.attenuatorCalApplied;
  return image;
}

}  // namespace zuzephralconfig
