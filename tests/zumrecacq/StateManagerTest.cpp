// The engine's acquisition state and the forwarding of commits and transitions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zumrecacq/EngineErrors.h"
#include "zumrecacq/StateManager.h"

namespace {

using zumrecacq::StateManager;

// A component that records what reached it and can be told to fail.
struct Recorder : zumrecacq::TransitionableInterface,
                  zumrecacq::SettingReceiverInterface,
                  zumrecacq::HWTraitReceiverInterface {
  Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  // Logs "name.operation" into the shared log before it throws, so a call that fails on failOn
  // still appears in the log.
  void note(const std::string& what) {
    log.push_back(name + "." + what);
    if (what == failOn) throw std::runtime_error(what);
  }
  void commitSettings(std::uint8_t) override { note("commitSettings"); }
  void commitRecordLayout(std::uint8_t) override { note("commitRecordLayout"); }
  void commitTriggerWindow(std::uint8_t) override { note("commitTriggerWindow"); }
  void commitImmediateTriggers(std::uint8_t) override { note("commitImmediateTriggers"); }
  void commitEngineOption(std::uint8_t) override { note("commitEngineOption"); }
  void commitMemoryReadGrantTime(std::uint8_t) override { note("commitMemoryReadGrantTime"); }
  void commitMemoryWriteGrantTime(std::uint8_t) override { note("commitMemoryWriteGrantTime"); }
  void fetchResourcesChanged() override { note("fetchResourcesChanged"); }
  void prepareForInitiate() override { note("prepareForInitiate"); }
  void initiate() override { note("initiate"); }
  void unconfigure() override { note("unconfigure"); }
  void abort() override { note("abort"); }
  void receiveSettings(const zumrecacq::AcquisitionSettings&) override { note("receiveSettings"); }
  void receiveAllSettings(const zumrecacq::AcquisitionSettings& s) override {
    note("receiveAllSettings");
    // Recording the pretrigger shows which provider call fed the receiver.
    lastPretrigger = s.pretriggerSamples;
  }
  void receiveHardwareTraits(const zumrecacq::HardwareTraits& t) override {
    note("receiveHardwareTraits");
    lastSamplesPerClock = t.samplesPerClock;
  }
  std::vector<std::string>& log;
  std::string name;
  std::string failOn;
  std::uint64_t lastPretrigger = 0;
  std::uint32_t lastSamplesPerClock = 0;
};

struct Provider : zumrecacq::SettingProviderInterface, zumrecacq::HWTraitProviderInterface {
  // The distinct pretrigger values 7 and 9 tell provideSettings and provideAllSettings apart in
  // the receivers.
  void provideSettings(zumrecacq::AcquisitionSettings& out) override { out.pretriggerSamples = 7; }
  void provideAllSettings(zumrecacq::AcquisitionSettings& out) override { out.pretriggerSamples = 9; }
  void getHardwareTraits(zumrecacq::HardwareTraits& out, bool refresh) override {
    // refreshed latches true once any call asks for a refresh, and stays true afterwards.
    refreshed = refreshed || refresh;
    out.samplesPerClock = 4;
  }
  bool refreshed = false;
};

class States : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Recorder a{log, "a"}, b{log, "b"};
  Provider provider;
  // a and b are both transitionables and setting receivers, and only b receives hardware traits.
  // The one provider supplies both the settings and the traits.
  StateManager manager{{&a, &b}, &provider, {&a, &b}, &provider, {&b}};

  std::int32_t codeOf(std::function<void()> call) { return zutest::codeOf(call); }
};

TEST_F(States, CommitsRefreshEveryReceiverThenReachEveryComponentInOrder) {
  // The commit first pushes the full settings to each setting receiver and the traits, without a
  // refresh, to the trait receiver. Only then does it reach each transitionable in list order.
  // Immediate triggers alone leave the engine unconfigured.
  manager.commitImmediateTriggers(1);
  EXPECT_EQ((std::vector<std::string>{"a.receiveAllSettings", "b.receiveAllSettings", "b.receiveHardwareTraits",
                                      "a.commitImmediateTriggers", "b.commitImmediateTriggers"}),
            log);
  EXPECT_EQ(9u, a.lastPretrigger);
  EXPECT_EQ(4u, b.lastSamplesPerClock);
  EXPECT_FALSE(provider.refreshed);
  EXPECT_EQ(zumrecacq::kUnconfigured, manager.state());
}

