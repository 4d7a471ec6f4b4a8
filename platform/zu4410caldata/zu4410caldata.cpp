// The calibration-data library of the simulation: an in-memory store per session with the
// defaults of an uncalibrated board, linear conversions, a log of every call and injected
// statuses.
#include "zu4410caldata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Negative codes are errors and stop a call. setStatus never lets a later code overwrite one.
constexpr int32_t kErrorInvalidArgument = -63501;
constexpr int32_t kErrorInvalidSession = -63502;

// Returned by GetDcCalData2 for any key never stored: gain 1 and offset 0.
constexpr double kDefaultDcGain = 1.0;
constexpr double kDefaultDcOffset = 0.0;
// Returned by GetOffsetDacCalData as gain and offset for any key never stored.
constexpr double kDefaultOffsetDacGain = 6553.6;  // codes per volt
constexpr double kDefaultOffsetDacZero = 32768.0;
// The value each new session starts with until SetTimebaseCalData changes it.
constexpr uint32_t kDefaultTimebase = 2048;
// Returned by GetCompensatedAttenuatorCalData for any key never stored.
constexpr uint16_t kDefaultAttenuatorCode = 1024;

using Key = std::tuple<uint32_t, uint8_t, uint8_t, uint8_t, double, double, double>;

// One record per adjustment name, zero-initialised. A Get before any Set creates and returns all
// zeros.
struct Adjustment {
  uint64_t word1 = 0;
  uint64_t word0 = 0;
  double value = 0.0;
};

// The store of one open session. It is created with the defaults at open and discarded at close or
// reset.
struct Session {
  // Keyed by all seven fields, including the sample rate. Gain is first and offset second.
  std::map<Key, std::pair<double, double>> dc;
  // Keyed with 0.0 in the sample-rate slot, because the offset-DAC calls take no sample rate.
  std::map<Key, std::pair<double, double>> offsetDac;
  // Also keyed with 0.0 as the sample rate. The code stays within 16 bits because the setter
  // refuses larger values.
  std::map<Key, uint16_t> attenuator;
  uint32_t timebase = kDefaultTimebase;
  // Empty until SetTdcCalData stores elements.
  std::vector<uint64_t> tdc;
  double phase[2] = {0.0, 0.0};
  // Keyed by the function name without its three-letter "Get" or "Set" prefix, so each Get/Set
  // pair shares one record.
  std::map<std::string, Adjustment> adjustments;
  // A copy owned by the session. The pointer handed out stays tied to this copy, not to
  // State::images, so a later setImage does not change bytes already served.
  std::vector<uint8_t> served;  // the image handed out last
};

// The injection fires on the call at which remaining reaches zero. A negative code stops that
// call, while any other code is applied and the call goes on.
struct Injection {
  int32_t remaining;
  int32_t code;
  std::string elaboration;
};

// One process-wide state. Every entry point takes its mutex before reading or changing anything.
struct State {
  std::mutex mutex;
  std::map<uint32_t, Session> open;
  std::vector<std::string> log;
  // Pre-incremented at each open, so the first session after load is 0x101 (257), the next 258.
  // Reset does not rewind it.
  uint32_t next = 0x100;
  // The code given to each failed open while failTimes is positive.
  int32_t failCode = 0;
  // Counts down by one per failed open. Zero or less lets opens succeed.
  int32_t failTimes = 0;
  // A multimap, so several injections may wait on one function, each counting down on its own.
  std::multimap<std::string, Injection> injections;
  // Divisor of ConvertTdcCodeToTime2. setQuantisation and reset change it.
  double tdcSteps = 1024.0;
  // Seconds per phase-DAC code in ConvertTimeToPhaseDacCode2.
  double phaseStep = 1e-12;
  // Answered by GetExternalCalMapRevision for every session alike.
  uint32_t externalRevision = 3;
  // Answered by GetSelfCalMapRevision for every session alike.
  uint32_t selfRevision = 2;
  // Indexed by the serialize kind: 0 factory, 1 external, 2 self.
  std::vector<uint8_t> images[3] = {{0xCA, 0x1F, 0x01}, {0xCA, 0x1E, 0x02}, {0xCA, 0x15, 0x03}};
  // Added to the element count GetTdcCalData reports whenever capacity is positive.
  int32_t tdcSkew = 0;
};

