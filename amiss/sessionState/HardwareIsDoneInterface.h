// Whether the hardware has finished its acquisition.
#ifndef AMISS_SESSIONSTATE_HARDWAREISDONEINTERFACE_H
#define AMISS_SESSIONSTATE_HARDWAREISDONEINTERFACE_H

namespace amiss {

class HardwareIsDoneInterface {
 public:
  virtual ~HardwareIsDoneInterface() = default;
  // True when the hardware has no acquisition in progress.
  virtual bool isHardwareDone() = 0;
};

}  // namespace amiss

#endif
