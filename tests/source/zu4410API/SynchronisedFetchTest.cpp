// A real (recorded) board's fetch in a Tando-synchronised session that is its own reference:
// each record's reference trigger moves once per acquisition by its trigger time, every fetch
// of it reports that time as initial X, and a time that cannot be formed is not found.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/zuerr/Exception.h"
#include "tests/zusdo/RecordingHardware.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zusdo/fetch/FetchRecord.h"
#include "zusdo/fetch/WaveformInfo.h"
#include "zusdo/session/ModelSessions.h"

namespace {

class TimestampedBoard : public zusdo_test::RecordingHardware {
 public:
  double triggerTime = 2e-8;  // seconds
  std::vector<std::int64_t> shifts;

  double getStartTimestampInfo(std::uint64_t, std::int32_t, bool* valid) override {
    if (valid != nullptr) *valid = true;
    return triggerTime;
  }
  std::vector<double> initialXs;  // what each fetched record carried, NaN when nothing

  void fetchRecords(zusdo::FetchRecord& record, std::int32_t) override {
    initialXs.push_back(record.hasInitialX() ? record.initialX() : std::numeric_limits<double>::quiet_NaN());
    record.completeRecord(0, record.numberOfSamples());
  }
  void adjustReferenceTriggers(std::uint64_t, const std::vector<std::int64_t>& samples,
                               std::uint32_t) override {
    shifts.insert(shifts.end(), samples.begin(), samples.end());
  }
};

struct Synchronised {
  Synchronised() {
    for (int c = 0; c < 4; ++c) {
      const std::string name = std::to_string(c);
      session.registry.getPublicAPIAttribute<bool>(1250005, name.c_str()).set(c == 0);
      session.registry.getPublicAPIAttribute<bool>(1150501, name.c_str()).set(c == 0);
    }
    session.registry.getPublicAPIAttribute<std::int64_t>(1250009, "").set(100);
    session.registry.getPublicAPIAttribute<double>(1150009, "").set(2.5e8);
    // This session (key 7) is the reference of the Tando trigger.
    session.registry.getPublicAPIAttribute<unsigned int>(8634, "").set(7u);
    session.commit();
    session.initiate();
  }
  std::int32_t fetch(std::int32_t relativeTo) {
    session.registry.getPublicAPIAttribute<std::int32_t>(1150077, "").set(relativeTo);
    session.registry.getPublicAPIAttribute<std::int32_t>(1150502, "").set(8);
    void* dataPointers[] = {data.data()};
    void* infoPointers[] = {&info};
    try {
      session.fetch(dataPointers, infoPointers, 1.0);
    } catch (const zuerr::Exception& e) {
      return e.status.code;
    }
    return 0;
  }
  std::shared_ptr<TimestampedBoard> board = std::make_shared<TimestampedBoard>();
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl =
      std::make_shared<zusdo_test::RecordingRouteControl>();
  zu4410API::ZephralSession session{board, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7};
  std::vector<double> data = std::vector<double>(4096);
  ::WaveformInfo info{};
};

TEST(SynchronisedFetch, TheReferenceTriggerMovesOncePerAcquisition) {
  Synchronised s;
  ASSERT_EQ(s.fetch(483), 0);
  ASSERT_EQ(s.board->shifts.size(), 1u);
  // 20 ns back at 4 ns per sample: 5 samples.
  EXPECT_EQ(s.board->shifts[0], -5);
  ASSERT_EQ(s.fetch(483), 0);
  EXPECT_EQ(s.board->shifts.size(), 1u);
  // Both fetches hand the record's reference time to the board as its initial X.
  ASSERT_EQ(s.board->initialXs.size(), 2u);
  EXPECT_NEAR(s.board->initialXs[0], -2e-8, 1e-20);
  EXPECT_EQ(s.board->initialXs[1], s.board->initialXs[0]);
}

TEST(SynchronisedFetch, ATimeThatGivesNoFractionIsNotFound) {
  Synchronised s;
  s.board->triggerTime = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(s.fetch(483), static_cast<std::int32_t>(0xBFFA2003u));
  // Relative to the start the record keeps its timing.
  EXPECT_EQ(s.fetch(482), 0);
  EXPECT_TRUE(s.board->shifts.empty());
  ASSERT_EQ(s.board->initialXs.size(), 1u);
  EXPECT_TRUE(std::isnan(s.board->initialXs[0]));
}

}  // namespace