// A function-local static, constructed on first use. C++ makes that construction happen once even
// when threads race on the first call.
State& state() {
  static State s;
  return s;
}

// The record's own callback grows its buffer; the library never frees or replaces it.
using GrowCallback = bool (*)(zu4410CalData_Status*, uint32_t);

// Applies precedence. An error already recorded stays. A warning already recorded is kept over a
// later warning but replaced by an error. For example, a warning of 5 followed by -63501 leaves
// -63501. Text is copied only for a non-empty elaboration and a record that has a grow callback.
void setStatus(zu4410CalData_Status* status, int32_t code, const std::string& elaboration) {
  if (status == nullptr) return;
  // A null status needs no check here, because the early return above already handled it.
  if (status->code < 0 || (status->code > 0 && code > 0)) return;
  status->code = code;
  if (elaboration.empty() || status->grow == nullptr) return;
  const auto grow = reinterpret_cast<GrowCallback>(status->grow);
  const uint32_t needed = static_cast<uint32_t>(elaboration.size() + 1);
  // Grows the buffer only when capacity is short. If growing fails, the code is still set but no
  // text is written.
  if (status->capacity < needed && !grow(status, needed)) return;
  if (status->text == nullptr) return;
  // Copies the terminating NUL too, since needed counts it.
  std::memcpy(status->text, elaboration.c_str(), needed);
}

// Seventeen significant digits bring back the same double, so logged values are exact. For
// example, 0.1 logs as "0.10000000000000001".
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A call: logged, its session looked up, an injected status applied. Returns the session, or
// null when the call must stop (unknown session or injected error).
class Call {
 public:
  // Holds the global mutex for the whole life of the Call, so the caller's body runs locked. The
  // call is logged before the session is checked, so calls on unknown sessions appear in the log
  // too. Injections count down only for known sessions.
  Call(const char* function, uint32_t session, zu4410CalData_Status* status, const std::string& arguments)
      : lock_(state().mutex), status_(status) {
    State& s = state();
    // The line reads "<function> <session>" followed by the arguments, each argument formatted
    // with its own leading space.
    s.log.push_back(std::string(function) + " " + std::to_string(session) + arguments);
    const auto found = s.open.find(session);
    if (found == s.open.end()) {
      // The session stays null, so the caller returns without touching its outputs.
      setStatus(status, kErrorInvalidSession, "");
      return;
    }
    auto range = s.injections.equal_range(function);
    for (auto i = range.first; i != range.second;) {
      // Every injection for this function counts down on each call, so several may fire in the
      // same call.
      if (--i->second.remaining == 0) {
        setStatus(status, i->second.code, i->second.elaboration);
        if (i->second.code < 0) failed_ = true;
        // erase returns the next element, which keeps the loop valid after removal.
        i = s.injections.erase(i);
      } else {
        ++i;
      }
    }
    // An injected error hides the session, and the caller returns without reading or writing data.
    if (!failed_) session_ = &found->second;
  }
  Session* session() const { return session_; }
  // Reports an invalid argument. Callers use it for null outputs or out-of-range input and leave
  // their outputs untouched.
  void refuse() { setStatus(status_, kErrorInvalidArgument, ""); }

 private:
  std::lock_guard<std::mutex> lock_;
  zu4410CalData_Status* status_;
  Session* session_ = nullptr;
  bool failed_ = false;
};

// Formats the six shared key fields in call order, each with a leading space, using exact doubles.
std::string keyText(uint32_t channel, uint8_t bandwidth, uint8_t coupling, uint8_t impedance, double range,
                    double reserved) {
  return " " + std::to_string(channel) + " " + std::to_string(bandwidth) + " " + std::to_string(coupling) +
         " " + std::to_string(impedance) + " " + number(range) + " " + number(reserved);
}

