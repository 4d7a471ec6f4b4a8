// The clock and timebase rules: which terminals supply and export the sample and reference
// clocks, the reference clock rate, the decimation that meets a requested sample rate, the rates
// that follow from it, the absolute sample clock offset, and the commit builders that hand the
// result to the hardware interface. The clocking commit itself, the commit root's anchor, is
// ClockingCommitBuilder.
#ifndef ZUSDO_BUILDERS_CLOCKINGBUILDERS_H
#define ZUSDO_BUILDERS_CLOCKINGBUILDERS_H

#include <cstdint>
#include <string>
#include <vector>

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

class SynchronizationInterface;
class HardwareInterface;

// The terminal a text names, compared byte for byte: "" and "VAL_NO_SOURCE" give
// VAL_NO_SOURCE, "VAL_PXI_CLOCK" is another name of VAL_PXI_CLK, any other text gives 0.
ClockingTerminal clockingTerminalFromString(const std::string& text) noexcept;

// The integer as a double.
double intToDouble(int value) noexcept;

// The terminal the desired text names, when the allowed list holds it; otherwise 0xBFFA0010 with
// the attribute, the text and the allowed terminals' texts.
void resolveClockingTerminal(midt::CoercedReaderAccessor<std::vector<ClockingTerminal> >& allowed,
                             midt::AttributeDesiredReaderAccessor<std::string>& text,
                             midt::CoercedWriterAccessor<ClockingTerminal>& terminal);

// Refuses two external terminals together with 0xBFFA90B1 and no items; the second terminal is
// read only when the first is external.
void checkClockTerminalConflict(midt::CoercedReaderAccessor<ClockingTerminal>& first,
                                midt::CoercedReaderAccessor<ClockingTerminal>& second);

// The reference clock rate the source runs at: 10 MHz from the PXI clock (also written as the
// attribute's coerced value), 100 MHz without a source, 10 MHz from a clock input whose desired
// rate must be 10 MHz; any other source is refused with 0xBFFA0010.
void referenceClockRateFromSource(midt::CoercedReaderAccessor<ClockingTerminal>& source,
                                  midt::AttributeCoercedWriterAccessor<double>& rateAttribute,
                                  midt::CoercedWriterAccessor<double>& rate);

// With an external sample clock, the desired timebase rate must lie in the external range (or
// equal the onboard rate when the internal timebase is the source). Writes nothing.
void checkExternalSampleClockRate(midt::CoercedReaderAccessor<bool>& external,
                                  midt::CoercedReaderAccessor<ClockingTerminal>& source,
                                  midt::CoercedReaderAccessor<double>& onboardRate,
                                  midt::CoercedReaderAccessor<Interval>& externalRange,
                                  midt::AttributeCoercedWriterAccessor<double>& timebaseRate);

// The largest decimation, at most the maximum, whose rate ADC rate / d still reaches the
// requested rate; nothing while an external sample clock is in use. A requested rate above the
// ADC rate, not positive or not finite is refused with 0xBFFA0010.
void decimationForRequestedRate(midt::CoercedReaderAccessor<double>& requestedRate,
                                midt::CoercedReaderAccessor<int>& maximumDecimation,
                                midt::CoercedReaderAccessor<bool>& external,
                                midt::CoercedReaderAccessor<double>& adcRate,
                                midt::CoercedWriterAccessor<int>& decimation);

// With an external sample clock, the desired divisor must lie in 1 to the maximum. Every
// builder that divides by the decimation factor must run after this check (see
// runAfterDivisorCheck), or a divisor of 0 reaches the divisions first.
void checkExternalClockDecimation(midt::CoercedReaderAccessor<bool>& external,
                                  midt::CoercedReaderAccessor<int>& maximumDecimation,
                                  midt::AttributeDesiredReaderAccessor<int>& divisor);

// With an external sample clock, the desired multiplier must be 1.
void requireOneWithExternalClock(midt::CoercedReaderAccessor<bool>& external,
                                 midt::AttributeDesiredReaderAccessor<int>& multiplier);

