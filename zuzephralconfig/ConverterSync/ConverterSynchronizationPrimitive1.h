#pragma once
// The link of fixed-logic revisions up to 0x19020610: the link-error bit is read only on
// request.

#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitiveBase.h"

namespace zuzephralconfig {

class ConverterSynchronizationPrimitive1 : public ConverterSynchronizationPrimitiveBase {
 public:
  using ConverterSynchronizationPrimitiveBase::ConverterSynchronizationPrimitiveBase;
  void synchronize() override;
  // The link-error bit: set gives 0xBFFA8305 "JESD link error"; nothing is written.
  void checkLink() override;
};

}  // namespace zuzephralconfig