// Copies the chosen image into the session and hands out a pointer to that copy with its size. An
// empty image gives null data and size 0.
void serialize(const char* function, int32_t kind, uint32_t session, const uint8_t** data, uint32_t* size,
               zu4410CalData_Status* status) {
  Call call(function, session, status, "");
  Session* s = call.session();
  if (s == nullptr) return;
  // refuse returns void, so returning its call from this void function is allowed.
  if (data == nullptr || size == nullptr) return call.refuse();
  // Replaces the previous copy, so data pointers from an earlier serialize on this session no
  // longer point into it.
  s->served = state().images[kind];
  *data = s->served.empty() ? nullptr : s->served.data();
  *size = static_cast<uint32_t>(s->served.size());
}

// Reads the three fields of the named record. operator[] inserts a zero record for a name never
// set.
void getAdjustment(const char* function, uint32_t session, uint64_t* word1, uint64_t* word0, double* value,
                   zu4410CalData_Status* status) {
  Call call(function, session, status, "");
  Session* s = call.session();
  if (s == nullptr) return;
  if (word1 == nullptr || word0 == nullptr || value == nullptr) return call.refuse();
  // Skipping three characters turns "GetDcAdjustmentInfo" into "DcAdjustmentInfo", which is the
  // same key the matching Set uses.
  const Adjustment& a = s->adjustments[function + 3];  // the name without "Get"/"Set"
  *word1 = a.word1;
  *word0 = a.word0;
  *value = a.value;
}

// Stores all three values by value, so no output pointer needs checking.
void setAdjustment(const char* function, uint32_t session, uint64_t word1, uint64_t word0, double value,
                   zu4410CalData_Status* status) {
  Call call(function, session, status,
            " " + std::to_string(word1) + " " + std::to_string(word0) + " " + number(value));
  Session* s = call.session();
  if (s == nullptr) return;
  s->adjustments[function + 3] = {word1, word0, value};
}

}  // namespace

extern "C" {

// Returns without logging when status already holds an error. It does not go through Call, since
// no session exists yet. Both reserved pointers must be null. The third, unnamed parameter is
// ignored.
void zu4410CalData_OpenHardwareSession(const char* devicePath, uint8_t model, uint32_t, void* reserved1,
                                       void* reserved2, uint32_t* session, zu4410CalData_Status* status) {
  if (status != nullptr && status->code < 0) return;
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Logged before validation, so refused opens also appear in the log.
  s.log.push_back("open " + std::string(devicePath != nullptr ? devicePath : "(null)") + " " +
                  std::to_string(model));
  if (devicePath == nullptr || session == nullptr || reserved1 != nullptr || reserved2 != nullptr) {
    setStatus(status, kErrorInvalidArgument, "");
    return;
  }
  // Each failure used up this way spends one of the times set by zu4410caldatastandin_failOpen.
  if (s.failTimes > 0) {
    --s.failTimes;
    setStatus(status, s.failCode, "");
    return;
  }
  *session = ++s.next;
  // operator[] creates the session with its default fields.
  s.open[*session];
}

// Bypasses Call, so injections never fire here. The log line reads "close <id>", and an id already
// closed or never opened reports an invalid session.
void zu4410CalData_CloseSession(uint32_t session, zu4410CalData_Status* status) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.log.push_back("close " + std::to_string(session));
  if (s.open.erase(session) == 0) setStatus(status, kErrorInvalidSession, "");
}

// Computes time as code times period over tdcSteps. With code 512, period 1e-9 and 1024 steps, the
// time is 5e-10. A negative code gives a negative time.
void zu4410CalData_ConvertTdcCodeToTime2(uint32_t session, int32_t code, double period, double* time,
                                         zu4410CalData_Status* status) {
  Call call("ConvertTdcCodeToTime2", session, status, " " + std::to_string(code) + " " + number(period));
  if (call.session() == nullptr) return;
  if (time == nullptr) return call.refuse();
  *time = code * period / state().tdcSteps;
}

