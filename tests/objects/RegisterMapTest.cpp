// The behaviour shared by the generated register maps, on the digitizer's maps over the
// simulated board.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "wavexFPGA_cpp_regmap/FIRFilterSubsystem_regmap.h"
#include "wavexFPGA_cpp_regmap/FiltersSubsystem_regmap.h"
#include "wavexFPGA_cpp_regmap/TriggerSubsystem_regmap.h"
#include "zuifw/SimulatedBus.h"

namespace {

using nZUAPALS100::tStatus;
using Writes = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

// Connects a map to one subsystem's register file on the simulated board. `access` talks to the
// simulated bus with `context`, which the body fills with the file's target and base after
// `access` has taken its address. Members initialise in declaration order, so `sim` exists before
// `file` binds to its board.
template <typename Map>
class MapOverSimulatedBus {
 public:
  // uid picks the subsystem; these tests use 2002, 2005 and 2007.
  explicit MapOverSimulatedBus(std::uint16_t uid)
      : file(*sim.board->subsystem(uid)), access(sim.bus.get(), &context, true), map(&access) {
    context.target = file.target;
    context.base = file.base;
  }
  zutest::SimulatedBus sim;
  zufpgasim::RegisterFile& file;
  zuifw::Context context;
  zuifw::RegisterAccess access;
  Map map;
};

using Trigger = TriggerSubsystem_regmap::tTriggerSubsystem;
using Fir = FIRFilterSubsystem_regmap::tFIRFilterSubsystem;
using Filters = FiltersSubsystem_regmap::tFiltersSubsystem;

// The first write goes out because every register starts dirty. Value 2 lands as 0x200, because
// the field starts at bit 8. Writing the same value again to the now clean register is skipped,
// and force=true sends it anyway.
TEST(RegisterMap, FieldAtItsValueOnACleanRegisterWritesNothingUnlessForced) {
  MapOverSimulatedBus<Trigger> m(2002);
  tStatus status;
  m.map.writeField(Trigger::kTriggerTypeCode, 2, false, status);
  EXPECT_EQ((Writes{{5, 0x200}}), m.file.writes);
  m.map.writeField(Trigger::kTriggerTypeCode, 2, false, status);
  EXPECT_EQ(1u, m.file.writes.size());
  m.map.writeField(Trigger::kTriggerTypeCode, 2, true, status);
  EXPECT_EQ((Writes{{5, 0x200}, {5, 0x200}}), m.file.writes);
  EXPECT_EQ(0, status.code);
}

// setCachedField changes only the cache. Each field is cut to its width and placed without
// touching its neighbours: the low threshold takes bits 0-17, the high threshold bits 18-35 (so
// 0xFFFFFFFFFF becomes 0x3FFFF), and falling takes bit 36.
TEST(RegisterMap, SettingACachedFieldCutsToItsWidthAndKeepsItsNeighbours) {
  MapOverSimulatedBus<Trigger> m(2002);
  tStatus status;
  m.map.setCachedField(Trigger::kComparator0LowThreshold, 0x3FFFF, status);
  m.map.setCachedField(Trigger::kComparator0Falling, 1, status);
  m.map.setCachedField(Trigger::kComparator0HighThreshold, 0xFFFFFFFFFFu, status);
  std::uint64_t value = 0;
  m.map.getCachedField(Trigger::kComparator0Register, &value, status);
  EXPECT_EQ(0x3FFFFu | (0x3FFFFull << 18) | (1ull << 36), value);
  m.map.getCachedField(Trigger::kComparator0HighThreshold, &value, status);
  EXPECT_EQ(0x3FFFFu, value);
  EXPECT_TRUE(m.file.writes.empty());
  EXPECT_EQ(0, status.code);
}

// Register 4 only accepts writes. After the strobe goes out, its cache reads 0 and it is clean, so
// no later flush repeats the strobe. Reading the field back is refused.
TEST(RegisterMap, WriteOnlyRegisterClearsItsStrobesAfterTheWrite) {
  MapOverSimulatedBus<Filters> m(2005);
  tStatus status;
  m.map.writeField(Filters::kFilterUpdateStrobe, 1, false, status);
  EXPECT_EQ((Writes{{4, 1}}), m.file.writes);
  std::uint64_t value = 9;
  m.map.getCachedField(Filters::kFilterUpdateRegister, &value, status);
  EXPECT_EQ(0u, value);
  EXPECT_FALSE(m.map.entry(4).dirty);
  tStatus readBack;
  m.map.readField(Filters::kFilterUpdateStrobe, &value, readBack);
  EXPECT_EQ(-52005, readBack.code);
  EXPECT_EQ(0u, value);
}

// A successful readField stores the bus value in the cache and clears the dirty mark.
TEST(RegisterMap, ReadFieldTakesTheBusValueIntoTheCache) {
  MapOverSimulatedBus<Trigger> m(2002);
  m.file.setValue(10, 1);
  tStatus status;
  std::uint64_t value = 0;
  m.map.readField(Trigger::kTriggerState, &value, status);
  EXPECT_EQ(1u, value);
  EXPECT_FALSE(m.map.entry(10).dirty);
  // A failing read leaves the cached value.
  m.file.setValue(10, 0);
  // errorAt is keyed by target and absolute address, which is base plus the register offset.
  m.sim.fpga().errorAt[{m.file.target, m.file.base + 10}] = 1;
  tStatus failed;
  m.map.readField(Trigger::kTriggerState, &value, failed);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8189u), failed.code);
  // The failed read left the earlier 1 in place, although the register now holds 0.
  EXPECT_EQ(1u, value);
}

