/*
 * Drives the two model sessions, Zephral and Brontal, over a recording board and a recording route
 * control, and checks what each operation asks of them. The parameterised fixture opens one
 * session per variant, with 4 or 8 channels. Tests then set attributes through the session's
 * registry and move the session through commit and initiate. They read back the session state, the
 * board's list of calls and the route calls taken. Logged doubles write their own destruction into
 * a shared vector, so the order in which a session lets go of them can be checked. Further tests
 * cover each variant's own behaviour, the HardwareIsDone helper and failures during construction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "atat/AttributeTestSupport.h"
#include "tests/zusdo/AttributeCatalogueRows.h"
#include "tests/zusdo/RecordingHardware.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/fetch/WaveformInfo.h"
#include "zusdo/session/ModelSessions.h"
#include "zusdo/session/SessionErrors.h"

namespace {

using zusdo_test::codeOf;

// The board and the route-control session note their own destruction in a shared log.
struct LoggedHardware : zusdo_test::RecordingHardware {
  // Holds only a pointer to the log, so the log must outlive the board.
  explicit LoggedHardware(std::vector<std::string>* log) : log(log) {}
  ~LoggedHardware() override { log->push_back("hardware"); }
  std::vector<std::string>* log;
};

// Adds a fake terminal listing to the recording route control, so releasing all routes can be
// traced.
struct LoggedRouteControl : zusdo_test::RecordingRouteControl {
  explicit LoggedRouteControl(std::vector<std::string>* log) : log(log) {}
  ~LoggedRouteControl() override { log->push_back("route control"); }
  std::vector<std::string>* log;
  // Terminals of the device for the release of all routes.
  std::vector<std::string> terminals;

  // The container handle is the address of terminals. The iterator overrides ignore it and read
  // terminals directly.
  zurocoapi::TerminalContainerHandle getTerminalNamesAndAttributesForDevice(
      const char* device, const std::vector<std::string>&) override {
    calls.push_back(std::string("terminals of ") + device);
    return reinterpret_cast<zurocoapi::TerminalContainerHandle>(&terminals);
  }
  zurocoapi::TerminalIteratorHandle terminalContainerBegin(
      zurocoapi::TerminalContainerHandle) noexcept override {
    // Iterator handles are 1-based positions into terminals, so the first handle is never null.
    return reinterpret_cast<zurocoapi::TerminalIteratorHandle>(std::uintptr_t{1});
  }
  void terminalIteratorNext(zurocoapi::TerminalIteratorHandle* it) noexcept override {
    *it = reinterpret_cast<zurocoapi::TerminalIteratorHandle>(reinterpret_cast<std::uintptr_t>(*it) + 1);
  }
  bool terminalIteratorIsEnd(zurocoapi::TerminalContainerHandle,
                             zurocoapi::TerminalIteratorHandle it) noexcept override {
    // With three terminals, positions 1, 2 and 3 are read and 4 ends the loop. An empty list ends
    // at once, because position 1 already exceeds size 0.
    return reinterpret_cast<std::uintptr_t>(it) > terminals.size();
  }
  const char* terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle,
                                                 zurocoapi::TerminalIteratorHandle it, const char*) override {
    // Position minus one indexes the vector, matching the 1-based handles.
    return terminals[reinterpret_cast<std::uintptr_t>(it) - 1].c_str();
  }
  void terminalContainerDestroy(zurocoapi::TerminalContainerHandle) noexcept override {
    // Recorded so that the release can be checked to destroy the container after the last terminal
    // reset.
    calls.push_back("container destroyed");
  }
};

// One row per model: second picks the Brontal session and channels is what the board reports. The
// two strings are the vertical range and input impedance texts passed to the expected catalogue.
struct SessionVariant {
  const char* name;
  bool second;
  std::uint32_t channels;
  const char* verticalRange;
  const char* inputImpedance;
};

class ModelSession : public testing::TestWithParam<SessionVariant> {
 protected:
  void SetUp() override {
    // The channel count must be on the board before open(), because the session's constructor asks
    // the board for it.
    hardware->channels = GetParam().channels;
    session = open();
  }

  // Both variants get the same board, route control, names and last argument 7; only the class
  // differs.
  std::unique_ptr<zusdo::ScopeSession> open() {
    if (GetParam().second) {
      return std::make_unique<zu4410API::BrontalSession>(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1",
                                                         7);
    }
    return std::make_unique<zu4410API::ZephralSession>(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1",
                                                       7);
  }

  atat::AttributeRegistry& registry() { return session->registry; }
  template <typename T>
  iattr::PublicAPIAttributeInterface<T>& attribute(std::int32_t id, const char* channel = "") {
    return registry().getPublicAPIAttribute<T>(id, channel);
  }
  std::int32_t state() {
    std::int32_t s = 0;
    // The state comes back through the pointer. s starts at 0, so a call that writes nothing reads
    // 0.
    session->getSessionState(&s);
    return s;
  }
  // The position of the first call of the operation on the board, or -1.
  long firstCall(const std::string& name) {
    const auto it = std::find(hardware->calls.begin(), hardware->calls.end(), name);
    return it == hardware->calls.end() ? -1 : static_cast<long>(it - hardware->calls.begin());
  }

  // Declaration order matters. log is declared first, so it is destroyed last and outlives the
  // doubles' destructors that write into it. session is declared last, so it is destroyed first.
  std::vector<std::string> log;
  std::shared_ptr<LoggedHardware> hardware = std::make_shared<LoggedHardware>(&log);
  std::shared_ptr<LoggedRouteControl> routeControl = std::make_shared<LoggedRouteControl>(&log);
  std::unique_ptr<zusdo::ScopeSession> session;
};

TEST_P(ModelSession, RegistersExactlyTheCatalogue) {
  const SessionVariant& v = GetParam();
  const zusdo_test::Catalogue rows =
      zusdo_test::expectedCatalogue(v.channels, v.verticalRange, v.inputImpedance, true);
  // 198 rows for the session plus 25 per channel: 298 for four channels, 398 for eight.
  ASSERT_EQ(198u + 25u * v.channels, rows.size());
  std::vector<std::pair<std::int32_t, std::string> > expectedKeys;
  for (const auto& row : rows) expectedKeys.push_back(row.first);
  std::vector<std::pair<std::int32_t, std::string> > registered = registry().keys();
  // Only the registered keys are sorted, so the comparison holds only while the catalogue yields
  // its rows in ascending key order.
  std::sort(registered.begin(), registered.end());
  EXPECT_EQ(expectedKeys, registered);

  // The attribute set's kinds are told apart in its own test; here type and default of all.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.first.first) + "@" + row.first.second);
    // Rows absent from the registry are skipped here, because the key comparison above already
    // reports them.
    if (!registry().hasAttribute(row.first.first, row.first.second.c_str())) continue;
    const zusdo_test::Observed seen =
        zusdo_test::describe(registry().getAttribute(row.first.first, row.first.second.c_str()));
    EXPECT_EQ(row.second.type, seen.type);
    // A default of "*" in a row means the default is not compared.
    if (row.second.defaultValue != "*") {
      EXPECT_EQ(row.second.defaultValue, seen.defaultValue);
    }
  }
}

TEST_P(ModelSession, AsksTheChannelCountTwiceFirstAndSharesTheBoardUntilItGoes) {
  ASSERT_GE(hardware->calls.size(), 2u);
  // The first two board calls are both channel-count queries. The count then sizes the per-channel
  // fetch states and the attribute set.
  EXPECT_EQ("getNumberOfChannels", hardware->calls[0]);
  EXPECT_EQ("getNumberOfChannels", hardware->calls[1]);
  EXPECT_EQ(GetParam().channels, session->fetchStates.size());
  EXPECT_EQ(GetParam().channels, session->attributeSet.channelCount);
  EXPECT_STREQ("Dev1", session->getResourceName());
  // close() leaves the state at 1 but keeps the session object and its board reference.
  session->close();
  EXPECT_EQ(1, state());

  std::weak_ptr<LoggedHardware> board = hardware;
  hardware.reset();
  routeControl.reset();
  // The board outlives the test's own pointers, so only the session still holds it. Destroying the
  // session then releases route control before the board.
  EXPECT_FALSE(board.expired());
  session.reset();
  EXPECT_EQ((std::vector<std::string>{"route control", "hardware"}), log);
}

TEST_P(ModelSession, TheGraphDumpIsReadOnlyAndComputedOnce) {
  auto& dump = attribute<std::string>(1150263);
  const std::string text = dump.get();
  // The text starts with the 26-character header and ends with "}\n", hence a minimum of 28. A
  // second read gives the same text, and any set is refused.
  ASSERT_GE(text.size(), 28u);
  EXPECT_EQ("digraph dependency_tree {\n", text.substr(0, 26));
  EXPECT_EQ("}\n", text.substr(text.size() - 2));
  EXPECT_EQ(text, dump.get());
  EXPECT_EQ(zusdo::kErrorAttributeNotSettable, codeOf([&] { dump.set("digraph {}"); }));
}

TEST_P(ModelSession, InitiateWithBadClockingKeepsTheCommittedState) {
  session->commit();
  ASSERT_EQ(4, state());
  // commit has reached state 4. With clocking reported bad, initiate throws the sample-clock error
  // without leaving 4 and never calls startAcquisition.
  hardware->clockingOk = false;
  hardware->calls.clear();
  try {
    session->initiate();
    FAIL() << "initiate went through with bad clocking";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(zusdo::kErrorSampleClockNotLocked, e.status.code);
    EXPECT_EQ(atat_test::expectedElaboration("zumxl::kErrorSampClkDCMLock", ""), atat_test::withoutSite(e));
  }
  EXPECT_EQ(4, state());
  EXPECT_EQ(-1, firstCall("startAcquisition"));
}

TEST_P(ModelSession, ARunningSessionThatIsDoneLetsASetStepItDown) {
  session->initiate();
  ASSERT_EQ(8, state());
  EXPECT_EQ(1, hardware->count("startAcquisition"));

  // While the board is not done, a set in state 8 is refused and the state stays.
  hardware->acquisitionDone = false;
  EXPECT_EQ(zusdo::kErrorDeviceIsRunning, codeOf([&] { attribute<double>(1250007).set(0.002); }));
  EXPECT_EQ(8, state());

  hardware->acquisitionDone = true;
  // Once the board is done, the same set steps the session down to 1 and aborts the acquisition
  // exactly once.
  attribute<double>(1250007).set(0.002);
  EXPECT_EQ(1, state());
  EXPECT_EQ(1, hardware->count("abortAcquisition"));
  // Stepping down past committed clears the initiated acquisition.
  EXPECT_EQ(0, attribute<long>(1150083).get());
}

TEST_P(ModelSession, StepDownAfterAFailureKeepsGoingAndRethrowsTheFirstError) {
  session->initiate();
  // abortAcquisition throws during unverify, yet the step-down still reaches state 1. The first
  // error is what unverify throws.
  hardware->onCall = [](const std::string& name) {
    if (name == "abortAcquisition") atat_test::throwCode(static_cast<std::int32_t>(0xBFFA0106u));
  };
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0106u), codeOf([&] { session->unverify(); }));
  hardware->onCall = nullptr;
  EXPECT_EQ(1, state());
  hardware->calls.clear();
  // Once out of the initiated state, the record count reads 0 without asking the board.
  EXPECT_EQ(0, attribute<long>(1150083).get());
  EXPECT_EQ(-1, firstCall("getAcquiredRecordCount"));
}

TEST_P(ModelSession, CommitWithBadClockingReleasesRoutesAndRecoversBeforeProgramming) {
  // Setting 1150097 to PFI0 makes commit create the route that the second commit must give back.
  attribute<std::string>(1150097).set("PFI0");
  session->commit();
  // take() returns and empties the recorded route calls, so only those of the second commit are
  // read below.
  routeControl->take();
  hardware->calls.clear();

  session->uncommit();
  hardware->clockingOk = false;
  session->commit();
  const std::vector<std::string> routeCalls = routeControl->take();
  // The route of the exported start trigger is given back before it is made anew.
  ASSERT_FALSE(routeCalls.empty());
  EXPECT_EQ("destroy 1", routeCalls.front());
  // recoverHardware must be called, and before configureClocking.
  const long recovered = firstCall("recoverHardware");
  ASSERT_NE(-1, recovered);
  EXPECT_LT(recovered, firstCall("configureClocking"));
}

TEST_P(ModelSession, CommitAfterAHardwareResetCommitsAgainAndReportsTheReset) {
  session->commit();
  // With statusBit14 up, the next commit throws its code, but the commit is still carried out:
  // state 4, and clocking configured again.
  hardware->status.statusBit14 = 1;
  hardware->calls.clear();
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA830Du), codeOf([&] { session->commit(); }));
  EXPECT_EQ(4, state());
  EXPECT_NE(-1, firstCall("configureClocking"));
}

TEST_P(ModelSession, LiveReadingsFollowTheSessionAndTheBoard) {
  hardware->calls.clear();
  // Before initiate the record count is 0 without a board call, and 1150504 reads 1.
  EXPECT_EQ(0, attribute<long>(1150083).get());
  EXPECT_EQ(-1, firstCall("getAcquiredRecordCount"));
  EXPECT_EQ(1, attribute<int>(1150504).get());
  EXPECT_EQ(1, state());

  session->initiate();
  hardware->acquisitionDone = false;
  hardware->acquiredRecords = 3;
  // Once initiated with the board not done, 1150504 reads 0, and the record count is the board's
  // 3.
  EXPECT_EQ(0, attribute<int>(1150504).get());
  EXPECT_EQ(3, attribute<long>(1150083).get());

  hardware->temperature = 41.5;
  EXPECT_EQ(41.5, attribute<double>(1150086).get());
  // The temperature reads live from the board, and a set is refused as not settable.
  EXPECT_EQ(zusdo::kErrorAttributeNotSettable, codeOf([&] { attribute<double>(1150086).set(20.0); }));
  // Resetting the inner temperature attribute changes nothing: the read still gives the board's
  // 41.5.
  session->hardwareAttributes.deviceTemperature.attribute.attribute.reset();
  EXPECT_EQ(41.5, attribute<double>(1150086).get());
  // The device information read gives the recording board's "Not Available".
  EXPECT_EQ("Not Available", attribute<std::string>(1050510).get());

  // 2^63 does not fit in a 64-bit long, so the read throws. 2^63 - 1 is exactly the long maximum
  // and comes through.
  hardware->memorySize = std::uint64_t{1} << 63;
  EXPECT_THROW(attribute<long>(1150069).get(), std::exception);
  hardware->memorySize = (std::uint64_t{1} << 63) - 1;
  EXPECT_EQ(std::numeric_limits<long>::max(), attribute<long>(1150069).get());
}

TEST_P(ModelSession, HardwareConditionsBecomeWarningsOrErrors) {
  // Mask 0x05 marks channels 0 and 2 as overloaded, which the elaboration lists as [0,2].
  hardware->status.overloadedChannels = 0x05;
  hardware->status.statusBit9 = 1;
  zuerr::Status warnings;
  // With the commit flag clear, overload plus statusBit9 yields 0x3FFA9000 and the usage
  // elaboration; with it set, the result is a different code.
  EXPECT_EQ(0x3FFA9000, session->checkHardwareStatus(&warnings, false));
  EXPECT_EQ(atat_test::expectedElaboration("code",
                                           "{\"type\":\"usage\",\"usage\":\"kUsageTypeChannelName\","
                                           "\"value\":[0,2],\"value_type\":\"uint32_t\"}"),
            atat_test::withoutSite(warnings.text));
  zuerr::Status errors;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA90E1u), session->checkHardwareStatus(&errors, true));

  hardware->status = zusdo::HardwareStatus();
  // With statusBit10or11 and statusBit14 both up, the result is the code that statusBit10or11
  // gives alone in the table below.
  hardware->status.statusBit10or11 = 1;
  hardware->status.statusBit14 = 1;
  zuerr::Status first;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA90E7u), session->checkHardwareStatus(&first, true));

  hardware->calls.clear();
  // Checking again into first, which already holds that error, returns it again and makes no call
  // on the board.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA90E7u), session->checkHardwareStatus(&first, false));
  EXPECT_TRUE(hardware->calls.empty());
}

// Each status byte alone, with the commit flag clear and set.
TEST_P(ModelSession, EachStatusByteAloneGivesItsWarningOrError) {
  const struct {
    const char* what;
    std::uint8_t zusdo::HardwareStatus::*field;
    std::int32_t withoutCommit;
    std::int32_t withCommit;
  } rows[] = {
      {"clocking fault", &zusdo::HardwareStatus::clockingFault, 0x3FFA830B, static_cast<std::int32_t>(0xBFFA830Bu)},
      {"PLL unlocked", &zusdo::HardwareStatus::statusBit9, 0x3FFA9002, static_cast<std::int32_t>(0xBFFA90E1u)},
      {"hardware fault", &zusdo::HardwareStatus::statusBit10or11, static_cast<std::int32_t>(0xBFFA90E7u),
       static_cast<std::int32_t>(0xBFFA90E7u)},
      {"initialisation fault", &zusdo::HardwareStatus::statusBit8, 0x3FFA830C,
       static_cast<std::int32_t>(0xBFFA830Cu)},
      {"channel overload", &zusdo::HardwareStatus::overloadedChannels, 0x3FFA9000, 0},
      {"hardware reset", &zusdo::HardwareStatus::statusBit14, static_cast<std::int32_t>(0xBFFA830Du),
       static_cast<std::int32_t>(0xBFFA830Du)},
  };
  // In the overload row the commit column is 0, so an overload alone yields no code when the
  // commit flag is set.
  for (const auto& row : rows) {
    for (const bool commit : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (commit ? ", commit" : ""));
      hardware->status = zusdo::HardwareStatus();
      // The member pointer picks the one byte set to 1 on a cleared status.
      hardware->status.*row.field = 1;
      zuerr::Status status;
      EXPECT_EQ(commit ? row.withCommit : row.withoutCommit, session->checkHardwareStatus(&status, commit));
      // The returned code and the code left in status must agree for every row.
      EXPECT_EQ(commit ? row.withCommit : row.withoutCommit, status.code);
    }
  }
  hardware->status = zusdo::HardwareStatus();
  zuerr::Status clean;
  // A cleared status yields 0 even with the commit flag set.
  EXPECT_EQ(0, session->checkHardwareStatus(&clean, true));
}

// Only a fetch that does not wait (time-out 0) leaves out what is not acquired yet; a waiting
// one hands every record to the board, which waits for them.
TEST_P(ModelSession, AWaitingFetchPassesEveryRecordToTheBoard) {
  attribute<bool>(1250005, "0").set(true);
  attribute<bool>(1150501, "0").set(true);
  attribute<long>(1150001).set(10);
  attribute<long>(1150080).set(10);
  attribute<long>(1150500).set(100);
  session->initiate();
  hardware->acquisitionDone = false;
  hardware->acquiredRecords = 4;
  // Both negative time-outs count as waiting. Each time, all 10 records go to fetchRecords,
  // although the board reports only 4 acquired.
  for (const double timeout : {-1.0, -2.0}) {
    SCOPED_TRACE(timeout);
    // One 100-sample buffer and one info record per record, for 10 records.
    std::vector<std::vector<std::int16_t>> data(10, std::vector<std::int16_t>(100));
    std::vector<::WaveformInfo> info(10);
    std::vector<void*> dataPointers, infoPointers;
    for (std::size_t i = 0; i < 10; ++i) {
      dataPointers.push_back(data[i].data());
      infoPointers.push_back(&info[i]);
    }
    hardware->calls.clear();
    session->fetch(dataPointers.data(), infoPointers.data(), timeout);
    EXPECT_EQ(10, hardware->count("fetchRecords"));
  }
}

TEST_P(ModelSession, AReadMergesHardwareWarningsIntoTheCallersStatus) {
  // A fresh status in the thread slot is where the read merges its warning.
  session->threadStatusSlot().reset(new zuerr::Status());
  hardware->status.overloadedChannels = 0x02;
  // The read still returns 1, while the overload of channel 1 (mask 0x02) arrives as the warning
  // code in the thread's status.
  EXPECT_EQ(1, attribute<int>(1150504).get());
  EXPECT_EQ(0x3FFA9000, session->getThreadStatus()->code);
  session->threadStatusSlot().reset();
}

TEST_P(ModelSession, SoftwareTriggerAndSkeilonSignal) {
  // Edge 3 reaches the board. Edge 4 is refused with kErrorInvalidValue before the board sees it.
  session->sendSoftwareTriggerEdge(3);
  EXPECT_EQ(1, hardware->count("sendSoftwareTrigger 3"));
  EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([&] { session->sendSoftwareTriggerEdge(4); }));
  EXPECT_EQ(0, hardware->count("sendSoftwareTrigger 4"));

  session->commit();
  // After commit but before initiate, the write is refused as not running. Once running, true is
  // refused in this fixture's default modes.
  EXPECT_EQ(zusdo::kErrorNotRunning, codeOf([&] { session->writeSkeilonSignalEnable(false); }));
  session->initiate();
  EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([&] { session->writeSkeilonSignalEnable(true); }));

  hardware->calls.clear();
  session->writeSkeilonSignalEnable(false);
  // Disabling asks the channel count once, then writes 0 to each channel in order.
  std::vector<std::string> expected{"getNumberOfChannels"};
  for (std::uint32_t i = 0; i < GetParam().channels; ++i) {
    expected.push_back("writeSkeilonSignalEnable " + std::to_string(i) + " 0");
  }
  EXPECT_EQ(expected, hardware->calls);
}

// Only the second variant accepts the On Demand mode at verify.
TEST(BrontalSession, SkeilonSignalWritesEachChannelsMode) {
  auto hardware = std::make_shared<zusdo_test::RecordingHardware>();
  hardware->channels = 8;
  auto routeControl = std::make_shared<zusdo_test::RecordingRouteControl>();
  zu4410API::BrontalSession session(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7);
  // Only channel 2 is in On Demand mode, so enabling writes 1 to channel 2 and 0 to the other
  // seven.
  session.registry.getPublicAPIAttribute<int>(1150138, "2").set(zusdo::kSkeilonModeOnDemand);
  session.initiate();
  hardware->calls.clear();
  session.writeSkeilonSignalEnable(true);
  std::vector<std::string> expected{"getNumberOfChannels"};
  for (int i = 0; i < 8; ++i) {
    expected.push_back("writeSkeilonSignalEnable " + std::to_string(i) + (i == 2 ? " 1" : " 0"));
  }
  EXPECT_EQ(expected, hardware->calls);
}

TEST_P(ModelSession, ReleasingAllRoutesResetsEveryTerminalAndUnexportsTheClock) {
  routeControl->terminals = {"PFI0", "PFI1", "PXI_Trig0"};
  // The reset of PFI1 fails, yet the release goes on to PXI_Trig0 and still destroys the
  // container.
  routeControl->failingResets = {"/Dev1/PFI1"};
  routeControl->take();
  hardware->calls.clear();
  session->releaseAllRoutes();
  // Each terminal is reset under its full name, the device prefixed with slashes, back to default.
  EXPECT_EQ(
      (std::vector<std::string>{"terminals of Dev1", "reset /Dev1/PFI0 default", "reset /Dev1/PFI1 default",
                                "reset /Dev1/PXI_Trig0 default", "container destroyed"}),
      routeControl->take());
  // Apart from the routes, the board gets a single configureExportedReferenceClock call.
  EXPECT_EQ(std::vector<std::string>{"configureExportedReferenceClock"}, hardware->calls);
}

INSTANTIATE_TEST_SUITE_P(Variants, ModelSession,
                         testing::Values(SessionVariant{"FirstVariantFourChannels", false, 4, "5", "50"},
                                         SessionVariant{"SecondVariantEightChannels", true, 8, "80", "1000000"}),
                         [](const testing::TestParamInfo<SessionVariant>& info) {
                           // Each variant's name becomes its test-name suffix.
                           return std::string(info.param.name);
                         });

TEST(ZephralSession, RefusesProbeCompensationAndKeepsItOff) {
  auto hardware = std::make_shared<zusdo_test::RecordingHardware>();
  auto routeControl = std::make_shared<zusdo_test::RecordingRouteControl>();
  zu4410API::ZephralSession session(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7);
  auto& probe = session.registry.getPublicAPIAttribute<bool>(1150066, "");
  // Zephral refuses true with kErrorNotSupported and reads false. Setting false is accepted, and
  // the board's probe compensation is never touched.
  EXPECT_EQ(zusdo::kErrorNotSupported, codeOf([&] { probe.set(true); }));
  EXPECT_FALSE(probe.get());
  probe.set(false);
  EXPECT_EQ(0, hardware->count("enableProbeCompensation"));
}

TEST(BrontalSession, ProbeCompensationSwitchesTheBoardAndAResetSwitchesItOff) {
  auto hardware = std::make_shared<zusdo_test::RecordingHardware>();
  hardware->channels = 8;
  auto routeControl = std::make_shared<zusdo_test::RecordingRouteControl>();
  zu4410API::BrontalSession session(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7);
  auto& probe = session.registry.getPublicAPIAttribute<bool>(1150066, "");
  // Setting true reaches the board once.
  probe.set(true);
  EXPECT_EQ(std::vector<bool>{true}, hardware->probeCompensationEnables);
  // Resetting the inner switch attribute reads false and sends false to the board as a second
  // call.
  session.probeCompensationAttribute.switchAttribute.attribute.reset();
  EXPECT_FALSE(probe.get());
  EXPECT_EQ((std::vector<bool>{true, false}), hardware->probeCompensationEnables);
}

}  // namespace

namespace {

TEST(ModelSessionParts, ASessionWithoutBoardOrRouteControlIsRefused) {
  auto hardware = std::make_shared<zusdo_test::RecordingHardware>();
  auto routeControl = std::make_shared<zusdo_test::RecordingRouteControl>();
  // Either null pointer makes construction throw kErrorInternal, and the board gets no call, not
  // even for its channel count.
  EXPECT_EQ(zusdo::kErrorInternal, codeOf([&] {
              zu4410API::ZephralSession session(nullptr, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7);
            }));
  EXPECT_EQ(zusdo::kErrorInternal, codeOf([&] {
              zu4410API::BrontalSession session(hardware, nullptr, "PXI1Slot2", "Dev1", "Dev1", 7);
            }));
  EXPECT_TRUE(hardware->calls.empty());
}

TEST(HardwareIsDone, BrokenClocksOrFailingQueriesCountAsDone) {
  zusdo_test::RecordingHardware hardware;
  zusdo::HardwareIsDone done(&hardware);
  hardware.acquisitionDone = false;
  // With clocking OK and the acquisition not done, the helper answers false.
  EXPECT_FALSE(done.isHardwareDone());
  hardware.clockingOk = false;
  hardware.calls.clear();
  // With clocking not OK it answers done after that single query, without asking
  // isAcquisitionDone.
  EXPECT_TRUE(done.isHardwareDone());
  EXPECT_EQ(std::vector<std::string>{"isClockingStatusOk"}, hardware.calls);
  hardware.clockingOk = true;
  hardware.onCall = [](const std::string& name) {
    if (name == "isAcquisitionDone") atat_test::throwCode(static_cast<std::int32_t>(0xBFFA0001u));
  };
  // A throwing isAcquisitionDone also counts as done; the error does not come out of
  // isHardwareDone.
  EXPECT_TRUE(done.isHardwareDone());
}

class ZephralSessionOps : public testing::Test {
 protected:
  std::shared_ptr<zusdo_test::RecordingHardware> hardware = std::make_shared<zusdo_test::RecordingHardware>();
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl =
      std::make_shared<zusdo_test::RecordingRouteControl>();
  zu4410API::ZephralSession session{hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7};
};

TEST_F(ZephralSessionOps, ResetAttributeFindsTheAttributeByIdAndChannel) {
  // After a set to 2.0, resetting channel 1 of 1250001 brings the desired value back to 5.0.
  auto& range = session.registry.getPublicAPIAttribute<double>(1250001, "1");
  range.set(2.0);
  session.resetAttribute(1250001, "1");
  EXPECT_EQ(5.0, range.getDesired());
  // Channel 4 has no such attribute in this session, so the reset reports kErrorAttributeNotFound.
  EXPECT_EQ(zusdo::kErrorAttributeNotFound, codeOf([&] { session.resetAttribute(1250001, "4"); }));
}

TEST_F(ZephralSessionOps, StartTimestampInformationNeedsAnInitiate) {
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  double deviceTime = -1.0;
  // Before initiate there is no start to report, and the call throws kErrorSoftwareFault.
  EXPECT_EQ(zusdo::kErrorSoftwareFault,
            codeOf([&] { session.getStartTimestampInformation(&a, &b, &c, &d, &deviceTime); }));
  // With a datapath status of 1000, deviceTime is expected as 1000 periods of 1150512.
  hardware->datapathStatus = 1000;
  // The product reads CLOCK_REALTIME; std::time may answer from the coarse clock a tick behind.
  const auto realtimeSeconds = [] {
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
  };
  // Read before initiate, so it is a lower bound for the start time.
  const std::int64_t before = realtimeSeconds() + 2082844800;  // seconds since 1904
  session.initiate();
  session.getStartTimestampInformation(&a, &b, &c, &d, &deviceTime);
  const double period = session.registry.getPublicAPIAttribute<double>(1150512, "").get();
  EXPECT_DOUBLE_EQ(1000 * period, deviceTime);
  // Words of the 128-bit timestamp, least significant first: fraction, then seconds.
  const std::uint64_t high = static_cast<std::uint32_t>(d);
  // c and d are the low and high halves of the seconds word. Both are joined as unsigned, so a set
  // top bit of c cannot sign-extend into the high half.
  const auto seconds = static_cast<std::int64_t>(high << 32 | static_cast<std::uint32_t>(c));
  EXPECT_GE(seconds, before);
  // The seconds must fall between the clock read before initiate and one read after the query.
  EXPECT_LE(seconds, realtimeSeconds() + 2082844800);
}

TEST_F(ZephralSessionOps, PointsDoneAndFetchBacklogAskTheBoardOnlyOnceInitiated) {
  auto& pointsDone = session.registry.getPublicAPIAttribute<double>(1150082, "");
  // Before initiate, the points-done count reads 0 without resolveFetchPosition.
  EXPECT_EQ(0.0, pointsDone.get());
  EXPECT_EQ(0, hardware->count("resolveFetchPosition"));
  session.initiate();
  // Once initiated, 1150082 and 1150084 give the same value, and each read resolves the fetch
  // position once, hence 2.
  EXPECT_EQ(pointsDone.get(), session.registry.getPublicAPIAttribute<double>(1150084, "").get());
  EXPECT_EQ(2, hardware->count("resolveFetchPosition"));
}

}  // namespace

namespace {

// A failure while the members are built unwinds those built before it; the sanitizer's leak
// check and the shared pointers' counts show that nothing stays behind.
TEST(ModelSessionParts, AFailureDuringConstructionUnwindsEverything) {
  // The first or the second channel-count query throws. Either way construction throws that code.
  for (int failingCall : {1, 2}) {
    SCOPED_TRACE(failingCall);
    auto hardware = std::make_shared<zusdo_test::RecordingHardware>();
    auto routeControl = std::make_shared<zusdo_test::RecordingRouteControl>();
    int calls = 0;
    // calls is captured by reference, so the count survives between queries within one
    // construction.
    hardware->onCall = [&calls, failingCall](const std::string& name) {
      if (name == "getNumberOfChannels" && ++calls == failingCall) {
        atat_test::throwCode(static_cast<std::int32_t>(0xBFFA0001u));
      }
    };
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0001u), codeOf([&] {
                zu4410API::BrontalSession session(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7);
              }));
    // Back at a count of 1 means the partly built session kept no reference to board or route
    // control.
    EXPECT_EQ(1, hardware.use_count());
    EXPECT_EQ(1, routeControl.use_count());
  }
}

}  // namespace
