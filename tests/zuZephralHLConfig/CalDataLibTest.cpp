// The calibration-data client over the stand-in library.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/zuapal/ByteBuffer.h"
#include "tests/zuGroupAUtilities/RaisedError.h"
#include "tests/zuZephralHLConfig/CalDataFixture.h"

namespace {

using zutest::raisedBy;

// Adds nothing to the fixture; it only gives these tests their own suite name.
class CalDataLib : public zutest::CalDataSessionTest {};

// Channel and coupling stay fixed at 1 and 2; the four arguments are the fields that the
// calibration keys and checks vary, and range defaults to 7.
hsaiGroupA::ChannelConfiguration configuration(std::uint32_t impedance, std::uint32_t bandwidth,
                                               std::uint32_t select, std::uint32_t range = 7) {
  hsaiGroupA::ChannelConfiguration c;
  c.channel = 1;
  c.coupling = 2;
  c.impedance = impedance;
  c.bandwidth = bandwidth;
  c.verticalRange = range;
  c.adcSampleRateSelect = select;
  return c;
}


// Model 3 gives a Zephral client that is not a Brontal one, and model 4 gives a Brontal client;
// models 0 and 7 are refused with a software fault that carries no items.
TEST_F(CalDataLib, FactoryPicksTheClientByModel) {
  EXPECT_NE(nullptr, dynamic_cast<zu4410CalData::ZephralCalDataInterface*>(open(3).get()));
  EXPECT_EQ(nullptr, dynamic_cast<zu4410CalData::BrontalCalDataInterface*>(open(3).get()));
  EXPECT_NE(nullptr, dynamic_cast<zu4410CalData::BrontalCalDataInterface*>(open(4).get()));
  for (std::uint32_t model : {0u, 7u}) {
    const auto e = raisedBy([model] { zu4410caldatalibclient::createCalDataLib(1, model); });
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9178u), e.code);
    EXPECT_EQ("zumxl::kErrorSoftwareFault", e.constant);
    EXPECT_EQ("<none>", e.items);
  }
}

TEST_F(CalDataLib, KeysAreTheLibrarysEnumerations) {
  auto client = open(4);
  // The size is read after open, so opening the session is left out of the compared calls.
  const std::size_t first = zu4410caldatastandin_logSize();
  // A key that was never written returns gain 1.0 and offset 0.0.
  const hsaiCommon::GainOffset defaults = client->getDcCalData(configuration(1, 0, 0));
  EXPECT_EQ(1.0, defaults.gain);
  EXPECT_EQ(0.0, defaults.offset);
  client->getDcCalData(configuration(2, 1, 1));
  client->getDcCalData(configuration(1, 0, 3, 10));
  const std::string h = std::to_string(handle);
  // Traced from the three configurations: range 7 logs 5 and range 10 logs 80; selects 0 and 1
  // both log 250000000 while select 3 logs 150000000; moving impedance and bandwidth from 1, 0 to
  // 2, 1 changes the second and fourth numbers from 2 to 1.
  EXPECT_EQ((std::vector<std::string>{"GetDcCalData2 " + h + " 1 2 2 2 5 0 250000000",
                                      "GetDcCalData2 " + h + " 1 1 2 1 5 0 250000000",
                                      "GetDcCalData2 " + h + " 1 2 2 2 80 0 150000000"}),
            calls(first));
}

// A stored gain and offset belong to one key: the same fields read them back, while changing only
// the impedance from 1 to 2 reads the default gain 1.0.
TEST_F(CalDataLib, DcCalibrationIsStoredPerKey) {
  auto client = open(4);
  client->setDcCalData(configuration(1, 0, 1), hsaiCommon::GainOffset(1.02, -0.001));
  EXPECT_EQ(1.02, client->getDcCalData(configuration(1, 0, 1)).gain);
  EXPECT_EQ(-0.001, client->getDcCalData(configuration(1, 0, 1)).offset);
  EXPECT_EQ(1.0, client->getDcCalData(configuration(2, 0, 1)).gain);
}

