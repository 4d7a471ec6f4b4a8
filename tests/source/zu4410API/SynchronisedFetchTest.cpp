// A real (recorded) board's fetch in a Tando-synchronised session, its own reference or another
// session's through the synchronisation service: each record's reference trigger moves once per
// acquisition by its trigger time, whatever the calls and order in which its records are
// fetched, every fetch of it reports that time as initial X, and a time that cannot be formed
// is not found.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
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
  double triggerTime = 2e-8;     // seconds, of record 0
  double triggerTimeStep = 0.0;  // seconds added per record number
  std::vector<std::int64_t> shifts;
  std::map<std::uint64_t, std::vector<std::int64_t>> shiftsByRecord;  // one entry per call

  double getStartTimestampInfo(std::uint64_t record, std::int32_t, bool* valid) override {
    if (valid != nullptr) *valid = true;
    return triggerTime + static_cast<double>(record) * triggerTimeStep;
  }
  std::vector<double> initialXs;  // what each fetched record carried, NaN when nothing

  void fetchRecords(zusdo::FetchRecord& record, std::int32_t) override {
    initialXs.push_back(record.hasInitialX() ? record.initialX() : std::numeric_limits<double>::quiet_NaN());
    record.completeRecord(0, record.numberOfSamples());
  }
  void adjustReferenceTriggers(std::uint64_t record, const std::vector<std::int64_t>& samples,
                               std::uint32_t) override {
    shifts.insert(shifts.end(), samples.begin(), samples.end());
    auto& calls = shiftsByRecord[record];
    calls.insert(calls.end(), samples.begin(), samples.end());
  }
};