// Rounds (currentValue + requestedTime) / phaseStep to the nearest code and clamps it to 0..65535.
// It then reports the time that code actually adds. For example, with current 0, request 3.4e-12
// and step 1e-12: 3.4 + 0.5 floors to 3, so the code is 3 and the applied time 3e-12.
void zu4410CalData_ConvertTimeToPhaseDacCode2(uint32_t session, uint32_t* code, double* appliedTime,
                                              double currentValue, double requestedTime, double period,
                                              zu4410CalData_Status* status) {
  Call call("ConvertTimeToPhaseDacCode2", session, status,
            " " + number(currentValue) + " " + number(requestedTime) + " " + number(period));
  if (call.session() == nullptr) return;
  if (code == nullptr || appliedTime == nullptr) return call.refuse();
  const double step = state().phaseStep;
  double steps = std::floor((currentValue + requestedTime) / step + 0.5);
  // The negated test also turns a NaN result into 0.
  if (!(steps >= 0.0)) steps = 0.0;
  if (steps > 65535.0) steps = 65535.0;
  *code = static_cast<uint32_t>(steps);
  *appliedTime = steps * step - currentValue;
}

// Kind 0 selects the factory image.
void zu4410CalData_SerializeFactoryCalData(uint32_t session, const uint8_t** data, uint32_t* size,
                                           zu4410CalData_Status* status) {
  serialize("SerializeFactoryCalData", 0, session, data, size, status);
}

// Kind 1 selects the external image.
void zu4410CalData_SerializeExternalCalData(uint32_t session, const uint8_t** data, uint32_t* size,
                                            zu4410CalData_Status* status) {
  serialize("SerializeExternalCalData", 1, session, data, size, status);
}

// Kind 2 selects the self image.
void zu4410CalData_SerializeSelfCalData(uint32_t session, const uint8_t** data, uint32_t* size,
                                        zu4410CalData_Status* status) {
  serialize("SerializeSelfCalData", 2, session, data, size, status);
}

// Only logs, checks the session and applies injections. The output pointers are never written.
void zu4410CalData_GetMiscInfo(uint32_t session, void*, void*, void*, zu4410CalData_Status* status) {
  Call call("GetMiscInfo", session, status, "");
}

// Like GetMiscInfo, it only logs, checks the session and applies injections. The inputs are never
// read.
void zu4410CalData_SetMiscInfo(uint32_t session, const void*, const void*, zu4410CalData_Status* status) {
  Call call("SetMiscInfo", session, status, "");
}

// The lookup needs an exact match of all seven fields. Doubles compare exactly, so a sample rate
// that differs in its last bit falls back to gain 1 and offset 0.
void zu4410CalData_GetDcCalData2(uint32_t session, uint32_t channel, uint8_t bandwidth, uint8_t coupling,
                                 uint8_t impedance, double range, double reserved, double sampleRate,
                                 double* gain, double* offset, zu4410CalData_Status* status) {
  Call call("GetDcCalData2", session, status,
            keyText(channel, bandwidth, coupling, impedance, range, reserved) + " " + number(sampleRate));
  Session* s = call.session();
  if (s == nullptr) return;
  if (gain == nullptr || offset == nullptr) return call.refuse();
  const auto found = s->dc.find(Key{channel, bandwidth, coupling, impedance, range, reserved, sampleRate});
  *gain = found != s->dc.end() ? found->second.first : kDefaultDcGain;
  *offset = found != s->dc.end() ? found->second.second : kDefaultDcOffset;
}

// Overwrites any earlier pair for the same seven fields.
void zu4410CalData_SetDcCalData2(uint32_t session, uint32_t channel, uint8_t bandwidth, uint8_t coupling,
                                 uint8_t impedance, double range, double reserved, double sampleRate,
                                 double gain, double offset, zu4410CalData_Status* status) {
  Call call("SetDcCalData2", session, status,
            keyText(channel, bandwidth, coupling, impedance, range, reserved) + " " + number(sampleRate) +
                " " + number(gain) + " " + number(offset));
  Session* s = call.session();
  if (s == nullptr) return;
  s->dc[Key{channel, bandwidth, coupling, impedance, range, reserved, sampleRate}] = {gain, offset};
}

