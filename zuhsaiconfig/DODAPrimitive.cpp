/*
 * Drives one channel's front-end word through its register map, and each operation throws its
 * first register failure. writeSettings and writeAttenuatorCode then pass the attenuator code to
 * startSettlingIfChanged. That method starts the shared analog settling timer only for a code
 * other than the one it last started with. recoverOverload and clearEnable never start the timer.
 */
#include "zuhsaiconfig/DODAPrimitive.h"

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuhsaiconfig {

namespace {
// The bus time-out of the settling timer's start write.
constexpr std::int32_t kSettlingStartTimeoutMs = 1000;
}  // namespace

DODAPrimitive::DODAPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent, std::uint16_t blockId,
                             std::uint8_t instance, SettlingTimersInterface* settlingTimers)
    : context_(findBlock(*parent, blockId, instance)), regs_(bus, context_), settlingTimers_(settlingTimers) {
  checkBlockVersion(*context_, 0, 0);
}

void DODAPrimitive::writeSettings(const DODARegisterImage& image, std::uint32_t settlingTime) {
  nZUAPALS100::tStatus status;
  auto& word = regs_.frontEndWord;
  // Without a valid code the word is read first, so the attenuator bits written back are the
  // chip's own.
  if (!image.attenuatorCodeValid) word.read(status, kRegisterTimeoutMs);
  // Both codes are stored inverted: codeA 2 puts 5 in the word, and codeB 3 below puts 12.
  word.setCodeA(7u - image.codeA, status);
  word.setEnable(image.enable, status);
  word.setHighImpedance(image.highImpedance, status);
  word.setDcCoupling(image.dcCoupling, status);
  word.setFixedOne(true, status);
  word.setCodeB(15u - image.codeB, status);
  if (image.attenuatorCodeValid) word.setAttenuatorCode(image.attenuatorCode, status);
  word.setPath(image.path, status);
  word.write(status, true, true, kRegisterTimeoutMs);
  // Settling starts only after a successful write.
  throwIfFailed(status);
  startSettlingIfChanged(image.attenuatorCode, settlingTime);
}

void DODAPrimitive::writeAttenuatorCode(std::uint16_t code, std::uint32_t settlingTime) {
  nZUAPALS100::tStatus status;
  regs_.frontEndWord.writeAttenuatorCode(code, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  startSettlingIfChanged(code, settlingTime);
}

void DODAPrimitive::recoverOverload() {
  nZUAPALS100::tStatus status;
  auto& word = regs_.frontEndWord;
  // A failed read skips both writes and is thrown below.
  if (word.readHighImpedance(status, kRegisterTimeoutMs) == 0 && !status.isError()) {
    word.writeHighImpedance(true, status, true, true, kRegisterTimeoutMs);
    word.writeHighImpedance(false, status, true, true, kRegisterTimeoutMs);
  }
  throwIfFailed(status);
}

void DODAPrimitive::clearEnable() {
  nZUAPALS100::tStatus status;
  regs_.frontEndWord.writeEnable(false, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void DODAPrimitive::startSettlingIfChanged(std::uint16_t code, std::uint32_t settlingTime) {
  if (lastAttenuatorCodeValid_ && code == lastAttenuatorCode_) return;
  settlingTimers_->setAnalogSettlingTime(settlingTime);
  settlingTimers_->waitForAnalogSettling(kSettlingStartTimeoutMs);
  // The code is recorded only after both timer calls return, so if the timer throws, the next call
  // starts it again.
  lastAttenuatorCode_ = code;
  lastAttenuatorCodeValid_ = true;
}

}  // namespace zuhsaiconfig
