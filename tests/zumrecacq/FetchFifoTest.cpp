// The fetch FIFO over the simulated board's "acq.fetch fifo 0".
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "ZuFpgaDll.h"
#include "ZuFpgaSim.h"
#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zuisl/Bitfile.h"
#include "zumrecacq/FetchFifo.h"

namespace {

using zumrecacq::CurrentRequest;
using zumrecacq::FetchChunkInfo;
using zumrecacq::FetchFifo;

// Fixture: each test gets a freshly reset simulator, a board with the digitizer design, a hardware
// FIFO handle on "acq.fetch fifo 0", and the simulator's model of that same FIFO. The handle is
// read through FetchFifo, while the model is what tests push bytes into and whose acquire, release
// and holding counts they check.
class FetchFifoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zufpgasim::reset();
    zufpgasim::registerBitfile("fetch.wirobitx", zufpgasim::digitizerDesign());
    ASSERT_EQ(0, ZuFpgaDll_Open("fetch.wirobitx", nullptr, "PXI1Slot5", 0x80000000u, &session));
    board = zufpgasim::boardOfSession(session);
    zuisl::BitfilePexaShared bitfile(session);
    hw = std::make_unique<zuisl::FifoFpgaHw<unsigned char>>(session, bitfile.findResource("acq.fetch fifo 0", 38));
    // The model is looked up by the same resource name as the hardware handle, so bytes pushed
    // here are the bytes the FetchFifo acquires.
    model = board->fifo("acq.fetch fifo 0");
    fifo = std::make_unique<FetchFifo>(hw.get());
    // Two channels of two bytes make four bytes per sample, which is why request() divides by 4
    // and why acquisitions report sampleBytes 2 and two channels.
    zumrecacq::HardwareTraits traits;
    traits.fetchChannelCount = 2;
    traits.fetchSampleBytes = 2;
    fifo->receiveTraits(traits);
  }
  void TearDown() override {
    // The FetchFifo is destroyed before the simulator is reset, so it never outlives the board
    // behind its hardware handle.
    fifo.reset();
    zufpgasim::reset();
  }
  void startWithDepth(std::uint64_t depth) {
    // The second configuration field is 0 here; FirstStartConfigures... shows a change to it alone
    // being written as FIFO property 4 on the next start.
    fifo->setConfiguration({depth, 0});
    fifo->start();
  }
  void push(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // The counter runs on across pushes and is cut to 8 bits, so stream byte i is i mod 256; tests
    // compare fetched bytes against that.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(next++);
    model->push(bytes.data(), count);
  }
  static CurrentRequest request(std::uint64_t data, std::uint64_t pad) {
    CurrentRequest r;
    r.request.byteCount = data;
    r.request.padBytes = pad;
    // Only the data bytes count down; the pad is not part of chunkBytesRemaining, so drain() stops
    // once the data is used up.
    r.chunkBytesRemaining = data;
    // 4 bytes per sample (2 channels × 2 bytes), e.g. 10000 bytes give 2500 samples.
    r.chunkSamples = data / 4;
    return r;
  }
  // Acquires and releases the whole request; the data counts of the runs.
  std::vector<std::uint64_t> drain(CurrentRequest& r, std::vector<std::uint8_t>* bytes = nullptr) {
    std::vector<std::uint64_t> runs;
    while (r.chunkBytesRemaining > 0) {
      const std::uint8_t* data = nullptr;
      std::uint64_t n = 0;
      FetchChunkInfo chunk;
      std::uint32_t sampleBytes = 0;
      fifo->acquire(r, 0, &data, &n, chunk, &sampleBytes);
      if (bytes) bytes->insert(bytes->end(), data, data + n);
      runs.push_back(n);
      // Each run is released in full before the next acquire, so the FetchFifo never holds more
      // than one run.
      fifo->release(n, true);
    }
    return runs;
  }

  std::uint32_t session = 0;
  zufpgasim::Board* board = nullptr;
  zufpgasim::DmaFifo* model = nullptr;
  std::unique_ptr<zuisl::FifoFpgaHw<unsigned char>> hw;
  std::unique_ptr<FetchFifo> fifo;
  unsigned next = 0;
};