// Answers the session's timebase: 2048 unless it was set.
void zu4410CalData_GetTimebaseCalData(uint32_t session, uint32_t* value, zu4410CalData_Status* status) {
  Call call("GetTimebaseCalData", session, status, "");
  Session* s = call.session();
  if (s == nullptr) return;
  if (value == nullptr) return call.refuse();
  *value = s->timebase;
}

void zu4410CalData_SetTimebaseCalData(uint32_t session, uint32_t value, zu4410CalData_Status* status) {
  Call call("SetTimebaseCalData", session, status, " " + std::to_string(value));
  // Stored only when the session is known and no error was injected.
  if (Session* s = call.session()) s->timebase = value;
}

// Copies at most capacity elements. The count reports the full stored size plus the skew when
// capacity is positive, with a floor of 0. With 5 stored, capacity 3 and skew 2, it copies 3 and
// reports 7. Capacity 0 reports 5.
void zu4410CalData_GetTdcCalData(uint32_t session, uint64_t* elements, uint32_t capacity, uint32_t* count,
                                 zu4410CalData_Status* status) {
  Call call("GetTdcCalData", session, status, " " + std::to_string(capacity));
  Session* s = call.session();
  if (s == nullptr) return;
  // A null elements pointer is accepted only with capacity 0, where the call just asks for the
  // count.
  if (count == nullptr || (capacity > 0 && elements == nullptr)) return call.refuse();
  const std::size_t copied = std::min<std::size_t>(capacity, s->tdc.size());
  for (std::size_t i = 0; i < copied; ++i) elements[i] = s->tdc[i];
  const int64_t reported = static_cast<int64_t>(s->tdc.size()) + (capacity > 0 ? state().tdcSkew : 0);
  *count = static_cast<uint32_t>(reported < 0 ? 0 : reported);
}

// Replaces the stored elements. A count of 0 with null elements empties them.
void zu4410CalData_SetTdcCalData(uint32_t session, const uint64_t* elements, uint32_t count,
                                 zu4410CalData_Status* status) {
  Call call("SetTdcCalData", session, status, " " + std::to_string(count));
  Session* s = call.session();
  if (s == nullptr) return;
  if (count > 0 && elements == nullptr) return call.refuse();
  s->tdc.assign(elements, elements + count);
}

// Answers 0.0 for both values until SetPhaseCalData stores others.
void zu4410CalData_GetPhaseCalData(uint32_t session, double* first, double* second,
                                   zu4410CalData_Status* status) {
  Call call("GetPhaseCalData", session, status, "");
  Session* s = call.session();
  if (s == nullptr) return;
  if (first == nullptr || second == nullptr) return call.refuse();
  *first = s->phase[0];
  *second = s->phase[1];
}

// Stores both values together.
void zu4410CalData_SetPhaseCalData(uint32_t session, double first, double second,
                                   zu4410CalData_Status* status) {
  Call call("SetPhaseCalData", session, status, " " + number(first) + " " + number(second));
  Session* s = call.session();
  if (s == nullptr) return;
  s->phase[0] = first;
  s->phase[1] = second;
}

// Gives the process-wide value, the same for every session.
void zu4410CalData_GetExternalCalMapRevision(uint32_t session, uint32_t* revision,
                                             zu4410CalData_Status* status) {
  Call call("GetExternalCalMapRevision", session, status, "");
  if (call.session() == nullptr) return;
  if (revision == nullptr) return call.refuse();
  *revision = state().externalRevision;
}

// Gives the process-wide value, the same for every session.
void zu4410CalData_GetSelfCalMapRevision(uint32_t session, uint32_t* revision, zu4410CalData_Status* status) {
  Call call("GetSelfCalMapRevision", session, status, "");
  if (call.session() == nullptr) return;
  if (revision == nullptr) return call.refuse();
  *revision = state().selfRevision;
}