TEST_F(States, ConfiguredNeedsBothLayoutAndWindowInEitherOrder) {
  // Configuration needs both the record layout and the trigger window committed; either alone
  // leaves the state unconfigured.
  manager.commitTriggerWindow(1);
  EXPECT_EQ(zumrecacq::kUnconfigured, manager.state());
  manager.commitRecordLayout(1);
  EXPECT_EQ(zumrecacq::kConfigured, manager.state());

  StateManager other{{&a}, &provider, {}, &provider, {}};
  other.commitRecordLayout(1);
  EXPECT_EQ(zumrecacq::kUnconfigured, other.state());
  other.commitTriggerWindow(1);
  EXPECT_EQ(zumrecacq::kConfigured, other.state());
}

TEST_F(States, StateTable) {
  // Before configuration, prepareForInitiate and initiate fail with different codes and leave the
  // state unchanged.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8101u), codeOf([&] { manager.prepareForInitiate(); }));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Bu), codeOf([&] { manager.initiate(); }));
  EXPECT_EQ(zumrecacq::kUnconfigured, manager.state());
  // commitSettings alone is enough to configure.
  manager.commitSettings(1);
  EXPECT_EQ(zumrecacq::kConfigured, manager.state());
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Bu), codeOf([&] { manager.initiate(); }));
  EXPECT_EQ(zumrecacq::kConfigured, manager.state());
  manager.prepareForInitiate();
  EXPECT_EQ(zumrecacq::kPreparedForInitiate, manager.state());
  manager.initiate();
  // A second initiate from the initiated state is accepted.
  manager.initiate();
  EXPECT_EQ(zumrecacq::kInitiated, manager.state());
  manager.prepareForInitiate();  // from initiated, back to prepared
  EXPECT_EQ(zumrecacq::kPreparedForInitiate, manager.state());
  manager.initiate();
  // These commits, the fetch-resource change and abort all leave the state initiated.
  manager.commitEngineOption(1);
  manager.commitImmediateTriggers(1);
  manager.commitMemoryReadGrantTime(1);
  manager.commitMemoryWriteGrantTime(1);
  manager.fetchResourcesChanged();
  manager.abort();
  EXPECT_EQ(zumrecacq::kInitiated, manager.state());
  // Recommitting the record layout or the trigger window drops back to configured, so a new
  // prepare is needed.
  manager.commitRecordLayout(1);
  EXPECT_EQ(zumrecacq::kConfigured, manager.state());
  manager.prepareForInitiate();
  manager.initiate();
  manager.commitTriggerWindow(1);
  EXPECT_EQ(zumrecacq::kConfigured, manager.state());
  // unconfigure clears both committed flags, so prepare fails again.
  manager.unconfigure();
  EXPECT_EQ(zumrecacq::kUnconfigured, manager.state());
  EXPECT_FALSE(manager.recordLayoutCommitted());
  EXPECT_FALSE(manager.triggerWindowCommitted());
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8101u), codeOf([&] { manager.prepareForInitiate(); }));
}