struct Synchronised {
  // A session with the given key whose Tando trigger reference is the session with key reference.
  explicit Synchronised(std::int64_t records = 1, std::int32_t key = 7, unsigned int reference = 7)
      : session{board, routeControl, "PXI1Slot2", "Dev1", "Dev1", key} {
    for (int c = 0; c < 4; ++c) {
      const std::string name = std::to_string(c);
      session.registry.getPublicAPIAttribute<bool>(1250005, name.c_str()).set(c == 0);
      session.registry.getPublicAPIAttribute<bool>(1150501, name.c_str()).set(c == 0);
    }
    session.registry.getPublicAPIAttribute<std::int64_t>(1250009, "").set(100);
    session.registry.getPublicAPIAttribute<std::int64_t>(1150001, "").set(records);
    session.registry.getPublicAPIAttribute<double>(1150009, "").set(2.5e8);
    session.registry.getPublicAPIAttribute<unsigned int>(8634, "").set(reference);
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
  // Fetches records first .. first + count - 1 of the one enabled channel, relative to the trigger.
  std::int32_t fetchRecords(std::int64_t first, std::int64_t count) {
    session.registry.getPublicAPIAttribute<std::int32_t>(1150077, "").set(483);
    session.registry.getPublicAPIAttribute<std::int32_t>(1150502, "").set(8);
    session.registry.getPublicAPIAttribute<std::int64_t>(1150079, "").set(first);
    session.registry.getPublicAPIAttribute<std::int64_t>(1150080, "").set(count);
    std::vector<std::vector<double>> buffers(static_cast<std::size_t>(count), std::vector<double>(4096));
    std::vector<::WaveformInfo> infos(static_cast<std::size_t>(count));
    std::vector<void*> dataPointers;
    std::vector<void*> infoPointers;
    for (std::size_t i = 0; i < buffers.size(); ++i) {
      dataPointers.push_back(buffers[i].data());
      infoPointers.push_back(&infos[i]);
    }
    try {
      session.fetch(dataPointers.data(), infoPointers.data(), 1.0);
    } catch (const zuerr::Exception& e) {
      return e.status.code;
    }
    return 0;
  }
  std::shared_ptr<TimestampedBoard> board = std::make_shared<TimestampedBoard>();
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl =
      std::make_shared<zusdo_test::RecordingRouteControl>();
  zu4410API::ZephralSession session;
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

// Records 0, 1 and 2 of the reference trigger 20, 40 and 60 ns after it (5, 10 and 15 samples
// at 4 ns); after the next initiate 40, 60 and 80 ns. Whatever the calls and their order, each
// record's reference trigger moves exactly once per acquisition, by that acquisition's time,
// both in the reference session itself and in a session (key 8) whose reference is another
// session (key 7), asked through the synchronisation service. Serving that other session's
// queries moves nothing on the reference, which still moves each record once when it fetches.
TEST(SynchronisedFetch, EachRecordMovesOncePerAcquisitionWhateverTheFetchCalls) {
  struct Call {
    std::int64_t first;
    std::int64_t count;
  };
  struct Case {
    const char* name;
    std::vector<Call> calls;
  };
  const std::vector<Case> cases = {
      {"all at once", {{0, 3}}},
      {"all at once, twice", {{0, 3}, {0, 3}}},
      {"one by one", {{0, 1}, {1, 1}, {2, 1}}},
      {"one by one, last first", {{2, 1}, {1, 1}, {0, 1}}},
      {"the same record twice, then all", {{1, 1}, {1, 1}, {0, 3}}},
      {"overlapping ranges", {{1, 2}, {0, 2}}},
  };
  const std::vector<std::vector<std::int64_t>> expected = {{-5, -10, -15}, {-10, -15, -20}};
  const auto movedOncePerRecord = [&](const TimestampedBoard& board, std::size_t acquisition) {
    ASSERT_EQ(board.shiftsByRecord.size(), 3u);
    for (std::uint64_t r = 0; r < 3; ++r) {
      EXPECT_EQ(board.shiftsByRecord.at(r), std::vector<std::int64_t>{expected[acquisition][r]})
          << "record " << r;
    }
  };
  for (const bool ownReference : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) +
                   (ownReference ? ", own reference" : ", another session's reference"));
      std::unique_ptr<Synchronised> reference;
      if (!ownReference) reference = std::make_unique<Synchronised>(3, 7, 7u);
      Synchronised s(3, ownReference ? 7 : 8, 7u);
      TimestampedBoard& referenceBoard = ownReference ? *s.board : *reference->board;
      referenceBoard.triggerTimeStep = 2e-8;
      // A session that is not the reference never takes the time from its own board.
      if (!ownReference) s.board->triggerTime = std::numeric_limits<double>::quiet_NaN();
      for (std::size_t acquisition = 0; acquisition < expected.size(); ++acquisition) {
        SCOPED_TRACE("acquisition " + std::to_string(acquisition));
        if (acquisition > 0) {
          referenceBoard.triggerTime = 4e-8;
          for (Synchronised* session : {reference.get(), &s}) {
            if (session == nullptr) continue;
            session->session.abort();
            session->session.initiate();
          }
        }
        for (Synchronised* session : {reference.get(), &s}) {
          if (session == nullptr) continue;
          session->board->shiftsByRecord.clear();
          session->board->initialXs.clear();
        }
        std::int64_t waveforms = 0;
        for (const Call& call : c.calls) {
          ASSERT_EQ(s.fetchRecords(call.first, call.count), 0);
          waveforms += call.count;
        }
        movedOncePerRecord(*s.board, acquisition);
        // Every fetched waveform carries its record's time, the moved ones and the repeated alike.
        ASSERT_EQ(s.board->initialXs.size(), static_cast<std::size_t>(waveforms));
        std::size_t w = 0;
        for (const Call& call : c.calls) {
          for (std::int64_t r = call.first; r < call.first + call.count; ++r, ++w) {
            EXPECT_NEAR(s.board->initialXs[w], -(2e-8 * static_cast<double>(acquisition + 1 + r)), 1e-20)
                << "waveform " << w << ", record " << r;
          }
        }
        if (!ownReference) {
          EXPECT_TRUE(reference->board->shiftsByRecord.empty());
          ASSERT_EQ(reference->fetchRecords(0, 3), 0);
          ASSERT_EQ(reference->fetchRecords(0, 3), 0);
          movedOncePerRecord(*reference->board, acquisition);
        }
      }
    }
  }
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
