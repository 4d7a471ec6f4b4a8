#pragma once
// The link of fixed-logic revisions above 0x19020610: the transceivers start with 0x8000 bit 0
// held, every bring-up checks the link-error bit, and the check repeats the FPGA side of the
// bring-up.

#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitiveBase.h"

namespace zuzephralconfig {

class ConverterSynchronizationPrimitive2 : public ConverterSynchronizationPrimitiveBase {
 public:
  using ConverterSynchronizationPrimitiveBase::ConverterSynchronizationPrimitiveBase;
  void synchronize() override;
  // The FPGA side once more, without the ADCs, the clock alignment or a retry: 0xBFFA8305
  // "JESD sync error" when it does not come up.
  void checkLink() override;
};

}  // namespace zuzephralconfig
