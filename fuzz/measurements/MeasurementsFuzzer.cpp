// Drives two channels' measurement engines with waveforms, settings, processing steps and
// requests taken from the input bytes, and checks after every call what a caller may always
// rely on: a status the library documents, outputs that agree with it, and never a write
// beyond the buffer a request handed in.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "measurements/measArray.h"
#include "measurements/measLib.h"
#include "measurements/measSettings.h"
#include "measurements/measStatus.h"

namespace {

// The line of the broken promise is printed, since the stack shows only the helper.
void check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

// Every status the library may return; 13, 14, 17 to 19, 22 to 25 and 27 to 29 never occur.
bool documentedStatus(measStatus s) {
  if (s <= 12) return true;
  switch (s) {
    case 15:
    case 16:
    case 20:
    case 21:
    case 26:
      return true;
    default:
      return s >= 30 && s <= 49;
  }
}

// Every id the graph holds, then ids it does not.
const measFunction kIds[] = {
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    16,   17,   18,   19,   500,  1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
    1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007,
    2008, 2009, 2010, 2011, 3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011,
    4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011, 4012, 4013, 4014, 4015,
    4016, 4017, 4018, 4019, 4020, 4021, 4022, 4023, 4024, 4025, 4026, 4027,
    // Not in the graph.
    20, 499, 501, 999, 1019, 2012, 3999, 4028, 10000, UINT32_MAX};
constexpr size_t kIdCount = sizeof(kIds) / sizeof(kIds[0]);

const double kSpecial[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.5,
                           10.0,
                           50.0,
                           90.0,
                           100.0,
                           1e-3,
                           1e-6,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(),
                           1e308,
                           -1e308,
                           1e-308,
                           4294967296.0,
                           1e300};
constexpr size_t kSpecialCount = sizeof(kSpecial) / sizeof(kSpecial[0]);

// Counts a caller may set; the giant sizes have their own unit tests, since a histogram or
// filter that size asks for gigabytes.
const uint32_t kCounts[] = {0, 1, 2, 3, 4, 5, 7, 10, 100, 255, 256, 257, 409, 1000};
// Around the size where the histogram stops counting in lanes; rare, since they are slow.
const uint32_t kLargeCounts[] = {65535, 65536, 65537};
constexpr size_t kCountsCount = sizeof(kCounts) / sizeof(kCounts[0]);

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
  }
  double raw() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | byte();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  // A special value, a small multiple of 1/16, or any bit pattern.
  double number() {
    const uint8_t sel = byte();
    if (sel < 96) return kSpecial[sel % kSpecialCount];
    if (sel < 224) return static_cast<int8_t>(byte()) / 16.0;
    return raw();
  }
  uint32_t count() {
    const uint8_t sel = byte();
    if (sel < 200) return kCounts[sel % kCountsCount];
    if (sel >= 250) return kLargeCounts[sel % 3];
    return byte();
  }
  measFunction id() { return kIds[byte() % kIdCount]; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

struct Channel {
  measArray input;
  measLib engine{&input};
};

// A waveform the way the driver fetches one: reserve, fill, describe, mark new data.
void fetch(Reader& in, Channel& ch, bool announce) {
  const uint8_t shape = in.byte();
  uint32_t n = in.byte();
  if (shape & 0x80) n = n * 4 + in.byte() % 4;  // up to about 1000 samples
  if (ch.input.reserve(n) != measOk) return;
  const double low = in.number();
  const double high = in.number();
  const uint32_t period = 2 + in.byte() % 64;
  for (uint32_t i = 0; i < n; ++i) {
    double v;
    switch (shape % 4) {
      case 0:
        v = in.number();
        break;
      case 1:
        v = (i % period) < period / 2 ? low : high;
        break;
      case 2:
        v = low + (high - low) * std::sin(6.283185307179586 * i / period);
        break;
      default:
        v = low + (high - low) * (i % period) / period;
        break;
    }
    ch.input.data[i] = v;
  }
  // Now and then a special value lands somewhere in a patterned record.
  if ((shape % 4) != 0 && n != 0 && (shape & 0x40)) ch.input.data[in.byte() % n] = in.number();
  ch.input.count = n;
  ch.input.xIncrement = (shape & 0x20) ? in.number() : 1e-6;
  ch.input.initialX = (shape & 0x10) ? in.number() : 0.0;
  if (announce) ch.engine.markNewData();
}

void setField(Reader& in, measSettings& s) {
  switch (in.byte() % 30) {
    case 0: s.lowRef = in.number(); break;
    case 1: s.midRef = in.number(); break;
    case 2: s.highRef = in.number(); break;
    case 3: s.percentageMethod = in.count(); break;
    case 4: s.refLevelUnits = in.count(); break;
    case 5: s.hysteresis = in.number(); break;
    case 6: break;  // otherChannel: chosen by the harness
    case 7: s.lastAcqHistogramSize = in.count(); break;
    case 8: s.keepStats = in.byte() % 3; break;
    case 9: s.voltageHistogramSize = in.count(); break;
    case 10: s.voltageHistogramLowVolts = in.number(); break;
    case 11: s.voltageHistogramHighVolts = in.number(); break;
    case 12: s.timeHistogramSize = in.count(); break;
    case 13: s.timeHistogramLowTime = in.number(); break;
    case 14: s.timeHistogramHighTime = in.number(); break;
    case 15: s.timeHistogramLowVolts = in.number(); break;
    case 16: s.timeHistogramHighVolts = in.number(); break;
    case 17: s.polynomialInterpolationOrder = in.u32(); break;
    case 18: s.interpolationSamplingFactor = in.number(); break;
    case 19: s.filterCutoffFreq = in.number(); break;
    case 20: s.filterCenterFreq = in.number(); break;
    case 21: s.filterWidth = in.number(); break;
    case 22: s.filterRipple = in.number(); break;
    case 23: s.filterTransientWaveformPercent = in.number(); break;
    case 24: s.filterType = in.count(); break;
    case 25: s.filterOrder = in.count(); break;
    case 26: s.filterTaps = in.count(); break;
    case 27: s.firFilterWindow = in.u32(); break;
    case 28: s.arrayOffset = in.number(); break;
    default: s.arrayGain = in.number(); break;
  }
}

measLib* chooseOther(Reader& in, Channel& self, Channel& other) {
  switch (in.byte() % 4) {
    case 0: return nullptr;
    case 1: return &self.engine;
    default: return &other.engine;
  }
}

// The two-channel refusal the engine must give before anything else, or 0 when it may go on.
measStatus expectedRefusal(const measLib& engine, measFunction id) {
  if (!measUsesOtherChannel(id)) return measOk;
  const measLib* other = engine.currentSettings.otherChannel;
  if (other == nullptr || other == &engine) return measOtherChannelUnusable;
  if (other->hasTwoChannelProcessing() != 0) return measOtherChannelHasTwoChannelSteps;
  return measOk;
}

void scalarRequest(Reader& in, measLib& engine) {
  const measFunction id = in.id();
  const measStatus refusal = expectedRefusal(engine, id);
  if (in.byte() % 16 == 0) {
    check(engine.scalarResult(id, nullptr) == measNullOutput);
    return;
  }
  double out = 12345.0;
  const measStatus s = engine.scalarResult(id, &out);
  check(documentedStatus(s));
  if (refusal != measOk) {
    check(s == refusal && out == 12345.0);
    return;
  }
  check(s != measNullOutput && s != measOtherChannelUnusable && s != measOtherChannelHasTwoChannelSteps);
  if (s == measOk) {
    check(!std::isnan(out));
    // Overshoot and preshoot turn a result that is not finite into a status.
    if (id == 18 || id == 19) check(std::isfinite(out));
  } else {
    // A failure leaves the output 0; a NaN value comes with 48. Overshoot and preshoot fail
    // with 48 themselves (also as a processing step, for every later measurement), which
    // leaves 0 as any failure does.
    check(out == 0.0 || (s == measNotANumber && std::isnan(out)));
  }
  if (id == measProcessedWaveform) check(s == measOk && out == 0.0);
}

void statsRequest(Reader& in, measLib& engine) {
  const measFunction id = in.id();
  const measStatus refusal = expectedRefusal(engine, id);
  double v = 7, mean = 7, sd = 7, lo = 7, hi = 7;
  uint32_t count = 7;
  const uint8_t nulls = in.byte();
  if (nulls < 32) {
    // One output missing refuses the request whichever it is.
    double* d[5] = {&v, &mean, &sd, &lo, &hi};
    uint32_t* c = &count;
    if (nulls % 6 == 5) {
      c = nullptr;
    } else {
      d[nulls % 6] = nullptr;
    }
    check(engine.scalarResultWithStats(id, d[0], d[1], d[2], d[3], d[4], c) == measNullOutput);
    check(v == 7 && mean == 7 && sd == 7 && lo == 7 && hi == 7 && count == 7);
    return;
  }
  const measStatus s = engine.scalarResultWithStats(id, &v, &mean, &sd, &lo, &hi, &count);
  check(documentedStatus(s));
  if (refusal != measOk) {
    check(s == refusal && v == 7 && count == 7);
    return;
  }
  const bool anyNan = std::isnan(v) || std::isnan(mean) || std::isnan(sd) || std::isnan(lo) || std::isnan(hi);
  if (s == measOk) {
    check(!anyNan);
    check(sd >= 0);
    // Values added since the last reset were all numbers (a NaN would have made the mean
    // one), so the extremes are ordered once there is one.
    if (count >= 1) check(lo <= hi);
  } else {
    // A failure leaves every output 0; so does overshoot or preshoot whose value is not
    // finite, which fails with 48 rather than handing out the value.
    const bool zeros = v == 0 && mean == 0 && sd == 0 && lo == 0 && hi == 0 && count == 0;
    check(zeros || (s == measNotANumber && anyNan));
  }
}

void arrayRequest(Reader& in, measLib& engine, uint32_t histogramBins) {
  const measFunction id = in.id();
  const measStatus refusal = expectedRefusal(engine, id);
  uint32_t capacity;
  const uint8_t sel = in.byte();
  switch (sel % 8) {
    case 0: capacity = 0; break;
    case 1: capacity = engine.sampleCount(); break;
    case 2: capacity = engine.sampleCount() > 0 ? engine.sampleCount() - 1 : 0; break;
    case 3: capacity = engine.sampleCount() + 1; break;
    case 4: capacity = histogramBins; break;
    case 5: capacity = histogramBins > 0 ? histogramBins - 1 : 0; break;
    default: capacity = in.byte() % 20; break;
  }
  if (capacity > 70000) capacity = 70000;
  // An exact-size buffer: the sanitizer catches a single element written beyond it.
  std::unique_ptr<double[]> buffer(new double[capacity]);
  double* destination = (sel & 0x80) ? nullptr : buffer.get();
  uint32_t length = 9;
  double x0 = 9, dx = 9;
  const uint8_t nulls = in.byte();
  if (nulls < 24) {
    uint32_t* l = &length;
    double* px0 = &x0;
    double* pdx = &dx;
    if (nulls % 3 == 0) l = nullptr;
    if (nulls % 3 == 1) px0 = nullptr;
    if (nulls % 3 == 2) pdx = nullptr;
    check(engine.arrayResult(id, capacity, destination, l, px0, pdx) == measNullOutput);
    check(length == 9 && x0 == 9 && dx == 9);
    return;
  }
  const bool hadNewData = engine.hasNewData();
  const measStatus s = engine.arrayResult(id, capacity, destination, &length, &x0, &dx);
  check(documentedStatus(s));
  if (refusal != measOk) {
    check(s == refusal && length == 9);
    check(engine.hasNewData() == hadNewData);
    return;
  }
  // A request without a destination computes nothing, so new data stays pending.
  if (destination == nullptr && hadNewData) check(engine.hasNewData());
  if (s == measOk && destination != nullptr && capacity != 0) check(length <= capacity);
}

void addStep(Reader& in, measLib& engine) {
  const measFunction id = in.id();
  const uint32_t before = engine.graphForInspection().stepCount();
  const uint32_t twoBefore = engine.hasTwoChannelProcessing();
  const measStatus refusal = expectedRefusal(engine, id);
  const measStatus s = engine.addProcessingStep(id);
  check(documentedStatus(s));
  const uint32_t after = engine.graphForInspection().stepCount();
  if (refusal != measOk) {
    check(s == refusal && after == before && engine.hasTwoChannelProcessing() == twoBefore);
    return;
  }
  check(s == measOk || s == measTooManySteps || s == measNoMemory);
  check(after <= 100);
  if (s == measOk) check(after == before + (id == measProcessedWaveform ? 0u : 1u));
  if (measUsesOtherChannel(id)) check(engine.hasTwoChannelProcessing() == 1);
  engine.markNewData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  Channel a, b;
  Channel* channels[2] = {&a, &b};

  fetch(in, a, true);
  if (in.byte() & 1) fetch(in, b, true);
  for (Channel* ch : channels) {
    measSettings& s = ch->engine.currentSettings;
    const uint8_t fields = in.byte() % 8;
    for (uint8_t i = 0; i < fields; ++i) setField(in, s);
  }
  a.engine.currentSettings.otherChannel = chooseOther(in, a, b);
  b.engine.currentSettings.otherChannel = chooseOther(in, b, a);

  for (int op = 0; op < 96 && !in.empty(); ++op) {
    const uint8_t code = in.byte();
    Channel& ch = *channels[(code >> 7) & 1];
    Channel& other = *channels[((code >> 7) & 1) ^ 1];
    measLib& engine = ch.engine;
    switch (code % 12) {
      case 0:
      case 1:
      case 2:
        scalarRequest(in, engine);
        break;
      case 3:
        statsRequest(in, engine);
        break;
      case 4:
      case 5:
        arrayRequest(in, engine, engine.currentSettings.lastAcqHistogramSize);
        break;
      case 6: {
        const measFunction id = (in.byte() & 1) ? measAllFunctions : in.id();
        check(engine.clearStats(id) == measOk);
        break;
      }
      case 7:
        // A driver always announces a fetch; the rare one that does not must not break anything.
        fetch(in, ch, in.byte() != 0);
        break;
      case 8:
        addStep(in, engine);
        break;
      case 9:
        engine.clearProcessingSteps();
        check(engine.hasTwoChannelProcessing() == 0 && engine.graphForInspection().stepCount() == 0);
        engine.markNewData();
        break;
      case 10:
        setField(in, engine.currentSettings);
        break;
      default:
        if (in.byte() & 1) {
          engine.currentSettings.otherChannel = chooseOther(in, ch, other);
        } else {
          engine.markNewData();
        }
        break;
    }
    // Reading the waveform's description is always allowed.
    (void)engine.sampleCount();
    (void)engine.initialX();
    (void)engine.xIncrement();
  }
  return 0;
}
