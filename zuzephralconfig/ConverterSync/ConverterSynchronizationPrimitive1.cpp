/*
 * Bring-up with no start hold and no link-error check; the link check only reads the error bit.
 */
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive1.h"

namespace zuzephralconfig {

void ConverterSynchronizationPrimitive1::synchronize() { bringUp(false); }

void ConverterSynchronizationPrimitive1::checkLink() {
  if (readLinkError()) raiseSyncError("JESD link error");
}

}  // namespace zuzephralconfig
