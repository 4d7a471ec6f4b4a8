// The status processor over the simulated board's status FIFO and engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zumrecacq/AcquisitionStatusProcessor.h"
#include "zumrecacq/EngineErrors.h"

namespace {

using namespace zumrecacq;

class StatusProcessor : public ::testing::Test {
 protected:
  // map is built from fpga and mapStatus, which are declared above it, so both exist by the time
  // the map reads the table. The engine is found through root, then 2000, then 100.
  StatusProcessor() : map(fpga.sim.bus.get(), mapStatus) {
    nZUAPALS100::tStatus status;
    auto* engineContext = map.getContext(0, status)->findSubsystem(2000, 0, status)->findSubsystem(100, 0, status);
    control = std::make_unique<CommandControl>(engineContext, fpga.sim.bus.get(), status);
    const std::uint32_t index = fpga.sim.bitfile->findResource("acq.status fifo 0", 44);
    fifo = std::make_unique<zuisl::FifoFpgaHw<unsigned long>>(fpga.sim.session, index);
    processor = std::make_unique<AcquisitionStatusProcessor>(control.get(), fifo.get(), pending, records, timestamps,
                                                             2);
    HardwareTraits traits;
    control->getHardwareTraits(traits, status, false);
    // The hardware traits reach the processor in the constructor, before any test calls configure.
    processor->receiveHardwareTraits(traits);
    model = fpga.sim.board->fifo("acq.status fifo 0");
  }

  // Settings of n finite records in n slots of 1000 words; the tables sized as the hub does.
  void configure(std::uint64_t records, std::uint64_t slots, std::uint32_t timestampsPerRecord = 2,
                 bool finite = true) {
    // The settings start from the control's pending settings, so only the fields set below change.
    settings = control->pendingSettings();
    settings.numberOfRecords = records;
    settings.recordSlots = slots;
    settings.wordsPerSlot = 1000;
    settings.pretriggerSamples = 10;
    settings.posttriggerSamples = 90;
    settings.timestampsPerRecord = timestampsPerRecord;
    settings.finiteRecords = finite;
    nZUAPALS100::tStatus status;
    control->setSettings(settings, status);
    // The settings go to the hardware first. The processor then receives and commits them, and
    // only after the tables are sized to the slot count does prepareForInitiate run.
    control->writeSettings(status, true);
    ASSERT_EQ(0, status.code);
    processor->receiveAllSettings(settings);
    processor->commitSettings(1);
    this->records.assign(slots, RecordEntry());
    timestamps.assign(slots, std::vector<std::uint64_t>(timestampsPerRecord));
    processor->prepareForInitiate();
  }
  // A status message is two 64-bit words, the kind and then the payload, pushed as one batch.
  void push(std::uint64_t kind, std::uint64_t payload) {
    const std::uint64_t message[2] = {kind, payload};
    model->push(message, 2);
  }
  // The RecordStatus has no timestamp buffer, which is accepted because it asks for no timestamps
  // (see TimestampBufferChecks).
  std::uint32_t stateOf(std::uint64_t record) {
    RecordStatus status;
    processor->getRecordStatus(record, false, status);
    return status.recordState;
  }