TEST_F(FetchFifoTest, FirstStartConfiguresTheDefaultDepthLaterStartsOnlyWhatChanged) {
  // The first start with no configuration set configures the FIFO once with the default depth of
  // 262144 elements.
  fifo->start();
  EXPECT_EQ(262144u, model->depth());
  EXPECT_EQ(262144u, fifo->actualDepth());
  EXPECT_EQ(1u, model->configureCount);
  board->calls.clear();
  // Starting again with nothing changed makes no driver calls at all.
  fifo->start();
  EXPECT_TRUE(board->calls.empty());

  // Only the second field changes, so the FIFO is stopped, that one property is set and the FIFO
  // restarted, with no new configure.
  fifo->setConfiguration({262144, 5});
  fifo->start();
  EXPECT_EQ((std::vector<std::string>{"ZuFpgaDll_StopFifo", "ZuFpgaDll_SetFifoPropertyU64", "ZuFpgaDll_StartFifo"}),
            board->calls);
  EXPECT_EQ(5u, model->properties.at(4));
  EXPECT_EQ(1u, model->configureCount);
}

TEST_F(FetchFifoTest, RunsOfAtMostTheDepthWithThePadTakenWithTheLastData) {
  startWithDepth(4096);
  push(10024);
  CurrentRequest r = request(10000, 24);
  std::vector<std::uint8_t> bytes;
  // Depth 4096, 10000 data bytes, 24 pad: two full runs of 4096, then 1808 data, and that last
  // acquisition holds 1808 + 24 = 1832 elements, within the depth. Runs report data bytes only.
  EXPECT_EQ((std::vector<std::uint64_t>{4096, 4096, 1808}), drain(r, &bytes));
  EXPECT_EQ(3u, model->acquireCount);
  EXPECT_EQ(3u, model->releaseCount);
  EXPECT_EQ(0u, fifo->outstanding());
  // The 24 pad bytes were acquired with the last run, so its release left the model holding
  // nothing.
  EXPECT_EQ(0u, model->hostElements() + model->backlogElements());  // the pad went with the last release
  std::vector<std::uint8_t> expected(10000);
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(expected, bytes);
}

TEST_F(FetchFifoTest, DepthThatDividesTheRecordTakesRecordOverDepthRuns) {
  startWithDepth(1000);
  push(3000);
  CurrentRequest r = request(3000, 0);
  EXPECT_EQ((std::vector<std::uint64_t>{1000, 1000, 1000}), drain(r));
}

TEST_F(FetchFifoTest, LastDataAndPadBeyondTheDepthLeaveThePadForOneMoreRun) {
  startWithDepth(4096);
  push(4096 + 8);
  CurrentRequest r = request(4096, 8);
  // 4096 data plus 8 pad is 4104 elements, more than one run of 4096 allows: the first run takes
  // 4088 data, and the last 8 data go with the 8 pad in a second run.
  EXPECT_EQ((std::vector<std::uint64_t>{4088, 8}), drain(r));
  EXPECT_EQ(0u, fifo->outstanding());
  EXPECT_EQ(0u, model->hostElements() + model->backlogElements());
}

TEST_F(FetchFifoTest, PartOfThePadIsCompletedAtOnce) {
  startWithDepth(4096);
  push(4090 + 8);
  // 4090 bytes drained from a 4096-element ring leave the read position 6 elements short of the
  // ring's end.
  CurrentRequest first = request(4090, 0);
  drain(first);
  // The next request's four data bytes and four pad bytes cross the end of the ring.
  CurrentRequest r = request(4, 4);
  const std::uint8_t* data = nullptr;
  std::uint64_t n = 0;
  FetchChunkInfo chunk;
  std::uint32_t sampleBytes = 0;
  fifo->acquire(r, 0, &data, &n, chunk, &sampleBytes);
  EXPECT_EQ(4u, n);
  // Four data bytes were handed back, but eight elements are outstanding: the pad was acquired
  // together with the data.
  EXPECT_EQ(8u, fifo->outstanding());
  EXPECT_EQ(2u, sampleBytes);
  // Releasing the 4 data bytes also releases the 4 pad bytes, leaving nothing outstanding.
  fifo->release(4, true);
  EXPECT_EQ(0u, fifo->outstanding());
}

TEST_F(FetchFifoTest, ShortRunReportsWhatItGot) {
  startWithDepth(4096);
  push(4090 + 10);
  CurrentRequest first = request(4090, 0);
  drain(first);
  CurrentRequest r = request(10, 0);
  // The run stops at the ring's end: 6 bytes reach it, and the remaining 4 come from the ring's
  // start in a second run.
  EXPECT_EQ((std::vector<std::uint64_t>{6, 4}), drain(r));
}

TEST_F(FetchFifoTest, ReleaseBeyondWhatWasAcquiredIsRefused) {
  startWithDepth(64);
  // With nothing acquired, releasing zero elements is still accepted.
  fifo->release(0, false);
  std::string json;
  EXPECT_EQ(-52003, zutest::codeOf([&] { fifo->release(1, false); }, &json));
  EXPECT_EQ("all elements in this recordRequest have already been released. Calling release on more elements is bad!",
            zutest::member(json.c_str(), "zumrecacq"));
  EXPECT_EQ("nZUAPALS100_tStatus_kSoftwareFault", zutest::member(json.c_str(), "error_constant"));
  // The refused release never reaches the model.
  EXPECT_EQ(0u, model->releaseCount);
}

