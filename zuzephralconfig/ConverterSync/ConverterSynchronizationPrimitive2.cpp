/*
 * Bring-up with the start hold and the link-error check; the link check reruns the FPGA side
 * without first clearing the clock enables.
 */
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive2.h"

namespace zuzephralconfig {

void ConverterSynchronizationPrimitive2::synchronize() { bringUp(true); }

void ConverterSynchronizationPrimitive2::checkLink() {
  resetDataClockPll(false);
  if (startTransceivers(false) || completeLink(false, true)) raiseSyncError("JESD sync error");
}

}  // namespace zuzephralconfig