// Looks up with 0.0 in the sample-rate slot, matching what the setter stores.
void zu4410CalData_GetCompensatedAttenuatorCalData(uint32_t session, uint32_t channel, uint8_t bandwidth,
                                                   uint8_t coupling, uint8_t impedance, double range,
                                                   double reserved, uint16_t* code,
                                                   zu4410CalData_Status* status) {
  Call call("GetCompensatedAttenuatorCalData", session, status,
            keyText(channel, bandwidth, coupling, impedance, range, reserved));
  Session* s = call.session();
  if (s == nullptr) return;
  if (code == nullptr) return call.refuse();
  const auto found = s->attenuator.find(Key{channel, bandwidth, coupling, impedance, range, reserved, 0.0});
  *code = found != s->attenuator.end() ? found->second : kDefaultAttenuatorCode;
}

// Here code comes before range in the parameter list, unlike the getter.
void zu4410CalData_SetCompensatedAttenuatorCalData(uint32_t session, uint32_t channel, uint8_t bandwidth,
                                                   uint8_t coupling, uint8_t impedance, uint32_t code,
                                                   double range, double reserved,
                                                   zu4410CalData_Status* status) {
  Call call("SetCompensatedAttenuatorCalData", session, status,
            keyText(channel, bandwidth, coupling, impedance, range, reserved) + " " + std::to_string(code));
  Session* s = call.session();
  if (s == nullptr) return;
  // Codes above 16 bits are refused after logging, and nothing is stored.
  if (code > 0xFFFF) return call.refuse();
  s->attenuator[Key{channel, bandwidth, coupling, impedance, range, reserved, 0.0}] =
      static_cast<uint16_t>(code);
}

// Both values come from the same key, falling back to 6553.6 and 32768 when it is absent.
void zu4410CalData_GetOffsetDacCalData(uint32_t session, uint32_t channel, uint8_t bandwidth, uint8_t coupling,
                                       uint8_t impedance, double range, double reserved, double* gain,
                                       double* offset, zu4410CalData_Status* status) {
  Call call("GetOffsetDacCalData", session, status,
            keyText(channel, bandwidth, coupling, impedance, range, reserved));
  Session* s = call.session();
  if (s == nullptr) return;
  if (gain == nullptr || offset == nullptr) return call.refuse();
  const auto found = s->offsetDac.find(Key{channel, bandwidth, coupling, impedance, range, reserved, 0.0});
  *gain = found != s->offsetDac.end() ? found->second.first : kDefaultOffsetDacGain;
  *offset = found != s->offsetDac.end() ? found->second.second : kDefaultOffsetDacZero;
}

// Overwrites any earlier pair for the key, with 0.0 in the sample-rate slot.
void zu4410CalData_SetOffsetDacCalData(uint32_t session, uint32_t channel, uint8_t bandwidth, uint8_t coupling,
                                       uint8_t impedance, double range, double reserved, double gain,
                                       double offset, zu4410CalData_Status* status) {
  Call call("SetOffsetDacCalData", session, status,
            keyText(channel, bandwidth, coupling, impedance, range, reserved) + " " + number(gain) + " " +
                number(offset));
  Session* s = call.session();
  if (s == nullptr) return;
  s->offsetDac[Key{channel, bandwidth, coupling, impedance, range, reserved, 0.0}] = {gain, offset};
}

