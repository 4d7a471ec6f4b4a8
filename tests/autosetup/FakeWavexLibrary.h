// A general digitizer driver for the auto-setup tests: attributes in a table, one signal per
// channel measured within the channel's range, and a log of every call that changes the
// instrument or reads a measurement.
#ifndef TESTS_AUTOSETUP_FAKEWAVEXLIBRARY_H
#define TESTS_AUTOSETUP_FAKEWAVEXLIBRARY_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "autosetup/Bindings.h"

namespace autosetuptest {

using zuivi::ViAttr;
using zuivi::ViBoolean;
using zuivi::ViChar;
using zuivi::ViConstString;
using zuivi::ViInt32;
using zuivi::ViInt64;
using zuivi::ViReal64;
using zuivi::ViSession;
using zuivi::ViStatus;
using zuivi::ViUInt32;

// A signal between minimum and maximum volts (at the probe tip), periodic at frequency Hz.
struct Signal {
  double minimum = 0.0;
  double maximum = 0.0;
  double frequency = 0.0;
};

// Returned by the typed accessors when the accessor's width and the attribute's width disagree;
// see is64Bit.
constexpr ViStatus kTypesDoNotMatch = static_cast<ViStatus>(0xBFFA0014u);

class FakeWavexLibrary : public wavex_wrapper::WavexLibraryInterface {
 public:
  // There is one Signal per channel, indexed by the number in the channel name. The defaults
  // answer every read that neither a channel value nor a session-wide value covers, including the
  // product code passed in (under 1100105) and a range of 80 under 1250001, the id range() reads.
  FakeWavexLibrary(std::int32_t productCode, int channels) : signals(static_cast<size_t>(channels)) {
    defaults = {{1100105, productCode}, {1250103, 50.0},   {1250003, 1},   {1250005, 1},       {1250004, 1.0},
                {1150073, 250e6},       {1150009, 10000.0}, {1250009, 1000}, {1150001, 1},       {1150106, 0},
                {1250106, 0},           {1150100, 10},     {1250010, 250e6}, {1250008, 1000},   {1250001, 80.0}};
  }

  std::vector<Signal> signals;
  std::map<ViAttr, double> defaults;
  // Values written through the fake, keyed by channel name and attribute id. The empty channel
  // name holds session-wide values, such as the ones the horizontal timing call writes.
  std::map<std::pair<std::string, ViAttr>, double> values;
  // Every logged call in order, as text built with number() and quoted(), so tests compare exact
  // strings.
  std::vector<std::string> log;
  // Results that replace a function's own: by function name.
  std::map<std::string, ViStatus> results;
  // Read by wavex_AcquisitionStatus. Each initiate resets it from stalledInitiates, and a software
  // trigger can set it.
  bool acquisitionCompletes = true;
  // The acquisitions (counted from 1) that never complete unless a software trigger completes them.
  std::set<int> stalledInitiates;
  // The number of initiates so far, which is compared against stalledInitiates.
  int initiates = 0;
  bool softwareTriggerCompletes = true;
  // Raised by each lock and lowered by each unlock, so it is 0 after balanced calls.
  int locks = 0;

  // Tries the channel's own value, then the session-wide value, then the default, then 0.0. For
  // example, range(1) tries {"1",1250001}, then {"",1250001}, then the default of 80.
  double attribute(const std::string& channel, ViAttr id) const {
    auto found = values.find({channel, id});
    if (found != values.end()) return found->second;
    found = values.find({"", id});
    if (found != values.end()) return found->second;
    auto fallback = defaults.find(id);
    return fallback != defaults.end() ? fallback->second : 0.0;
  }
  // The vertical range a channel was last configured with.
  double range(int channel) const { return attribute(std::to_string(channel), 1250001); }
  // The log lines that start with a prefix.
  std::vector<std::string> calls(const std::string& prefix) const {
    // compare clamps to the line's length, so a prefix longer than a line simply fails to match.
    // For example, "wavex_Configure" keeps every configure call.
    std::vector<std::string> kept;
    for (const std::string& line : log)
      if (line.compare(0, prefix.size(), prefix) == 0) kept.push_back(line);
    return kept;
  }

// Every has_ query answers true, so the fake looks like a binding with all its names resolved.
#define FAKE_WAVEX_HAS(name) \
  bool has_##name() const noexcept override { return true; }
  WAVEX_WRAPPER_NAMES(FAKE_WAVEX_HAS)
#undef FAKE_WAVEX_HAS