// The client refuses every invalid field with one code and an item naming the field, before the
// library sees any call.
TEST_F(CalDataLib, InvalidFieldsStopBeforeTheLibrary) {
  auto client = open(4);
  auto* brontal = dynamic_cast<zu4410CalData::BrontalCalDataInterface*>(client.get());
  const std::size_t first = zu4410caldatastandin_logSize();
  struct Case {
    const char* what;
    hsaiGroupA::ChannelConfiguration c;
    const char* items;
  } cases[] = {
      {"range 0", configuration(1, 0, 1, 0), R"(["Invalid Vertical Range Setting"])"},
      {"range 0 before the bandwidth", configuration(1, 5, 1, 0), R"(["Invalid Vertical Range Setting"])"},
      {"bandwidth 2", configuration(1, 2, 1), R"(["Non-supported bandwidth"])"},
      {"impedance 3", configuration(3, 0, 1), R"(["Invalid Impedance"])"},
      {"rate select 4", configuration(1, 0, 4), R"(["Invalid ADC Sample Rate Cal Select"])"},
  };
  // The second case shows that the range is checked before the bandwidth: both are invalid, but
  // only the range is named.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto e = raisedBy([&] { client->getDcCalData(c.c); });
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8306u), e.code);
    EXPECT_EQ(c.items, e.items);
  }
  // The Brontal offset DAC getter applies the same range check and refuses range 11.
  const auto e = raisedBy([&] { brontal->getOffsetDacCalData(configuration(1, 0, 1, 11)); });
  EXPECT_EQ(R"(["Invalid Vertical Range Setting"])", e.items);
  // Nothing reached the library log, so every refusal above happened in the client.
  EXPECT_TRUE(calls(first).empty());
}

TEST_F(CalDataLib, TdcDataInTwoCalls) {
  auto client = open(1);
  std::size_t first = zu4410caldatastandin_logSize();
  // Even an empty result takes two library calls.
  EXPECT_TRUE(client->getTdcCalData().empty());
  EXPECT_EQ(2u, calls(first).size());
  client->setTdcCalData({7, 8, 9});
  EXPECT_EQ((std::vector<std::uint64_t>{7, 8, 9}), client->getTdcCalData());
  zu4410caldatastandin_setTdcCountSkew(1);
  const auto e = raisedBy([&] { client->getTdcCalData(); });
  EXPECT_EQ(-52003, e.code);
  EXPECT_EQ("nZUAPALS100_tStatus_kSoftwareFault", e.constant);
  zu4410caldatastandin_setTdcCountSkew(0);
  EXPECT_EQ(3u, client->getTdcCalData().size());
}

TEST_F(CalDataLib, WordOrdersOfPhaseAndAdjustments) {
  auto client = open(4);
  auto* brontal = dynamic_cast<zu4410CalData::BrontalCalDataInterface*>(client.get());
  const std::string h = std::to_string(handle);
  std::size_t first = zu4410caldatastandin_logSize();
  // The two phase values are logged in reverse order, so 0.25, 0.75 is logged as "0.75 0.25", yet
  // they read back in the order given; a single value is refused.
  client->setPhaseCalData({0.25, 0.75});
  EXPECT_EQ((std::vector<std::string>{"SetPhaseCalData " + h + " 0.75 0.25"}), calls(first));
  EXPECT_EQ((std::vector<double>{0.25, 0.75}), client->getPhaseCalData());
  EXPECT_EQ(-52005, raisedBy([&] { client->setPhaseCalData({1.0}); }).code);

  zu4410CalData::AdjustmentTime time;
  time.word0 = 11;
  time.word1 = 22;
  first = zu4410caldatastandin_logSize();
  // Both adjustment setters log word1 before word0, as 22 then 11, followed by the value.
  client->setDcAdjustmentInfo(time, 1.5f);
  brontal->setTdcCalAdjustmentInfo(time, 2.5f);
  EXPECT_EQ((std::vector<std::string>{"SetDcAdjustmentInfo " + h + " 22 11 1.5",
                                      "SetTdcCalAdjustmentInfo " + h + " 22 11 2.5"}),
            calls(first));
  zu4410CalData::AdjustmentTime read;
  float value = 0.0f;
  // The getter puts the words back in place, so read.word0 is 11 again and the value 1.5 returns
  // unchanged.
  client->getDcAdjustmentInfo(read, value);
  EXPECT_EQ(11u, read.word0);
  EXPECT_EQ(22u, read.word1);
  EXPECT_EQ(1.5f, value);
  // An adjustment that was never set reads back as zero words and value 0.
  brontal->getOffsetDac50OhmAdjustmentInfo(read, value);
  EXPECT_EQ(0u, read.word1);
  EXPECT_EQ(0.0f, value);
}

