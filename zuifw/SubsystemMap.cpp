/*
 * Reads the FPGA's subsystem table over bus target 0 into a tree of contexts. read checks the
 * signature, the format and the table count, then polls the ready register. It selects each table
 * and entry in turn to read their fields, clears ready, and passes the tables to build. build
 * orders the tables by target, flattens their entries and links each context to its children.
 * getContext and getIndex map between indices and the contexts the map owns.
 */
#include "zuifw/SubsystemMap.h"

#include <sched.h>

#include <new>
#include <utility>

#include "support/zuapal/clock.h"
#include "zuifw/zuifwErrors.h"

namespace zuifw {

namespace {

constexpr std::uint8_t kBusTarget = 0;

// Gives 0 when the read does nothing, as when the status already holds an error.
std::uint64_t readOne(InstructionTarget* bus, std::uint64_t address, nZUAPALS100::tStatus& status) {
  const ReadRequest request{kBusTarget, address};
  std::uint64_t value = 0;
  bus->read(&request, &value, status, SubsystemMap::kBusTimeoutMs);
  return value;
}

// Waits for completion, so a select write has taken effect before the reads that follow it.
void writeOne(InstructionTarget* bus, std::uint64_t address, std::uint64_t value, nZUAPALS100::tStatus& status) {
  const WriteRequest request{kBusTarget, address, value};
  bus->write(&request, true, status, SubsystemMap::kBusTimeoutMs);
}

}  // namespace

SubsystemMap::SubsystemMap(InstructionTarget* bus, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  try {
    read(bus, status);
  } catch (const std::bad_alloc&) {
    raiseStatus(status, nZUAPALS100_tStatus_kMemoryFull);
  }
}

void SubsystemMap::read(InstructionTarget* bus, nZUAPALS100::tStatus& status) {
  if (readOne(bus, kSignature, status) != kTableSignature) {
    raiseStatus(status, zuifw_errors::kErrorSubsystemTableSignature);
    return;
  }
  const std::uint64_t format = readOne(bus, kFormatVersion, status);
  // The format word's low and high 32 bits are checked against kTableFormatVersion; a compatible
  // table yields code 0, which raiseStatus ignores.
  const Compatibility compatibility = checkCompatibility(
      kTableFormatVersion, kTableFormatVersion, format & 0xFFFFFFFFu, format >> 32,
      zuifw_errors::kErrorSubsystemTableTooOld, zuifw_errors::kErrorSubsystemTableTooNew,
      nZUAPALS100_tStatus_kSoftwareFault, zuifw_errors::kErrorVersionInconsistent);
  raiseStatus(status, compatibility.code);
  const std::uint64_t tableCount = readOne(bus, kTableCount, status);
  if (status.isError()) return;
  if (tableCount == 0 || tableCount > 255) {
    raiseStatus(status, nZUAPALS100_tStatus_kSoftwareFault);
    return;
  }

  // The FPGA fills the table after configuration; wait until it says so.
  const std::uint64_t start = zuapal::readClock();
  for (;;) {
    // expired is sampled before the poll, so one more read of ready follows the deadline, and a
    // table that became ready just in time still counts.
    const bool expired = zuapal::convertTimeUnits(zuapal::readClock() - start, zuapal::clockUnit(),
                                                  zuapal::kMilliseconds) >= std::uint64_t{kReadyTimeoutMs};
    if (readOne(bus, kReady, status) == 1) break;
    if (status.isError()) return;
    sched_yield();
    if (expired) {
      raiseStatus(status, zuifw_errors::kErrorSubsystemTableNotReady);
      return;
    }
  }

  std::vector<Table> tables(tableCount);
  for (std::uint64_t l = 0; l < tableCount && !status.isError(); ++l) {
    // The select changes what kSelectedTableTarget and kEntryCount report, so both are read in one
    // readMany after the select has completed.
    writeOne(bus, kTableSelect, l, status);
    const ReadRequest header[] = {{kBusTarget, kSelectedTableTarget}, {kBusTarget, kEntryCount}};
    std::uint64_t headerValues[2] = {};
    bus->readMany(header, 2, headerValues, status, kBusTimeoutMs);
    if (status.isError()) break;
    tables[l].target = static_cast<std::uint8_t>(headerValues[0]);
    tables[l].entries.resize(headerValues[1]);
    for (std::uint64_t k = 0; k < headerValues[1] && !status.isError(); ++k) {
      writeOne(bus, kEntrySelect, k, status);
      ReadRequest fields[6];
      // Addresses 8 to 13 are read in one transaction and land in Entry in the same order: uid,
      // version, oldest compatible, instance, child count, base.
      for (std::uint64_t f = 0; f < 6; ++f) fields[f] = {kBusTarget, kEntryUid + f};
      std::uint64_t values[6] = {};
      bus->readMany(fields, 6, values, status, kBusTimeoutMs);
      tables[l].entries[k] = {static_cast<std::uint16_t>(values[0]), static_cast<std::uint16_t>(values[1]),
                              static_cast<std::uint16_t>(values[2]), static_cast<std::uint8_t>(values[3]),
                              static_cast<std::uint8_t>(values[4]), values[5]};
    }
  }

  // The FPGA learns that the host is done even after a failed read.
  nZUAPALS100::tStatus scratch;
  // writeOne does nothing on a status holding an error, so a fresh status lets the ready clear go
  // out; its result is merged afterwards.
  writeOne(bus, kReady, 0, scratch);
  status.merge(scratch);
  if (status.isError()) return;
  build(std::move(tables), status);
}

void SubsystemMap::build(std::vector<Table> tables, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Tables in order of their targets; the relative order of equal targets is kept as found.
  std::size_t placed = 0;
  // For each target from 0 up, tables with that target are swapped to the next unplaced slot; the
  // loop stops once at most one table is unplaced, since that one is already last.
  for (unsigned target = 0; target <= 255 && tables.size() - placed > 1; ++target) {
    for (std::size_t i = placed; i < tables.size(); ++i) {
      if (tables[i].target == target) std::swap(tables[i], tables[placed++]);
    }
  }

  struct Flat {
    std::uint8_t target;
    Entry entry;
  };
  std::vector<Flat> flat;
  for (const Table& table : tables) {
    for (const Entry& entry : table.entries) flat.push_back({table.target, entry});
  }
  const std::uint64_t total = flat.size();
  if (total == 0) {
    raiseStatus(status, nZUAPALS100_tStatus_kSoftwareFault);
    return;
  }
  std::uint64_t claimed = 0;
  for (const Flat& f : flat) claimed += f.entry.childCount;
  // Claims must stay below the entry count, which leaves the root unclaimed. Example: raw child
  // counts 0,1,0,0 claim 1 of 4 entries, so the root's count becomes 0 + (4 - 1 - 1) = 2.
  if (claimed >= total) {
    raiseStatus(status, nZUAPALS100_tStatus_kSoftwareFault);
    return;
  }
  // Entries that no parent claims belong to the root.
  flat[0].entry.childCount = static_cast<std::uint8_t>(flat[0].entry.childCount + (total - 1 - claimed));

  contexts_.clear();
  contexts_.reserve(total);
  for (std::uint64_t i = 0; i < total; ++i) contexts_.push_back(std::make_unique<Context>());

  for (std::size_t i = 0; i < total; ++i) {
    const std::uint8_t childCount = flat[i].entry.childCount;
    std::vector<Context*> children;
    children.reserve(childCount);
    std::size_t j = i + 1;
    // pending counts the descendants of the latest direct child that are still to be skipped. At
    // 0, the next entry is a new direct child; otherwise that entry is a descendant and adds its
    // own count less one. Example: counts 2,1,0,0 give entry 0 the children 1 and 3.
    std::uint64_t pending = 0;
    while (children.size() < childCount) {
      if (j >= total) {
        // Counts that reach past the last entry end the build; this context and all later ones
        // keep the fields they were created with.
        raiseStatus(status, nZUAPALS100_tStatus_kSoftwareFault);
        return;
      }
      if (pending == 0) {
        children.push_back(contexts_[j].get());
        pending = flat[j].entry.childCount;
      } else {
        pending = pending + flat[j].entry.childCount - 1;
      }
      ++j;
    }
    Context& context = *contexts_[i];
    context.target = flat[i].target;
    context.base = flat[i].entry.base;
    context.uid = flat[i].entry.uid;
    context.instance = flat[i].entry.instance;
    context.version = flat[i].entry.version;
    context.oldestCompatibleVersion = flat[i].entry.oldestCompatibleVersion;
    context.children = std::move(children);
  }
}

ContextInterface* SubsystemMap::getContext(std::uint32_t index, nZUAPALS100::tStatus& status) {
  if (status.isError()) return nullptr;
  if (index >= contexts_.size()) {
    raiseStatus(status, nZUAPALS100_tStatus_kInvalidParameter);
    return nullptr;
  }
  return contexts_[index].get();
}

std::uint32_t SubsystemMap::getIndex(const ContextInterface* context, nZUAPALS100::tStatus& status) {
  if (status.isError()) return 0;
  for (std::size_t i = 0; context != nullptr && i < contexts_.size(); ++i) {
    if (contexts_[i].get() == context) return static_cast<std::uint32_t>(i);
  }
  raiseStatus(status, nZUAPALS100_tStatus_kInvalidParameter);
  return 0;
}

}  // namespace zuifw