// With window {7, 2, 1}, only entry 2 is accessible. Entry 2 gets address 7 and entry 3 address 8,
// so addresses count up from the first value, starting at the entry named by the second.
// initialize marks every entry dirty again.
TEST(RegisterMap, WindowDecidesAddressesAndAccess) {
  MapOverSimulatedBus<Trigger> m(2002);
  m.map.window = {7, 2, 1};
  m.map.initialize();
  for (std::uint32_t i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i == 2, m.map.entry(i).accessible);
    EXPECT_TRUE(m.map.entry(i).dirty);
  }
  EXPECT_EQ(7u, m.map.entry(2).address);
  EXPECT_EQ(8u, m.map.entry(3).address);

  // Outside the window: the cached value and -52006; the write keeps the register dirty.
  tStatus read;
  std::uint64_t value = 5;
  // Outside the window the read gives the cached value, 0 on a fresh map, along with the status.
  m.map.readField(Trigger::kStartToReferenceHoldoff, &value, read);
  EXPECT_EQ(-52006, read.code);
  EXPECT_EQ(0u, value);
  tStatus write;
  m.map.writeField(Trigger::kStartToReferenceHoldoff, 9, false, write);
  EXPECT_EQ(-52006, write.code);
  EXPECT_TRUE(m.map.entry(7).dirty);
  EXPECT_TRUE(m.file.writes.empty());

  // This window makes every entry accessible at address equal to its index, so register 7 now
  // reads the 44 on the bus.
  m.map.window = {0, 0, 0xFFFFFFFFu};
  m.map.initialize();
  m.file.setValue(7, 44);
  tStatus again;
  m.map.readField(Trigger::kStartToReferenceHoldoff, &value, again);
  EXPECT_EQ(0, again.code);
  EXPECT_EQ(44u, value);
}