  ViStatus wavex_ConfigureVertical(ViSession, ViConstString channel, ViReal64 range, ViReal64 offset, ViInt32 coupling,
                                   ViReal64 probe, ViBoolean enabled) override {
    // The offset is only logged. Range, coupling, probe and enabled are stored per channel before
    // the result is looked up, so a forced failure still changes the state.
    const std::string name = text(channel);
    values[{name, 1250001}] = range;
    values[{name, 1250003}] = coupling;
    values[{name, 1250004}] = probe;
    values[{name, 1250005}] = enabled;
    return record("wavex_ConfigureVertical " + name + " " + number(range) + " " + number(offset) + " " +
                  number(coupling) + " " + number(probe) + " " + number(enabled));
  }
  ViStatus wavex_ConfigureHorizontalTiming(ViSession, ViReal64 rate, ViInt32 points, ViReal64 reference,
                                           ViInt32 records, ViBoolean enforce) override {
    // Rate and points are each written under two ids, all session-wide, so FetchMeasurement, which
    // reads 1250010 and 1250008, sees the new timing. The enforce flag is only logged.
    values[{"", 1150009}] = rate;
    values[{"", 1250009}] = points;
    values[{"", 1150001}] = records;
    values[{"", 1250010}] = rate;
    values[{"", 1250008}] = points;
    referencePosition = reference;
    return record("wavex_ConfigureHorizontalTiming " + number(rate) + " " + number(points) + " " + number(reference) +
                  " " + number(records) + " " + number(enforce));
  }
  // The clock settings are logged but not stored.
  ViStatus wavex_ConfigureClock(ViSession, ViConstString a, ViConstString b, ViConstString c, ViBoolean m) override {
    return record("wavex_ConfigureClock " + text(a) + " " + text(b) + " " + text(c) + " " + number(m));
  }
  ViStatus wavex_ConfigureTriggerEdge(ViSession, ViConstString source, ViReal64 level, ViInt32 slope, ViInt32 coupling,
                                      ViReal64 holdoff, ViReal64 delay) override {
    // Keeps the source and level as text so tests can check the last trigger chosen; configuring
    // an immediate trigger replaces it.
    trigger = "edge " + text(source) + " " + number(level);
    return record("wavex_ConfigureTriggerEdge " + text(source) + " " + number(level) + " " + number(slope) + " " +
                  number(coupling) + " " + number(holdoff) + " " + number(delay));
  }
  ViStatus wavex_SendSoftwareTriggerEdge(ViSession, ViInt32 which) override {
    // A software trigger completes a stalled acquisition only while softwareTriggerCompletes is
    // set.
    if (softwareTriggerCompletes) acquisitionCompletes = true;
    return record("wavex_SendSoftwareTriggerEdge " + number(which));
  }
  ViStatus wavex_ConfigureTriggerImmediate(ViSession) override {
    trigger = "immediate";
    return record("wavex_ConfigureTriggerImmediate");
  }
  ViStatus wavex_ConfigureAcquisition(ViSession, ViInt32 type) override {
    return record("wavex_ConfigureAcquisition " + number(type));
  }
  ViStatus wavex_InitiateAcquisition(ViSession) override {
    // For example, with stalledInitiates = {2} the first initiate completes at once, while the
    // second reports 0 from AcquisitionStatus until a software trigger arrives.
    ++initiates;
    acquisitionCompletes = stalledInitiates.count(initiates) == 0;
    return record("wavex_InitiateAcquisition");
  }
  ViStatus wavex_Abort(ViSession) override { return record("wavex_Abort"); }
  // Status polls are not logged, so the log does not grow with the number of polls. The status is
  // written even when results forces an error.
  ViStatus wavex_AcquisitionStatus(ViSession, ViInt32* status) override {
    *status = acquisitionCompletes ? 1 : 0;
    return result("wavex_AcquisitionStatus");
  }
  ViStatus wavex_ClearWaveformProcessing(ViSession, ViConstString channel) override {
    return record("wavex_ClearWaveformProcessing " + text(channel));
  }
  ViStatus wavex_ClearWaveformMeasurementStats(ViSession, ViConstString channel, ViInt32 measurement) override {
    return record("wavex_ClearWaveformMeasurementStats " + text(channel) + " " + number(measurement));
  }
  // Voltages are clipped to the range around 0; the spectral peak is seen when the record holds
  // at least two periods sampled above twice the frequency.
  ViStatus wavex_FetchMeasurement(ViSession, ViConstString channel, ViReal64 timeout, ViInt32 id,
                                  ViReal64* value) override {
    // atoi yields 0 for a name without digits, and signals.at throws std::out_of_range for a
    // channel past the end of the signal list.
    const int index = std::atoi(text(channel).c_str());
    const Signal& signal = signals.at(static_cast<size_t>(index));
    const double half = attribute(text(channel), 1250001) / 2.0;
    const double rate = attribute("", 1250010);
    const double points = attribute("", 1250008);
    // With the defaults, a rate of 250e6 and 1000 points cover 4 microseconds. A 1 MHz signal then
    // shows four periods and is resolved, while a 100 kHz signal shows 0.4 periods and reads 0.
    const bool resolved = signal.frequency > 0.0 && rate > 2.0 * signal.frequency && points / rate * signal.frequency >= 2.0;
    switch (id) {
      // Ids 6 and 7 clip the maximum and the minimum to plus or minus half the range, so with the
      // default range of 80 a signal reaching 50 reads 40. Ids 1008 and 1009 give the frequency
      // and half the peak-to-peak value when the signal is resolved, and 0 otherwise.
      case 6: *value = std::min(signal.maximum, half); break;
      case 7: *value = std::max(signal.minimum, -half); break;
      case 1008: *value = resolved ? signal.frequency : 0.0; break;
      case 1009: *value = resolved ? (signal.maximum - signal.minimum) / 2.0 : 0.0; break;
      default: *value = 0.0;
    }
    return record("wavex_FetchMeasurement " + text(channel) + " " + number(timeout) + " " + number(id));
  }
  ViStatus wavex_GetChannelName(ViSession, ViInt32 index, ViInt32 size, ViChar* name) override {
    // Indices run from 1 and index 1 is named "0", so each name is the index into signals. An
    // out-of-range index returns an error before anything is recorded.
    if (index < 1 || index > static_cast<ViInt32>(signals.size())) return static_cast<ViStatus>(0xBFFA000Fu);
    nameIndices.push_back(index);
    const std::string value = std::to_string(index - 1);
    // A size of 0 asks only for the length including the terminator; for example, index 1 gives
    // "0" and the call returns 2.
    if (size == 0) return static_cast<ViStatus>(value.size() + 1);
    // snprintf truncates the name to size. This call is recorded in nameIndices, not in the log.
    std::snprintf(name, static_cast<size_t>(size), "%s", value.c_str());
    return result("wavex_GetChannelName");
  }
  ViStatus wavex_LockSession(ViSession, ViBoolean* callerHasLock) override {
    ++locks;
    // Logs whether a flag pointer was passed, not the flag's value.
    return record(std::string("wavex_LockSession ") + (callerHasLock ? "flag" : "null"));
  }
  ViStatus wavex_UnlockSession(ViSession, ViBoolean* callerHasLock) override {
    --locks;
    return record(std::string("wavex_UnlockSession ") + (callerHasLock ? "flag" : "null"));
  }
  ViStatus wavex_ResetAttribute(ViSession, ViConstString channel, ViAttr id) override {
    // A null or empty channel erases the id for every channel and for the session, while a named
    // channel erases only its own entry. Later reads then fall back to the defaults.
    const std::string name = text(channel);
    for (auto it = values.begin(); it != values.end();)
      it = it->first.second == id && (name.empty() || it->first.first == name) ? values.erase(it) : std::next(it);
    return record("wavex_ResetAttribute " + quoted(channel) + " " + number(id));
  }
  // As the driver: its 64-bit attributes refuse the 32-bit accessors, and the others the 64-bit ones.
  static bool is64Bit(ViAttr id) { return id == 1250009 || id == 1150001 || id == 1250008; }
  ViStatus wavex_GetAttributeViInt32(ViSession, ViConstString channel, ViAttr id, ViInt32* value) override {
    // A mismatched accessor returns before it touches the value or the log.
    if (is64Bit(id)) return kTypesDoNotMatch;
    *value = static_cast<ViInt32>(attribute(text(channel), id));
    // The stored double is truncated to an integer on the way out.
    return read("wavex_GetAttributeViInt32", channel, id);
  }
  ViStatus wavex_SetAttributeViInt32(ViSession, ViConstString channel, ViAttr id, ViInt32 value) override {
    if (is64Bit(id)) return kTypesDoNotMatch;
    values[{text(channel), id}] = value;
    return record("wavex_SetAttributeViInt32 " + quoted(channel) + " " + number(id) + " " + number(value));
  }
  ViStatus wavex_GetAttributeViInt64(ViSession, ViConstString channel, ViAttr id, ViInt64* value) override {
    if (!is64Bit(id)) return kTypesDoNotMatch;
    *value = static_cast<ViInt64>(attribute(text(channel), id));
    return read("wavex_GetAttributeViInt64", channel, id);
  }
  ViStatus wavex_SetAttributeViInt64(ViSession, ViConstString channel, ViAttr id, ViInt64 value) override {
    if (!is64Bit(id)) return kTypesDoNotMatch;
    values[{text(channel), id}] = static_cast<double>(value);
    return record("wavex_SetAttributeViInt64 " + quoted(channel) + " " + number(static_cast<double>(id)) + " " +
                  number(static_cast<double>(value)));
  }
  ViStatus wavex_GetAttributeViReal64(ViSession, ViConstString channel, ViAttr id, ViReal64* value) override {
    *value = attribute(text(channel), id);
    return read("wavex_GetAttributeViReal64", channel, id);
  }
  ViStatus wavex_SetAttributeViReal64(ViSession, ViConstString channel, ViAttr id, ViReal64 value) override {
    values[{text(channel), id}] = value;
    return record("wavex_SetAttributeViReal64 " + quoted(channel) + " " + number(id) + " " + number(value));
  }
  ViStatus wavex_SetAttributeViString(ViSession, ViConstString channel, ViAttr id, ViConstString value) override {
    // The string is logged but not stored, so later reads of that id still see the defaults.
    return record("wavex_SetAttributeViString " + quoted(channel) + " " + number(id) + " " + text(value));
  }
  ViStatus wavex_GetAttributeViBoolean(ViSession, ViConstString channel, ViAttr id, ViBoolean* value) override {
    *value = static_cast<ViBoolean>(attribute(text(channel), id));
    return read("wavex_GetAttributeViBoolean", channel, id);
  }
  ViStatus wavex_SetAttributeViBoolean(ViSession, ViConstString channel, ViAttr id, ViBoolean value) override {
    values[{text(channel), id}] = value;
    return record("wavex_SetAttributeViBoolean " + quoted(channel) + " " + number(id) + " " + number(value));
  }
  // Only the presence of the key in setByUser counts; the bool it maps to is never read.
  ViStatus wavex_AttributeWasSetByUser(ViSession, ViConstString channel, ViAttr id, ViBoolean* set) override {
    *set = setByUser.count({text(channel), id}) != 0 ? 1 : 0;
    return read("wavex_AttributeWasSetByUser", channel, id);
  }
  // Answers from the defaults alone and ignores the channel, the options and any written value.
  // operator[] inserts 0.0 for an id that has no default.
  ViStatus wavex_GetAttributeWithOptionsViReal64(ViSession, ViConstString channel, ViAttr id, ViUInt32 options,
                                                 ViReal64* value) override {
    *value = defaults[id];
    return record("wavex_GetAttributeWithOptionsViReal64 " + quoted(channel) + " " + number(id) + " " +
                  number(options));
  }