// The desired offset, within half an onboard sample clock period either way, passed on as it is.
void checkSampleClockOffset(midt::CoercedReaderAccessor<double>& onboardRate,
                            midt::AttributeDesiredReaderAccessor<double>& offset,
                            midt::CoercedWriterAccessor<double>& offsetSeconds);

// 1 / rate as the attribute's coerced value; a rate that is 0 within the tolerance is refused
// with 0xBFFA0010 and no items.
void periodFromOnboardSampleClockRate(midt::CoercedReaderAccessor<double>& rate,
                                      midt::AttributeCoercedWriterAccessor<double>& period);

// 1 / x, unchecked.
void reciprocal(midt::CoercedReaderAccessor<double>& x, midt::CoercedWriterAccessor<double>& result);

// x / n, unchecked.
void divideByInteger(midt::CoercedReaderAccessor<double>& x, midt::CoercedReaderAccessor<int>& n,
                     midt::CoercedWriterAccessor<double>& result);

// The pair whose ratio is the sample clock rate (or the FPGA clock rate) to the reference clock
// rate, each rounded half up to an unsigned 64-bit integer.
void referenceClockCountsFromRates(midt::CoercedReaderAccessor<double>& adcRate,
                                   midt::CoercedReaderAccessor<int>& decimation,
                                   midt::CoercedReaderAccessor<double>& referenceRate,
                                   midt::CoercedReaderAccessor<bool>& fpgaClockForm,
                                   midt::CoercedReaderAccessor<double>& fpgaClockRate,
                                   midt::AttributeCoercedWriterAccessor<unsigned long>& numerator,
                                   midt::AttributeCoercedWriterAccessor<unsigned long>& denominator);

// The pair whose ratio is the FPGA clock rate to the sample clock rate (1 in the FPGA form).
void sampleClockCountsFromRates(midt::CoercedReaderAccessor<double>& adcRate,
                                midt::CoercedReaderAccessor<int>& decimation,
                                midt::CoercedReaderAccessor<double>& fpgaClockRate,
                                midt::CoercedReaderAccessor<bool>& fpgaClockForm,
                                midt::AttributeCoercedWriterAccessor<unsigned long>& numerator,
                                midt::AttributeCoercedWriterAccessor<unsigned long>& denominator);

// Makes the builder that yields the decimation factor (the flag multiplexer between the internal
// decimation and the divisor attribute) wait for the divisor check, so that no rule divides by a
// divisor the check refuses. The edge belongs to the multiplexer: it must be destroyed before the
// check, as a root that holds both does when the multiplexer was added first.
void runAfterDivisorCheck(midt::BuilderBase& decimationMultiplexer, midt::BuilderBase& divisorCheck);

class ExportedReferenceClockBuilder : public midt::BuilderBase {
 public:
  ExportedReferenceClockBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hardware,
                                midt::CoercedReaderRecruiterInterface<ClockingTerminal>& exportTerminal);

  // Exports the reference clock to the terminal; VAL_NO_SOURCE is passed on only once something
  // was exported, to switch that export off.
  void resolve() override;

 private:
  HardwareInterface* hardware;
  midt::CoercedReaderAccessor<ClockingTerminal> exportTerminal;
  bool exported = false;
};

class AbsoluteSampleClockOffsetCommitBuilder : public midt::BuilderBase {
 public:
  AbsoluteSampleClockOffsetCommitBuilder(
      midt::internal::DependencyInterface* root, SynchronizationInterface* hardware,
      midt::CoercedReaderRecruiterInterface<double>& offsetSeconds,
      midt::CoercedReaderRecruiterInterface<ClockingTerminal>& referenceSource,
      midt::CoercedReaderRecruiterInterface<bool>& external);

  // Adjusts the sample clock timebase by the absolute offset, unless an external sample clock is
  // in use or no reference clock is.
  void resolve() override;

 private:
  SynchronizationInterface* hardware;
  midt::CoercedReaderAccessor<double> offsetSeconds;
  midt::CoercedReaderAccessor<ClockingTerminal> referenceSource;
  midt::CoercedReaderAccessor<bool> external;
};

}  // namespace zusdo

#endif
