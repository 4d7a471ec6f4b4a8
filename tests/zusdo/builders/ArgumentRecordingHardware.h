// The recording hardware of the session tests, with the arguments of the operations that the
// expert's builders call written into the call record.
#ifndef TESTS_ZUSDO_BUILDERS_ARGUMENTRECORDINGHARDWARE_H
#define TESTS_ZUSDO_BUILDERS_ARGUMENTRECORDINGHARDWARE_H

#include <cstdint>
#include <sstream>
#include <string>

#include "tests/zusdo/RecordingHardware.h"

namespace rules_test {

// Each override writes its name and arguments, space-separated, into the inherited calls list, so
// tests compare plain strings. Doubles use the default stream format and bools print as 1 or 0;
// for example, 10e6 and 250e6 appear as "1e+07" and "2.5e+08".
class ArgumentRecordingHardware : public zusdo_test::RecordingHardware {
 public:
  // What calculateSettings answers.
  std::uint64_t maxSamplesPerChannel = 0;
  std::uint64_t maxRecords = 0;
  std::uint64_t acquiredRecordLength = 0;
  std::uint64_t acquiredPretriggerSamples = 0;

  void configureClocking(zusdo::ClockingTerminal reference, zusdo::ClockingTerminal sample,
                         double referenceRate, double sampleRate) override {
    note("configureClocking", reference, sample, referenceRate, sampleRate);
  }
  void configureExportedReferenceClock(zusdo::ClockingTerminal terminal) override {
    note("configureExportedReferenceClock", terminal);
  }
  void adjustSampleClockTimebase(bool absolute, double seconds) override {
    note("adjustSampleClockTimebase", absolute, seconds);
  }
  void configureRecords(std::uint64_t records, std::uint64_t samples, std::uint64_t pretrigger,
                        bool allInMemory, std::uint32_t mask, std::uint64_t padding) override {
    note("configureRecords", records, samples, pretrigger, allInMemory, mask, padding);
  }
  void configureTrigger(std::uint8_t channel, zusdo::TriggerType type, std::uint64_t high, std::uint64_t low,
                        bool highResolution, std::int32_t slope, std::int32_t modifier,
                        std::uint32_t longWait, std::uint32_t shortWait,
                        zusdo::TriggerCoupling coupling) override {
    // The uint8_t channel is widened to unsigned because streaming it directly would print a
    // character. The two enum types are cast to int so that their numbers are printed.
    note("configureTrigger", unsigned(channel), int(type), high, low, highResolution, slope, modifier,
         longWait, shortWait, int(coupling));
  }
  void configureTriggerSync(bool start, bool startMaster, bool reference, bool referenceMaster) override {
    note("configureTriggerSync", start, startMaster, reference, referenceMaster);
  }
  void configureSimulation(std::uint32_t resolution, std::uint64_t memory, double noise) override {
    note("configureSimulation", resolution, memory, noise);
  }
  // Records the inputs, then answers the four outputs from the fields above. Each of them stays 0
  // unless the test sets it.
  void calculateSettings(std::uint64_t records, std::uint64_t pretrigger, std::uint64_t samples,
                         std::uint32_t interleave, std::uint64_t padding, std::int32_t width,
                         std::uint64_t& maxSamples, std::uint64_t& maxRecordsOut,
                         std::uint64_t& acquiredLength, std::uint64_t& acquiredPretrigger) override {
    note("calculateSettings", records, pretrigger, samples, interleave, padding, width);
    maxSamples = maxSamplesPerChannel;
    maxRecordsOut = maxRecords;
    acquiredLength = acquiredRecordLength;
    acquiredPretrigger = acquiredPretriggerSamples;
  }

 private:
  // Builds one call-record line from the name and the arguments, in the order they are given.
  template <typename... Args>
  void note(const char* name, Args... args) {
    std::ostringstream text;
    text << name;
    // The pack expansion inside the braced initialiser streams each argument left to right, an
    // order braced lists guarantee. The leading 0 keeps the array non-empty when there are no
    // arguments.
    int unused[] = {0, ((text << ' ' << args), 0)...};
    (void)unused;
    calls.push_back(text.str());
  }
};

}  // namespace rules_test

#endif