TEST_F(CalDataLib, ValuesAndConversions) {
  auto client = open(4);
  auto* brontal = dynamic_cast<zu4410CalData::BrontalCalDataInterface*>(client.get());
  EXPECT_EQ(2048u, client->getTimebaseCalData());
  client->setTimebaseCalData(2100);
  // The timebase is 2048 before any set, and the value set through setTimebaseCalData is what
  // getSyncTimebaseCalData returns.
  EXPECT_EQ(2100u, client->getSyncTimebaseCalData());
  zu4410caldatastandin_setRevisions(7, 9);
  EXPECT_EQ(7u, client->getExternalCalMapRevision());
  EXPECT_EQ(9u, client->getSelfCalMapRevision());
  // Code 512 with a 4 ns period converts to 2 ns.
  EXPECT_EQ(2e-9, client->convertTdcCodeToTime(512, 4e-9));
  double applied = 0.0;
  // A request of 100.2 ps yields code 100, and applied receives the 100 ps the code stands for
  // rather than the value requested.
  EXPECT_EQ(100u, client->convertTimeToPhaseDacCode(applied, 0.0, 100.2e-12, 4e-9));
  EXPECT_DOUBLE_EQ(100e-12, applied);
  // The attenuator value for a key starts at 1024 and keeps what is set; the offset DAC pair for
  // the same key has gain 6553.6 and offset 32768.
  EXPECT_EQ(1024, brontal->getCompensatedAttenuatorCalData(configuration(1, 0, 1)));
  brontal->setCompensatedAttenuatorCalData(configuration(1, 0, 1), 1500);
  EXPECT_EQ(1500, brontal->getCompensatedAttenuatorCalData(configuration(1, 0, 1)));
  const hsaiCommon::GainOffset dac = brontal->getOffsetDacCalData(configuration(1, 0, 1));
  EXPECT_EQ(6553.6, dac.gain);
  EXPECT_EQ(32768.0, dac.offset);
  EXPECT_EQ((std::vector<std::uint8_t>{0xCA, 0x1F, 0x01}), client->serializeFactoryCalData());
  EXPECT_EQ((std::vector<std::uint8_t>{0xCA, 0x15, 0x03}), client->serializeSelfCalData());
}

TEST_F(CalDataLib, WarningsAreDroppedErrorsKeepTheLibrarysCodeAndText) {
  auto client = open(1);
  // Status 17 counts as a warning: the call still returns 2048 and nothing is thrown.
  zu4410caldatastandin_injectStatus("GetTimebaseCalData", 1, 17, R"({"warning":1})");
  EXPECT_EQ(2048u, client->getTimebaseCalData());
  // With 2 as the second argument the status waits one call: the next read returns 2048 and the
  // read after it throws.
  zu4410caldatastandin_injectStatus("GetTimebaseCalData", 2, -70123, R"({"where":"timebase"})");
  EXPECT_EQ(2048u, client->getTimebaseCalData());
  try {
    client->getTimebaseCalData();
    FAIL() << "no error";
  } catch (const zuerr::Exception& error) {
    // The exception carries the library's own code and JSON text unchanged.
    EXPECT_EQ(-70123, error.status.code);
    EXPECT_STREQ(R"({"where":"timebase"})", error.status.jsonText());
  }
  // The next call is served again.
  EXPECT_EQ(2048u, client->getTimebaseCalData());
  // After the session is closed directly through the library, the client's next call fails with an
  // error code.
  zu4410CalData_CloseSession(handle, nullptr);
  EXPECT_EQ(-63502, raisedBy([&] { client->getSelfCalMapRevision(); }).code);
}

