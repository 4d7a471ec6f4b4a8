#pragma once
// The digital correction of both hardware variants: the chip-family layer plus the FIR filter,
// which an FPGA image may lack (block older than version 1, or the filter left out of it).

#include <cstdint>
#include <functional>
#include <vector>

#include "FixedPoint/Format.h"
#include "zuhsaiconfig/DigitalCorrectionPrimitive.h"

namespace zuzephralconfig {

class GroupADigitalCorrectionPrimitive : public zuhsaiconfig::DigitalCorrectionPrimitive {
 public:
  // clockingValid answers whether the board's clocks are committed (the filter's presence flag
  // means nothing before). A block below version 1 simply has no FIR filter.
  GroupADigitalCorrectionPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent,
                                   std::uint16_t blockId, std::uint8_t instance, std::function<bool()> clockingValid);

  // Reads the presence flag at most once, and only while the clocking is valid.
  bool isFirFilterAvailable();
  // Enabling loads every coefficient's raw word (low 18 bits) and switches the filter on for
  // the channels of the mask in addition to those already on; disabling switches it off for
  // them. Enabling without the filter: -52002, nothing written; disabling without it does
  // nothing. The first failing access is thrown.
  void configureFirFilter(bool enable, std::uint8_t channels, const std::vector<FixedPoint::Value>& coefficients);

 private:
  std::function<bool()> clockingValid_;
  bool firVersionOk_ = false;
  std::uint32_t firPresence_ = 0;  // 0 not known yet, 1 present, 2 absent
};

}  // namespace zuzephralconfig