// Generates a Get/Set pair per name. The function string is built from the name, so both halves
// share the record "<name>AdjustmentInfo".
#define ZU4410CALDATA_ADJUSTMENT_BODY(name)                                                               \
  void zu4410CalData_Get##name##AdjustmentInfo(uint32_t session, uint64_t* word1, uint64_t* word0,         \
                                               double* value, zu4410CalData_Status* status) {             \
    getAdjustment("Get" #name "AdjustmentInfo", session, word1, word0, value, status);                    \
  }                                                                                                       \
  void zu4410CalData_Set##name##AdjustmentInfo(uint32_t session, uint64_t word1, uint64_t word0,           \
                                               double value, zu4410CalData_Status* status) {              \
    setAdjustment("Set" #name "AdjustmentInfo", session, word1, word0, value, status);                    \
  }
// Seven names give fourteen functions. Each name's record is separate from the others.
ZU4410CALDATA_ADJUSTMENT_BODY(Dc)
ZU4410CALDATA_ADJUSTMENT_BODY(Timebase)
ZU4410CALDATA_ADJUSTMENT_BODY(OffsetDac1MOhm)
ZU4410CALDATA_ADJUSTMENT_BODY(OffsetDac50Ohm)
ZU4410CALDATA_ADJUSTMENT_BODY(CompensatedAttenuation)
ZU4410CALDATA_ADJUSTMENT_BODY(PhaseCal)
ZU4410CALDATA_ADJUSTMENT_BODY(TdcCal)
#undef ZU4410CALDATA_ADJUSTMENT_BODY

void zu4410caldatastandin_failOpen(int32_t code, int32_t times) {
  // The next times opens fail with code. Zero or negative times lets every open succeed.
  std::lock_guard<std::mutex> lock(state().mutex);
  state().failCode = code;
  state().failTimes = times;
}

// Counts sessions opened and not yet closed or reset.
size_t zu4410caldatastandin_openSessions(void) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().open.size();
}

// Counts log entries, opens and closes included.
size_t zu4410caldatastandin_logSize(void) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().log.size();
}

// Gives null for an index past the end.
const char* zu4410caldatastandin_logEntry(size_t index) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return index < state().log.size() ? state().log[index].c_str() : nullptr;
}

// Restores the defaults of every test setting except next and failCode. Session ids keep rising
// across resets, and with failTimes at 0 the kept failCode has no effect.
void zu4410caldatastandin_reset(void) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.open.clear();
  s.log.clear();
  s.failTimes = 0;
  s.injections.clear();
  s.tdcSteps = 1024.0;
  s.phaseStep = 1e-12;
  s.externalRevision = 3;
  s.selfRevision = 2;
  s.images[0] = {0xCA, 0x1F, 0x01};
  s.images[1] = {0xCA, 0x1E, 0x02};
  s.images[2] = {0xCA, 0x15, 0x03};
  s.tdcSkew = 0;
}

// nth counts calls on known sessions, with 1 meaning the next call. The name is the short one Call
// logs, such as "GetDcCalData2", so opens and closes cannot be reached. A null name or an nth
// below 1 is ignored.
void zu4410caldatastandin_injectStatus(const char* function, int32_t nth, int32_t code,
                                       const char* elaboration) {
  if (function == nullptr || nth < 1) return;
  std::lock_guard<std::mutex> lock(state().mutex);
  state().injections.insert({function, Injection{nth, code, elaboration != nullptr ? elaboration : ""}});
}

// A zero, negative or NaN argument keeps the current value of that quantity.
void zu4410caldatastandin_setQuantisation(double tdcSteps, double phaseStep) {
  std::lock_guard<std::mutex> lock(state().mutex);
  if (tdcSteps > 0.0) state().tdcSteps = tdcSteps;
  if (phaseStep > 0.0) state().phaseStep = phaseStep;
}

// Both revisions apply to all sessions from their next query.
void zu4410caldatastandin_setRevisions(uint32_t external, uint32_t self) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().externalRevision = external;
  state().selfRevision = self;
}

// Kinds outside 0..2, and null bytes with a positive size, are ignored. Size 0 empties the image,
// so serialize then gives null data.
void zu4410caldatastandin_setImage(int32_t kind, const uint8_t* bytes, uint32_t size) {
  if (kind < 0 || kind > 2 || (size > 0 && bytes == nullptr)) return;
  std::lock_guard<std::mutex> lock(state().mutex);
  state().images[kind].assign(bytes, bytes + size);
}

// A negative skew lowers the reported count, down to 0 at most.
void zu4410caldatastandin_setTdcCountSkew(int32_t skew) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().tdcSkew = skew;
}

}  // extern "C"
