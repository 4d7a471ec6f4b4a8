// The synchronisation resources over the simulated digitizer's subsystem 700, whole or with
// blocks left out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ZuFpgaSyncModel.h"
#include "tests/zuGroupAUtilities/RaisedError.h"
#include "tests/zusyncidl/FakeSyncCalData.h"
#include "tests/zusyncidl/SyncSubsystem.h"
#include "zuHsaiGroupASync/SyncResources.h"
#include "zuZephralHLConfig/GroupAHLCommitSimulated.h"

namespace {

using zutest::raisedBy;

struct Resources {
  // The device capabilities are those of model code 1 in every test here; only the design varies.
  explicit Resources(const zufpgasim::Design& design = zufpgasim::digitizerDesign())
      : fpga(design), caps(hsaiGroupA::createDevCaps(1)) {}
  // Returns a new SyncResources on each call and hands it raw pointers to this struct's members
  // and to the simulated bus, so this Resources must stay alive while the result is in use.
  std::unique_ptr<zuHsaiGroupASync::SyncResources> make() {
    return std::make_unique<zuHsaiGroupASync::SyncResources>(&commit, &calData, caps.get(), fpga.sim.bus.get(),
                                                             fpga.scope);
  }
  // Supplies the bus and scope passed to SyncResources, plus the per-subsystem register files that
  // the tests inspect for writes.
  zutest::SyncFpga fpga;
  zuZephralHLConfig::GroupAHLCommitSimulated commit;
  zutest::FakeSyncCalData calData;
  std::unique_ptr<hsaiGroupA::GroupADevCaps> caps;
};

// Which checked getters answer, in the order measurement, sync pulse, Tando, trigger sync 1 and 2.
std::vector<std::int32_t> getterCodes(zuHsaiGroupASync::SyncResources& r) {
  // The order of this array fixes which index of the returned vector belongs to which getter, so
  // every expected vector must list its codes in the same order.
  const std::function<void()> getters[] = {
      [&r] { r.getMeasurementPrimitive(); }, [&r] { r.getSyncPulseGenerator(); }, [&r] { r.getTandoGenerator(); },
      [&r] { r.getTriggerSync1(); },         [&r] { r.getTriggerSync2(); }};
  std::vector<std::int32_t> codes;
  // raisedBy runs each getter on its own, so a getter that throws does not stop the later ones; a
  // getter that returns normally yields 0.
  for (const auto& getter : getters) codes.push_back(raisedBy(getter).code);
  return codes;
}

// Fetching every primitive must not touch the hardware: the FPGA transaction log stays empty until
// a primitive is actually used.
TEST(SyncResources, EveryBlockOfTheImageGetsItsPrimitiveWithoutRegisterTraffic) {
  Resources r;
  auto resources = r.make();
  EXPECT_EQ((std::vector<std::int32_t>{0, 0, 0, 0, 0}), getterCodes(*resources));
  EXPECT_NE(nullptr, resources->getAdjustmentPrimitive());
  // Comparing addresses shows that the two getters return different objects, not one shared
  // synchroniser.
  EXPECT_NE(&resources->getTriggerSync1(), &resources->getTriggerSync2());
  EXPECT_TRUE(r.fpga.sim.fpga().transactions.empty());

  // The trigger synchronisers drive their own instances.
  resources->getTriggerSync2().setEnabled(true);
  // file(704, n) is the register file of instance n of subsystem 704; one write to instance 1 and
  // none to instance 0 shows that trigger sync 2 is bound to instance 1.
  EXPECT_EQ(1u, r.fpga.file(704, 1).writes.size());
  EXPECT_TRUE(r.fpga.file(704, 0).writes.empty());
}

// Removing subsystem 700 fails all five getters and drops the adjustment primitive; removing one
// block under it fails only the getter that needs that block, e.g. instance 1 of 704 fails only
// getTriggerSync2 and 703 fails only getMeasurementPrimitive.
TEST(SyncResources, MissingBlocksLeaveOnlyTheirMembersEmpty) {
  struct Case {
    const char* name;
    std::uint16_t uid;
    std::uint8_t instance;
    std::vector<std::int32_t> codes;
    bool adjustment;
  } cases[] = {
      {"no subsystem 700", 700, 0, {-52006, -52006, -52006, -52006, -52006}, false},
      {"no trigger sync 1", 704, 1, {0, 0, 0, 0, -52006}, true},
      {"no trigger sync 0", 704, 0, {0, 0, 0, -52006, 0}, true},
      {"no converter", 703, 0, {-52006, 0, 0, 0, 0}, true},
      {"no Tando generator", 701, 0, {0, 0, -52006, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh design is built for each case, so each case removes exactly one block.
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    zufpgasim::removeSubsystem(design, c.uid, c.instance);
    Resources r(design);
    // make succeeds even with blocks missing; only the getters report the absence.
    auto resources = r.make();
    EXPECT_EQ(c.codes, getterCodes(*resources));
    EXPECT_EQ(c.adjustment, resources->getAdjustmentPrimitive() != nullptr);
  }

  zufpgasim::Design design = zufpgasim::digitizerDesign();
  // This is the same removal as the first case, now checking the constant name and component of
  // the error rather than only its code.
  zufpgasim::removeSubsystem(design, 700);
  Resources r(design);
  const auto e = raisedBy([&] { r.make()->getTandoGenerator(); });
  EXPECT_EQ("nZUAPALS100_tStatus_kResourceNotFound", e.constant);
  EXPECT_EQ("zu4410api", e.component);
}

// A block the primitive cannot work with fails the whole construction; the sanitizer run shows
// that the blocks built before it are gone.
TEST(SyncResources, ABlockOfAnIncompatibleVersionFailsTheConstruction) {
  for (std::uint16_t uid : {703, 704}) {
    SCOPED_TRACE(uid);
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    // The version of instance 1 of block 704, or of instance 0 of block 703, is changed to the
    // values 2 and 1.
    zufpgasim::setSubsystemVersion(design, uid, uid == 704 ? 1 : 0, 2, 1);
    Resources r(design);
    // Unlike a missing block, this makes the constructor itself throw, with the same code for
    // either block.
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8187u), raisedBy([&] { r.make(); }).code);
  }
}

}  // namespace