TEST_F(FetchFifoTest, FlushDrainsWhatTheFifoHolds) {
  startWithDepth(64);
  push(100);
  CurrentRequest r = request(10, 0);
  const std::uint8_t* data = nullptr;
  std::uint64_t n = 0;
  FetchChunkInfo chunk;
  std::uint32_t sampleBytes = 0;
  fifo->acquire(r, 0, &data, &n, chunk, &sampleBytes);
  // The flush gives back the 10 acquired bytes and also empties the 90 pushed bytes no request
  // asked for.
  fifo->flush();
  EXPECT_EQ(0u, fifo->outstanding());
  EXPECT_EQ(0u, model->hostElements() + model->backlogElements());
}

TEST_F(FetchFifoTest, FailedAcquireLeavesNothingOutstanding) {
  startWithDepth(64);
  CurrentRequest r = request(10, 0);
  const std::uint8_t* data = nullptr;
  // n starts at 7 so the test can see that the failing acquire resets it.
  std::uint64_t n = 7;
  FetchChunkInfo chunk;
  std::uint32_t sampleBytes = 0;
  std::string json;
  // Nothing was pushed, so the acquisition times out and the simulator's timeout code comes back
  // as the thrown code.
  EXPECT_EQ(zufpgasim::kErrorTimeout, zutest::codeOf([&] { fifo->acquire(r, 0, &data, &n, chunk, &sampleBytes); },
                                                     &json));
  EXPECT_EQ(0u, n);
  EXPECT_EQ(0u, fifo->outstanding());
  // A failed acquisition leaves the request's remaining data count as it was.
  EXPECT_EQ(10u, r.chunkBytesRemaining);
  EXPECT_EQ("zu4410api", zutest::member(json.c_str(), "component"));
}

TEST_F(FetchFifoTest, TimestampsOfTheRequest) {
  startWithDepth(64);
  push(8);
  CurrentRequest r = request(8, 0);
  r.request.timestamps = {11, 22, 33};
  r.request.firstSample = 100;
  r.samplesDone = 5;
  std::uint64_t buffer[2] = {};
  std::uint64_t count = 0;
  FetchChunkInfo chunk;
  chunk.timestampBuffer = buffer;
  chunk.timestampCapacity = 2;
  chunk.timestampsWanted = 2;
  chunk.timestampCount = &count;
  const std::uint8_t* data = nullptr;
  std::uint64_t n = 0;
  std::uint32_t sampleBytes = 0;
  // Two timestamps are copied, as both capacity and wanted are 2; the chunk's first sample is the
  // request's 100 plus 5 samples done, giving 105.
  fifo->acquire(r, 0, &data, &n, chunk, &sampleBytes);
  EXPECT_EQ(2u, count);
  EXPECT_EQ(11u, buffer[0]);
  EXPECT_EQ(22u, buffer[1]);
  EXPECT_EQ(105u, chunk.firstSample);
  EXPECT_EQ(2u, chunk.channels);
  // With no timestamps wanted, the count reports all three of the request's timestamps even though
  // the buffer holds two.
  chunk.timestampsWanted = 0;
  fifo->acquire(r, 0, &data, &n, chunk, &sampleBytes);
  EXPECT_EQ(3u, count);
}

TEST_F(FetchFifoTest, DirectAcquisitionIsUnsupportedAndTakesNothing) {
  startWithDepth(4096);
  push(100);
  CurrentRequest r = request(100, 0);
  const std::uint8_t* data = nullptr;
  std::uint64_t n = 7;
  FetchChunkInfo chunk;
  std::uint32_t sampleBytes = 0;
  std::string json;
  // Direct acquisition is refused with a feature-unsupported status and code -52002.
  EXPECT_EQ(-52002, zutest::codeOf([&] { fifo->acquireDirect(r, 0, &data, &n, chunk, &sampleBytes); }, &json));
  EXPECT_EQ("nZUAPALS100::tStatus::kFeatureUnsupported", zutest::member(json.c_str(), "error_constant"));
  EXPECT_EQ(0u, n);
  EXPECT_EQ(100u, r.chunkBytesRemaining);
  EXPECT_EQ(0u, fifo->outstanding());
  // The refusal takes nothing from the model, and the request and outstanding count stay as they
  // were.
  EXPECT_EQ(0u, model->acquiredElements());
}

}  // namespace