// count is the array capacity on entry and the number of fields on return. A register with two
// fields and capacity 1 gives -52019, leaves count at 1 and writes no mask.
TEST(RegisterMap, FieldInfoReportsFieldsLowestFirst) {
  MapOverSimulatedBus<Trigger> m(2002);
  std::uint32_t types[2] = {};
  std::uint64_t masks[2] = {};
  std::uint32_t count = 1;
  tStatus small;
  m.map.getFieldInfo(Trigger::kTriggerMastersRegister, &count, types, masks, small);
  EXPECT_EQ(-52019, small.code);
  EXPECT_EQ(1u, count);
  EXPECT_EQ(0u, masks[0]);

  count = 2;
  tStatus status;
  // A field id describes its whole register, lowest bit first: masks 0x1 and 0x2.
  m.map.getFieldInfo(Trigger::kReferenceTriggerMaster, &count, types, masks, status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(2u, count);
  EXPECT_EQ(0x1u, masks[0]);
  EXPECT_EQ(0x2u, masks[1]);

  std::uint32_t comparatorTypes[3] = {};
  std::uint64_t comparatorMasks[3] = {};
  count = 3;
  m.map.getFieldInfo(Trigger::kComparator1Register, &count, comparatorTypes, comparatorMasks, status);
  EXPECT_EQ((std::vector<std::uint32_t>{3, 3, 1}), std::vector<std::uint32_t>(comparatorTypes, comparatorTypes + 3));
  // The second comparator field spans bits 18-35, which is 0x3FFFF << 18.
  EXPECT_EQ(0xFFFFC0000u, comparatorMasks[1]);

  // Each id that names no field gives -52002 and sets count to 0.
  for (std::uint32_t undefined : {0x8000000Du, 0xC0000000u, 0x4000000Bu}) {
    SCOPED_TRACE(undefined);
    count = 2;
    tStatus missing;
    m.map.getFieldInfo(undefined, &count, types, masks, missing);
    EXPECT_EQ(-52002, missing.code);
    EXPECT_EQ(0u, count);
  }
}

// A fresh map has every register dirty, so the first flush writes 0 to each of the 13 except
// register 10. That register is only read (see ReadFieldTakesTheBusValueIntoTheCache). After that,
// only the register dirtied by setCachedField goes out.
TEST(RegisterMap, FlushAllWritesOnlyDirtyRegistersAndTriesEveryOne) {
  MapOverSimulatedBus<Trigger> m(2002);
  tStatus first;
  m.map.flushAll(false, first);
  EXPECT_EQ(0, first.code);
  Writes expected;
  for (std::uint32_t i = 0; i < 13; ++i) {
    if (i != 10) expected.push_back({i, 0});
  }
  EXPECT_EQ(expected, m.file.writes);

  m.file.writes.clear();
  tStatus status;
  m.map.setCachedField(Trigger::kTriggerDelay, 5, status);
  m.map.flushAll(false, status);
  EXPECT_EQ((Writes{{9, 5}}), m.file.writes);

  // A register outside the window fails; the others are still written.
  m.file.writes.clear();
  // With the window starting at entry 1, register 0 fails while the other 11 writable registers
  // are still written. Register 0 stays dirty, and the status carries the failure.
  m.map.window = {0, 1, 0xFFFFFFFFu};
  m.map.initialize();
  tStatus partial;
  m.map.flushAll(false, partial);
  EXPECT_EQ(-52006, partial.code);
  EXPECT_EQ(11u, m.file.writes.size());
  EXPECT_TRUE(m.map.entry(0).dirty);
}

// The bus error is passed on unchanged, and register 12 stays dirty so a later flushAll writes it
// again.
TEST(RegisterMap, BusErrorKeepsTheRegisterDirty) {
  MapOverSimulatedBus<Trigger> m(2002);
  m.sim.fpga().errorAt[{m.file.target, m.file.base + 12}] = -61001;
  tStatus status;
  m.map.writeField(Trigger::kStartTriggerMaster, 1, false, status);
  EXPECT_EQ(-61001, status.code);
  EXPECT_TRUE(m.map.entry(12).dirty);
}

// Register 2 is write-through, so it is neither read by refreshAll nor written by flushAll.
TEST(RegisterMap, RefreshAllReadsReadableRegistersOnly) {
  MapOverSimulatedBus<Fir> m(2007);
  tStatus status;
  m.map.refreshAll(status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(4u, m.file.readCount);  // registers 0, 3, 4 and 5
  m.file.writes.clear();
  m.map.flushAll(false, status);
  EXPECT_EQ((Writes{{1, 0}}), m.file.writes);  // refreshed registers are clean; the strobe is not
}

// Each write to write-through register 2 goes to the bus, even unforced and unchanged. The value
// is cut to the field or register width: 0x7FFFF becomes 0x3FFFF, and 0xFFFFFFFFF becomes
// 0xFFFFFFFF.
TEST(RegisterMap, WriteThroughRegisterHasNoCache) {
  MapOverSimulatedBus<Fir> m(2007);
  tStatus status;
  m.map.writeField(Fir::kFirData, 0x7FFFF, false, status);
  m.map.writeField(Fir::kFirData, 0x7FFFF, false, status);
  m.map.writeField(Fir::kFirDataPortRegister, 0xFFFFFFFFFu, false, status);
  EXPECT_EQ((Writes{{2, 0x3FFFF}, {2, 0x3FFFF}, {2, 0xFFFFFFFF}}), m.file.writes);
  EXPECT_EQ(0, status.code);

  // Captureless lambdas convert to plain function pointers, so each refused call runs in the loop
  // with a fresh status.
  struct Refused {
    const char* what;
    void (*call)(Fir&, tStatus&);
  } refused[] = {
      {"getCachedField", [](Fir& f, tStatus& s) { std::uint64_t v = 1; f.getCachedField(Fir::kFirData, &v, s); }},
      {"setCachedField", [](Fir& f, tStatus& s) { f.setCachedField(Fir::kFirData, 1, s); }},
      {"readField", [](Fir& f, tStatus& s) { std::uint64_t v = 1; f.readField(Fir::kFirData, &v, s); }},
      {"refreshRegister", [](Fir& f, tStatus& s) { f.refreshRegister(Fir::kFirData, s); }},
      {"flushRegister of a read-only register", [](Fir& f, tStatus& s) { f.flushRegister(0xC0000000u, false, s); }},
      {"writeField of a read-only register", [](Fir& f, tStatus& s) { f.writeField(Fir::kFirStatus, 1, true, s); }},
      {"undefined field", [](Fir& f, tStatus& s) { f.writeField(0x20000003u, 1, true, s); }},
  };
  // Every refusal carries the same code, component and source file of the FIR map.
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    tStatus s;
    r.call(m.map, s);
    EXPECT_EQ(-52005, s.code);
    EXPECT_STREQ("zu4410api", s.component);
    EXPECT_NE(nullptr, std::strstr(s.file, "FIRFilterSubsystem_regmap.h"));
  }
  tStatus flush;
  // A forced flush of the write-through register succeeds without a bus write, as the final count
  // of 3 shows.
  m.map.flushRegister(Fir::kFirDataPortRegister, true, flush);
  EXPECT_EQ(0, flush.code);
  std::uint32_t count = 1, type = 9;
  std::uint64_t mask = 0;
  m.map.getFieldInfo(Fir::kFirData, &count, &type, &mask, flush);
  EXPECT_EQ(3u, type);
  EXPECT_EQ(0x3FFFFu, mask);
  EXPECT_EQ(3u, m.file.writes.size());
}

// A status that already holds an error turns every call into a no-op. No bus reads or writes
// happen, outputs stay as they were, and the first error is kept.
TEST(RegisterMap, StatusWithAnErrorLeavesMapAndStatusAlone) {
  MapOverSimulatedBus<Trigger> m(2002);
  tStatus failed;
  failed.setCode(-7, "other", "elsewhere.cpp", 3);
  std::uint64_t value = 99;
  m.map.writeField(Trigger::kTriggerDelay, 5, true, failed);
  m.map.setCachedField(Trigger::kTriggerDelay, 5, failed);
  m.map.readField(Trigger::kTriggerDelay, &value, failed);
  m.map.flushAll(true, failed);
  m.map.refreshAll(failed);
  m.map.getCachedField(0x8000000Du, &value, failed);
  EXPECT_EQ(99u, value);
  EXPECT_EQ(-7, failed.code);
  EXPECT_STREQ("other", failed.component);
  EXPECT_TRUE(m.file.writes.empty());
  EXPECT_EQ(0u, m.file.readCount);
  std::uint64_t cached = 1;
  tStatus ok;
  m.map.getCachedField(Trigger::kTriggerDelay, &cached, ok);
  // The cache is still 0, so the setCachedField above changed nothing.
  EXPECT_EQ(0u, cached);
}

}  // namespace
