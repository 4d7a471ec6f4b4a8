// A gain and an offset: the DC calibration of a front-end state, the scaling of sample values
// into volts, and the board's digital correction.
#ifndef ZUZEPHRALHLCONFIG_GAINOFFSET_H
#define ZUZEPHRALHLCONFIG_GAINOFFSET_H

namespace hsaiCommon {

struct GainOffset {
  GainOffset() = default;
  GainOffset(double g, double o) : gain(g), offset(o) {}
  GainOffset(const GainOffset&) = default;
  GainOffset& operator=(const GainOffset&) = default;
  virtual ~GainOffset() = default;

  double gain = 0.0;
  double offset = 0.0;
};

// volts = gain * sample + offset
struct ScalingCoefficients : GainOffset {
  using GainOffset::GainOffset;
  ScalingCoefficients() = default;
};

// gain without unit, offset in sample units; applied by the board before scaling
struct DigitalCorrectionSettings : GainOffset {
  using GainOffset::GainOffset;
  DigitalCorrectionSettings() = default;
};

}  // namespace hsaiCommon

#endif