  // The channel indices asked of wavex_GetChannelName, in call order.
  std::vector<ViInt32> nameIndices;
  // The keys a test marks as set by the user, for wavex_AttributeWasSetByUser.
  std::map<std::pair<std::string, ViAttr>, bool> setByUser;
  // The last trigger configured; it stays "none" until a trigger call is made.
  std::string trigger = "none";
  // Set only by the horizontal timing call.
  double referencePosition = 0.0;

 private:
  // A null value reads as empty, so a null channel and "" address the same session-wide entries.
  static std::string text(ViConstString value) { return value != nullptr ? value : ""; }
  // Tells a null channel, logged as null, apart from an empty one, logged as "".
  static std::string quoted(ViConstString value) { return value != nullptr ? "\"" + text(value) + "\"" : "null"; }
  // %.10g prints whole values without a decimal point, for example 250e6 as 250000000, and tests
  // compare log lines against these texts.
  static std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
  }
  // A forced result applies to every call of that function until it is removed from results.
  ViStatus result(const std::string& function) const {
    auto found = results.find(function);
    return found != results.end() ? found->second : 0;
  }
  ViStatus record(const std::string& line) {
    log.push_back(line);
    // The function name is the log line up to its first space, and the call is logged even when a
    // forced result fails it.
    return result(line.substr(0, line.find(' ')));
  }
  // Reads are logged only for the attributes the run's steps rely on, not for the polls.
  ViStatus read(const std::string& function, ViConstString channel, ViAttr id) {
    if (id == 1100105 || id == 1250103 || id == 1250003 || id == 1250005 || id == 1250004)
      log.push_back(function + " " + quoted(channel) + " " + number(id));
    return result(function);
  }
};

}  // namespace autosetuptest

#endif