  zutest::ScopeFpga fpga;
  nZUAPALS100::tStatus mapStatus;
  zuifw::SubsystemMap map;
  std::unique_ptr<CommandControl> control;
  std::unique_ptr<zuisl::FifoFpgaHw<unsigned long>> fifo;
  PendingRequestQueue pending;
  RecordTable records;
  TimestampTable timestamps;
  AcquisitionSettings settings;
  std::unique_ptr<AcquisitionStatusProcessor> processor;
  zufpgasim::DmaFifo* model = nullptr;
};

TEST_F(StatusProcessor, RecordsOfTheSimulatedEngineAreFollowedToTheEnd) {
  configure(3, 3);
  EXPECT_EQ((2u + 5u) * 2u * 10000u, model->depth());
  processor->initiate();
  nZUAPALS100::tStatus status;
  // Starting the acquisition runs the simulated engine through all three records, so record 1 is
  // complete when its status is read.
  control->startAcquisition(status);
  ASSERT_EQ(0, status.code);
  std::uint64_t stamps[2] = {};
  std::uint64_t count = 0;
  RecordStatus record;
  record.timestampBuffer = stamps;
  record.timestampBufferLength = 2;
  record.timestampsWanted = 2;
  record.timestampCount = &count;
  processor->getRecordStatus(1, false, record);
  EXPECT_EQ(kComplete, record.recordState);
  // The record has 10 pretrigger and 90 posttrigger samples, which gives a reference trigger at
  // 10, 100 samples written and last sample 99.
  EXPECT_EQ(10u, record.referenceTriggerIndex);
  EXPECT_EQ(0, record.firstRecordSample);
  EXPECT_EQ(100u, record.samplesWritten);
  EXPECT_EQ(99u, record.lastSample);
  EXPECT_EQ(1u, record.correctionValid);
  EXPECT_EQ(2u, count);
  EXPECT_EQ(std::uint64_t{1} << 61 | 10000, stamps[0]);
  // Record 1 sits in slot 1, and slots are 1000 words apart, so its offset is 1000.
  EXPECT_EQ(1000u, records[1].memoryOffset);
  EXPECT_FALSE(processor->isAcquiring());  // the last of three finite records completed

  AcquisitionProgress progress;
  processor->getAcquisitionProgress(true, progress);
  EXPECT_EQ(3u, progress.recordsDone);
  EXPECT_EQ(1, progress.acquisitionDone);
  EXPECT_EQ(0, progress.overflow);
}

TEST_F(StatusProcessor, OddBatchLeavesItsLastWord) {
  configure(1, 1);
  // Four words are pushed here: a start message and a lone fifth word. The processor consumes
  // whole pairs only, so the lone word stays in the FIFO as one host element.
  push(2, 0);
  const std::uint64_t lone = 5;
  model->push(&lone, 1);
  EXPECT_FALSE(processor->readStatusMessages());
  EXPECT_EQ(1u, model->hostElements());
  const std::uint64_t payload = 0;  // completes the progress message
  model->push(&payload, 1);
  // Only the low 32 bits of the kind word choose the message. A kind with 0xABCD in its upper half
  // still acts as kind 3, completes record 0 and moves the current record to 1.
  const std::uint64_t kindWithHighBits = std::uint64_t{0xABCD} << 32 | 3;
  model->push(&kindWithHighBits, 1);
  const std::uint64_t zero = 0;
  model->push(&zero, 1);
  EXPECT_TRUE(processor->readStatusMessages());
  EXPECT_EQ(1u, processor->currentRecord());
}

TEST_F(StatusProcessor, UnknownKindIsRefusedAfterTheMessagesBeforeIt) {
  configure(2, 2);
  // The start message ahead of the unknown kinds is applied before the error is raised, which
  // leaves record 0 in progress.
  push(2, 0);
  push(17, 0);
  push(18, 0);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8110u), zutest::codeOf([&] { processor->readStatusMessages(); }));
  EXPECT_EQ(kInProgress, stateOf(0));
}

TEST_F(StatusProcessor, MessagesWithoutARecordTableAreDiscarded) {
  // configure is never called, so there are no record tables. The messages are still taken out of
  // the FIFO, which leaves 0 host elements.
  push(5, 0);
  push(2, 0);
  EXPECT_TRUE(processor->readStatusMessages());
  push(2, 0);
  push(5, 0);
  EXPECT_FALSE(processor->readStatusMessages());
  EXPECT_EQ(0u, model->hostElements());
}

// Ten records share three slots. Record r starts at bit r * 1000 * 512, the start of its slot. The
// fourth start, with payload 0, puts record 3 into slot 0, so record 0 counts as overwritten.
TEST_F(StatusProcessor, RecordsRotateThroughTheirSlots) {
  configure(10, 3);
  for (std::uint64_t r = 0; r < 3; ++r) {
    push(2, r * 1000 * 512);
    push(3, 0);
  }
  push(2, 0);
  EXPECT_EQ(kOverwritten, stateOf(0));
  EXPECT_EQ(kComplete, stateOf(1));
  EXPECT_EQ(kComplete, stateOf(2));
  EXPECT_EQ(kInProgress, stateOf(3));
  EXPECT_EQ(kNotYetAcquired, stateOf(4));
  std::uint64_t count = 0;
  // Asking for the timestamps of an overwritten record raises an error. Record 4 is not yet
  // acquired and yields a count of 0.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8113u),
            zutest::codeOf([&] { processor->getRecordTimestamps(0, nullptr, 0, count); }));
  processor->getRecordTimestamps(4, nullptr, 0, count);
  EXPECT_EQ(0u, count);
}

