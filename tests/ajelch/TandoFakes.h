// Callback objects that record what the service asked of them.
#ifndef TESTS_AJELCH_TANDOFAKES_H
#define TESTS_AJELCH_TANDOFAKES_H

#include <cstdint>
#include <string>
#include <vector>

#include "ajelch/TandoCallbacks.h"
#include "support/zuerr/Status.h"

namespace ajelch_test {

// Records each call as "name id"; getters answer fixed values, except getAttributeViInt32, which
// returns whatever the last setAttributeViInt32 stored.
class RecordingAttributeController : public ajelch::TandoAttributeController {
 public:
  std::vector<std::string> calls;
  // Shared by the int32 setter and getter, so a set followed by a get through the service reads
  // the set value back.
  std::int32_t int32Value = 0;

  void hasAttribute(const char*, std::int32_t id, bool* present, zuerr::Status*) override {
    record("hasAttribute", id);
    *present = true;
  }
  void setAttributeViBoolean(const char*, std::int32_t id, bool, zuerr::Status*) override {
    record("setBoolean", id);
  }
  void setAttributeViReal64(const char*, std::int32_t id, double, zuerr::Status*) override {
    record("setReal64", id);
  }
  void setAttributeViInt32(const char*, std::int32_t id, std::int32_t value, zuerr::Status*) override {
    record("setInt32", id);
    int32Value = value;
  }
  void setAttributeViUInt32(const char*, std::int32_t id, std::uint32_t, zuerr::Status*) override {
    record("setUInt32", id);
  }
  void setAttributeViUInt64(const char*, std::int32_t id, std::uint64_t, zuerr::Status*) override {
    record("setUInt64", id);
  }
  void setAttributeViString(const char*, std::int32_t id, const char*, zuerr::Status*) override {
    record("setString", id);
  }
  void setAttributeViStringList(const char*, std::int32_t id, const char* const*, std::uint32_t,
                                zuerr::Status*) override {
    record("setStringList", id);
  }
  void getAttributeViBoolean(const char*, std::int32_t id, bool* value, zuerr::Status*) override {
    record("getBoolean", id);
    *value = true;
  }
  void getAttributeViReal64(const char*, std::int32_t id, double* value, zuerr::Status*) override {
    record("getReal64", id);
    *value = 2.5;
  }
  void getAttributeViInt32(const char*, std::int32_t id, std::int32_t* value, zuerr::Status*) override {
    record("getInt32", id);
    *value = int32Value;
  }
  void getAttributeViUInt32(const char*, std::int32_t id, std::uint32_t* value, zuerr::Status*) override {
    record("getUInt32", id);
    *value = 7;
  }
  void getAttributeViUInt64(const char*, std::int32_t id, std::uint64_t* value, zuerr::Status*) override {
    record("getUInt64", id);
    *value = 1ull << 40;
  }
  // The string is handed over with an explicit length of 4, the form the receivers rely on.
  void getAttributeViString(const char*, std::int32_t id, void* context, ajelch::StringReceiver receiver,
                            zuerr::Status* status) override {
    record("getString", id);
    receiver(context, "PFI0", 4, status);
  }
  void getAttributeViStringList(const char*, std::int32_t id, void* context, ajelch::ListReceiver receiver,
                                zuerr::Status* status) override {
    record("getStringList", id);
    // Two values with separate lengths, so a receiver that ignores lengths or separators would be
    // caught.
    const char* values[] = {"a", "bc"};
    const std::uint32_t lengths[] = {1, 2};
    receiver(context, values, 2, lengths, status);
  }

 private:
  // The id is printed in decimal, so a hex id in a test appears as its decimal value in calls.
  void record(const char* name, std::int32_t id) {
    calls.push_back(std::string(name) + " " + std::to_string(id));
  }
};

// Logs one label per operation; isAcquisitionDone answers true so table entries that forward it
// give a nonzero result.
class RecordingController : public ajelch::TandoController {
 public:
  std::vector<std::string> calls;
  void initiate(zuerr::Status*) override { calls.push_back("initiate"); }
  void prepareForInitiate(zuerr::Status*) override { calls.push_back("prepareForInitiate"); }
  bool isAcquisitionDone(zuerr::Status*) override {
    calls.push_back("isAcquisitionDone");
    return true;
  }
};

// Short labels are logged so call order can be compared as one vector; measureSyncTiming answers
// 1.5e-9, which tests expect to see through the service.
class RecordingDriverClient : public ajelch::TandoDriverClient {
 public:
  std::vector<std::string> calls;
  void resetSyncMeasurement(std::uint32_t, zuerr::Status*) override { calls.push_back("reset"); }
  void configureSyncMeasurement(std::uint32_t, zuerr::Status*) override { calls.push_back("configure"); }
  void configureSyncPulse(std::uint32_t, zuerr::Status*) override { calls.push_back("pulse"); }
  void emptyHook(std::uint32_t, zuerr::Status*) override { calls.push_back("hook"); }
  double measureSyncTiming(std::uint32_t, std::uint32_t, std::uint32_t, zuerr::Status*) override {
    calls.push_back("measure");
    return 1.5e-9;
  }
};

// Only the coarse Tando adjustment logs its argument, as "tando <amount>"; the other calls log a
// fixed label.
class RecordingAdjustment : public ajelch::TandoAdjustment {
 public:
  std::vector<std::string> calls;
  void adjustTandoCoarse(std::uint32_t, std::uint32_t amount, zuerr::Status*) override {
    calls.push_back("tando " + std::to_string(amount));
  }
  void emptyHook(double, double, zuerr::Status*) override { calls.push_back("hook"); }
  void adjustSampleClockTimebase(double, double, zuerr::Status*) override { calls.push_back("fine"); }
  void adjustSampleClockTimebaseCoarse(double, zuerr::Status*) override { calls.push_back("coarse"); }
};

// Answers "not yet" for the first `pending` asks, then delivers (record, 1000 + record).
class CountdownTimestampAdjuster : public ajelch::TandoTimestampAdjuster {
 public:
  // Post-decremented on each successful ask: with 1, the first ask returns 0 and leaves pending at
  // 0, and the second delivers with pending at -1.
  int pending = 0;
  std::int32_t failWith = 0;
  std::int32_t adjustTimestamp(std::uint32_t record, std::uint64_t* numerator, std::uint64_t* denominator,
                               zuerr::Status* status) override {
    // Checked before pending: a failing adjuster sets the code and returns 1 without writing
    // either output.
    if (failWith != 0) {
      status->setCode(failWith);
      return 1;
    }
    if (pending-- > 0) return 0;
    *numerator = record;
    *denominator = 1000 + record;
    return 1;
  }
};

}  // namespace ajelch_test

#endif