TEST_F(States, RequireState) {
  struct Case {
    std::int32_t state;  // reached before the check
    std::int32_t required;
    std::int32_t code;
    const char* message;
  } cases[] = {
      {0, 0, 0, ""},
      {0, 1, static_cast<std::int32_t>(0xBFFA8101u), "acquisition must be configured"},
      {1, 1, 0, ""},
      {1, 2, static_cast<std::int32_t>(0xBFFA810Bu), "acquisition is not prepared for initiate"},
      {2, 2, 0, ""},
      {3, 2, 0, ""},
      {2, 3, static_cast<std::int32_t>(0xBFFA810Bu), "acquisition is not initiated"},
      {3, 3, 0, ""},
      {3, 4, -52005, "illegal acquisitionState value"},
      {3, -1, -52005, "illegal acquisitionState value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " requires " << c.required);
    // With no components or providers, the transitions used to reach each state touch nothing.
    StateManager m{{}, nullptr, {}, nullptr, {}};
    if (c.state >= 1) m.commitSettings(1);
    if (c.state >= 2) m.prepareForInitiate();
    if (c.state >= 3) m.initiate();
    std::string json;
    EXPECT_EQ(c.code, zutest::codeOf([&] { m.requireState(c.required); }, &json));
    if (c.code != 0) {
      EXPECT_EQ(c.message, zutest::member(json.c_str(), "zumrecacq_debug"));
    }
  }
}

TEST_F(States, FailingComponentStopsTheOperationAndLeavesTheState) {
  manager.commitSettings(1);
  manager.prepareForInitiate();
  // A failing initiate stops at a, so b never sees it, and the state stays prepared.
  a.failOn = "initiate";
  log.clear();
  EXPECT_THROW(manager.initiate(), std::runtime_error);
  EXPECT_EQ(std::vector<std::string>{"a.initiate"}, log);
  EXPECT_EQ(zumrecacq::kPreparedForInitiate, manager.state());
  // A failing unconfigure keeps both the state and the committed layout flag.
  a.failOn = "unconfigure";
  EXPECT_THROW(manager.unconfigure(), std::runtime_error);
  EXPECT_EQ(zumrecacq::kPreparedForInitiate, manager.state());
  EXPECT_TRUE(manager.recordLayoutCommitted());
}

// The command control as a component over the simulated engine.
class CommandTransitions : public ::testing::Test {
 protected:
  // Walks the simulated FPGA's subsystem map to the command control's context. It wraps the
  // control as the manager's only transitionable, with no settings or traits. Commands logged
  // during setup are cleared, so each test sees only its own.
  CommandTransitions() : map(fpga.sim.bus.get(), mapStatus) {
    nZUAPALS100::tStatus status;
    context = map.getContext(0, status)->findSubsystem(2000, 0, status)->findSubsystem(100, 0, status);
    control = std::make_unique<zumrecacq::CommandControl>(context, fpga.sim.bus.get(), status);
    transitionable = std::make_unique<zumrecacq::TransitionableCommandControl>(control.get());
    manager = std::make_unique<StateManager>(std::vector<zumrecacq::TransitionableInterface*>{transitionable.get()},
                                             nullptr, std::vector<zumrecacq::SettingReceiverInterface*>{}, nullptr,
                                             std::vector<zumrecacq::HWTraitReceiverInterface*>{});
    engine().commands.clear();
  }
  zufpgasim::AcquisitionEngine& engine() { return *fpga.sim.board->engine; }

  // Declaration order matters: fpga and mapStatus must be declared before map, which the
  // constructor initializes from them.
  zutest::ScopeFpga fpga;
  nZUAPALS100::tStatus mapStatus;
  zuifw::SubsystemMap map;
  zuifw::ContextInterface* context = nullptr;
  std::unique_ptr<zumrecacq::CommandControl> control;
  std::unique_ptr<zumrecacq::TransitionableCommandControl> transitionable;
  std::unique_ptr<StateManager> manager;
};

TEST_F(CommandTransitions, InitiateTwiceStartsTwice) {
  manager->commitSettings(1);
  manager->prepareForInitiate();
  manager->initiate();
  manager->initiate();
  // 0x20 closes the trigger window of the commit; each start is 0x10 then 0x02.
  EXPECT_EQ((std::vector<std::uint64_t>{0x20, 0x10, 0x02, 0x10, 0x02}), engine().commands);
  manager->abort();
  // Abort sends one more command but leaves the state initiated.
  EXPECT_EQ(0x04u, engine().commands.back());
  EXPECT_EQ(zumrecacq::kInitiated, manager->state());
}

TEST_F(CommandTransitions, FailedStartLeavesThePreparedState) {
  manager->commitSettings(1);
  manager->prepareForInitiate();
  const zufpgasim::RegisterFile& file = engine().registers();
  // Making the command register report an error makes initiate fail with its own code, and the
  // state stays prepared.
  fpga.sim.fpga().errorAt[{file.target, file.base + zumrecacq::kRegisterCommand}] = 1;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8189u), zutest::codeOf([&] { manager->initiate(); }));
  EXPECT_EQ(zumrecacq::kPreparedForInitiate, manager->state());
}

TEST_F(CommandTransitions, UnconfigureResetsTheEngine) {
  manager->commitSettings(1);
  // Commands from the commit are cleared, so only unconfigure's single reset command is left to
  // check.
  engine().commands.clear();
  manager->unconfigure();
  EXPECT_EQ(std::vector<std::uint64_t>{0x01}, engine().commands);
  EXPECT_EQ(zumrecacq::kUnconfigured, manager->state());
}

}  // namespace