TEST_F(StatusProcessor, AcquiringStaysForUnboundedRecords) {
  // With finiteRecords false, the processor keeps acquiring after a completed record until abort
  // is called.
  configure(1, 1, 2, false);
  processor->initiate();
  push(2, 0);
  push(3, 0);
  processor->readStatusMessages();
  EXPECT_TRUE(processor->isAcquiring());
  processor->abort();
  EXPECT_FALSE(processor->isAcquiring());
}

TEST_F(StatusProcessor, ProgressAndTimestampsOfTheCurrentRecord) {
  configure(2, 1, 1);
  // Progress payloads are bit positions and samples are 64 bits wide. Record 0 starts at bit 6400,
  // which is sample 100. A payload of 6400 + 64 * 7 means 7 samples written, and a payload of 100,
  // below the start, means none.
  push(2, 6400);
  push(5, 100);  // below the start: nothing written yet
  push(1, 11);
  push(1, 22);  // beyond one timestamp per record: dropped
  processor->readStatusMessages();
  EXPECT_EQ(0u, records[0].samplesWritten);
  EXPECT_EQ(1, records[0].timestampCount);
  EXPECT_EQ(11u, timestamps[0][0]);
  push(5, 6400 + 64 * 7);
  processor->readStatusMessages();
  EXPECT_EQ(7u, records[0].samplesWritten);
  // Kind 7 holds the pretrigger count in its low 32 bits and the posttrigger count in its high 32
  // bits. Here 10 + 90 gives 100 samples, so the record ends with last sample 99.
  push(7, 10 | std::uint64_t{90} << 32);
  push(4, 6400 + 64 * 10);
  push(3, 0);
  processor->readStatusMessages();
  const RecordEntry done = records[0];
  push(5, 6400 + 64 * 3);  // the record is complete: changes nothing, still counts as progress
  EXPECT_TRUE(processor->readStatusMessages());
  EXPECT_EQ(done.samplesWritten, records[0].samplesWritten);
  EXPECT_EQ(100u, records[0].samplesWritten);
  EXPECT_EQ(99u, records[0].lastSample);
  push(2, 0);
  processor->readStatusMessages();
  EXPECT_EQ(0, records[0].timestampCount);  // the start of record 1 in the same slot reset the row
}

TEST_F(StatusProcessor, ReferenceTriggerAdjustments) {
  configure(2, 2);
  // Two records with 5 pretrigger samples and their trigger at sample 15.
  for (std::uint64_t r = 0; r < 2; ++r) {
    // Each record starts at its slot, has 5 pretrigger samples and a trigger at sample 15 of its
    // slot, and gets correction 7 + r through kind 6.
    push(2, r * 1000 * 512);
    push(7, 5 | std::uint64_t{90} << 32);
    push(4, r * 1000 * 512 + 64 * 15);
    push(6, 7 + r);
    push(3, 0);
  }
  // The offset array holds a positive value, 5, which is refused before any record is waited on.
  const std::int64_t positive[] = {0, 5};
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA812Du),
            zutest::codeOf([&] { processor->adjustReferenceTriggers(0, positive, 2, 0); }));
  EXPECT_EQ(0u, processor->currentRecord());  // failed before waiting on any record
  processor->adjustReferenceTriggers(0, positive, 0, -5);
  const std::int64_t toZero[] = {-10};
  processor->adjustReferenceTriggers(0, toZero, 1, 0);
  EXPECT_EQ(0, records[0].firstRecordSample);
  EXPECT_EQ(5u, records[0].referenceTriggerIndex);
  // Record 1's first sample is 10, so an offset of -11 would push it below zero. The call is
  // refused and the first sample stays at 10.
  const std::int64_t beyond[] = {-11};
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8126u),
            zutest::codeOf([&] { processor->adjustReferenceTriggers(1, beyond, 1, 0); }));
  EXPECT_EQ(10, records[1].firstRecordSample);
  // Record 5 never comes: the wait with timeout 0 checks twice and times out.
  const std::int64_t none[] = {0};
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8112u),
            zutest::codeOf([&] { processor->adjustReferenceTriggers(5, none, 1, 0); }));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Du),
            zutest::codeOf([&] { processor->adjustReferenceTriggers(0, none, 1, -2); }));
  std::uint32_t corrections[2] = {};
  std::uint64_t copied = 0;
  // The corrections 7 and 8 are the kind-6 payloads of records 0 and 1. A buffer of length 1
  // cannot hold both and is refused with -52005.
  processor->getReferenceTriggerCorrections(0, 2, 0, corrections, 2, copied);
  EXPECT_EQ(2u, copied);
  EXPECT_EQ(7u, corrections[0]);
  EXPECT_EQ(8u, corrections[1]);
  EXPECT_EQ(-52005, zutest::codeOf([&] { processor->getReferenceTriggerCorrections(0, 2, 0, corrections, 1, copied); }));
}