// Fails every allocation after the first.
int allocations = 0;
// Installed as the ByteBuffer allocator, it lets the first call get real memory from malloc and
// gives every later call nullptr, so a buffer can get its first block but never grow; allocations
// must be reset to 0 before each use.
void* firstAllocationOnly(std::size_t size) noexcept { return ++allocations == 1 ? std::malloc(size) : nullptr; }

TEST_F(CalDataLib, ImageIntoAByteBuffer) {
  auto client = open(1);
  nZUAPALS100::ByteBuffer buffer;
  // insertRoom makes space without changing size, so the test fills the two bytes and sets size
  // itself.
  buffer.insertRoom(0, 2);
  buffer.data[0] = 0xAA;
  buffer.data[1] = 0xBB;
  buffer.size = 2;
  // The image is appended after the bytes already present: the two prefilled bytes stay and three
  // more follow, giving 5.
  client->serializeExternalCalDataToBuffer(buffer);
  ASSERT_EQ(5u, buffer.size);
  EXPECT_EQ((std::vector<std::uint8_t>{0xAA, 0xBB, 0xCA, 0x1E, 0x02}),
            std::vector<std::uint8_t>(buffer.data, buffer.data + buffer.size));

  // With an empty image nothing is appended and the buffer is not marked as failed.
  zu4410caldatastandin_setImage(1, nullptr, 0);
  client->serializeExternalCalDataToBuffer(buffer);
  EXPECT_EQ(5u, buffer.size);
  EXPECT_FALSE(buffer.allocationFailed);
}

TEST_F(CalDataLib, AByteBufferThatCannotGrowKeepsTheBytesBefore) {
  auto client = open(1);
  nZUAPALS100::ByteBuffer buffer;
  allocations = 0;
  nZUAPALS100::ByteBuffer::setAllocateForTesting(&firstAllocationOnly);
  // Only the first byte fits in the one allocation allowed; growing for the rest fails, so the
  // call throws, allocationFailed is set and the byte already written stays.
  const auto e = raisedBy([&] { client->serializeFactoryCalDataToBuffer(buffer); });
  // The hook is cleared right after the call so that later ByteBuffer allocations, in this test
  // and in others, are not refused.
  nZUAPALS100::ByteBuffer::setAllocateForTesting(nullptr);
  EXPECT_EQ(-52000, e.code);
  EXPECT_EQ("zu4410api", e.component);
  EXPECT_TRUE(buffer.allocationFailed);
  ASSERT_EQ(1u, buffer.size);
  EXPECT_EQ(0xCA, buffer.data[0]);
}

// The gap opened by insertRoom is zero-filled: inserting 2 at index 0 into {1, 0, 0, 2, 3, 4}
// leaves 0, 0 in front, not the old 1, 0.
TEST(ByteBuffer, InsertMovesTheTailUp) {
  nZUAPALS100::ByteBuffer buffer;
  buffer.insertRoom(0, 4);
  for (std::uint8_t i = 0; i < 4; ++i) buffer.data[i] = static_cast<std::uint8_t>(i + 1);
  buffer.size = 4;
  buffer.insertRoom(1, 2);  // grows: capacity 4 -> 8
  EXPECT_EQ(8u, buffer.capacity);
  buffer.size += 2;
  EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 0, 2, 3, 4}), std::vector<std::uint8_t>(buffer.data, buffer.data + 6));
  buffer.insertRoom(0, 2);  // fits
  buffer.size += 2;
  EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 1, 0, 0, 2, 3, 4}),
            std::vector<std::uint8_t>(buffer.data, buffer.data + 8));
  // A request that no allocation can meet sets allocationFailed and leaves size at 8.
  buffer.insertRoom(8, UINT64_MAX);
  EXPECT_TRUE(buffer.allocationFailed);
  EXPECT_EQ(8u, buffer.size);
}

}  // namespace