TEST_F(StatusProcessor, RequestRepliesAreTakenInOrder) {
  configure(1, 1);
  pending.push_back(RecordRequest());
  pending.push_back(RecordRequest());
  // Replies are matched to pending requests in FIFO order. Reply 0 answers the first request;
  // reply 1 has bit 0 set and makes the second wait raise an error. Both requests are gone
  // afterwards.
  push(0, 0);
  push(0, 1);
  processor->waitForRequestReply(true, true);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8113u),
            zutest::codeOf([&] { processor->waitForRequestReply(true, false); }));
  EXPECT_TRUE(pending.empty());
  push(0, 0);
  // A reply that arrives with no request pending is refused with -52005.
  EXPECT_EQ(-52005, zutest::codeOf([&] { processor->readStatusMessages(); }));
  // After the engine's statusBits are set to 1, this wait fails with a code different from the one
  // for a refused reply.
  fpga.sim.board->engine->statusBits = 1;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8114u),
            zutest::codeOf([&] { processor->waitForRequestReply(false, true); }));
}

// A slot of 1000 words of 512 bits holds 8000 samples of 64 bits: of a complete record of
// 10000 samples the first 2000 are gone, whatever the FPGA's reply says.
TEST_F(StatusProcessor, AReplyForAWindowBelowTheFirstAvailableSampleOfACompleteRecordIsOverwritten) {
  configure(1, 1);
  push(2, 0);                                // record start at bit 0
  push(7, 10 | std::uint64_t{9990} << 32);   // 10 pretrigger, 9990 posttrigger samples
  push(4, 10 * 64);                          // reference trigger at sample 10
  push(3, 0);                                // complete: 10000 samples
  processor->readStatusMessages();
  RecordStatus status;
  processor->getRecordStatus(0, false, status);
  ASSERT_EQ(kComplete, status.recordState);
  // A slot holds 1000 * 512 / 64 = 8000 samples, so a record of 10000 keeps only samples 2000 to
  // 9999.
  ASSERT_EQ(2000u, status.firstAvailableSample);
  struct Case {
    std::uint64_t firstSample;
    std::int32_t code;
  } cases[] = {{1999, static_cast<std::int32_t>(0xBFFA8113u)}, {2000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstSample);
    RecordRequest request;
    request.firstSample = c.firstSample;
    pending.push_back(request);
    push(0, 0);  // bit 0 clear: the FPGA found the data
    EXPECT_EQ(c.code, zutest::codeOf([&] { processor->waitForRequestReply(true, false); }));
  }
}

// A failed fetch gives up its requests: their replies, taken or still to come, answer no
// later request.
TEST_F(StatusProcessor, ForgottenRepliesAnswerNoLaterRequest) {
  // One reply has been taken and a late reply is still to come when forgetReplies runs. The wait
  // passes over the late reply with bit 0 set and matches the new request to reply 0, so no error
  // is raised and the queue ends empty.
  configure(1, 1);
  pending.push_back(RecordRequest());
  pending.push_back(RecordRequest());
  push(0, 1);
  processor->readStatusMessages();  // one reply taken, one to come
  processor->forgetReplies();
  push(0, 1);
  pending.push_back(RecordRequest());
  push(0, 0);
  processor->waitForRequestReply(true, false);
  EXPECT_TRUE(pending.empty());
}

TEST_F(StatusProcessor, TimestampBufferChecks) {
  configure(1, 1);
  RecordStatus none;
  processor->getRecordStatus(0, false, none);
  // A RecordStatus that wants one timestamp but has no buffer is refused with -52005.
  RecordStatus bad;
  bad.timestampsWanted = 1;
  EXPECT_EQ(-52005, zutest::codeOf([&] { processor->getRecordStatus(0, false, bad); }));
}

TEST_F(StatusProcessor, PrepareEmptiesTheStatusFifo) {
  configure(1, 1);
  push(2, 0);
  const std::uint64_t lone = 9;
  model->push(&lone, 1);
  // prepareForInitiate drains both the host-side elements and the board's backlog, including the
  // lone odd word, and resets the current record to 0.
  processor->prepareForInitiate();
  EXPECT_EQ(0u, model->hostElements() + model->backlogElements());
  EXPECT_EQ(0u, processor->currentRecord());
}

}  // namespace
