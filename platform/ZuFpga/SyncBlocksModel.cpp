// The synchronisation blocks of the simulated digitizer and the design edits that leave blocks
// out or change their versions.
#include <functional>
#include <vector>

#include "ZuFpgaSyncModel.h"

namespace zufpgasim {

namespace {

// Adds behaviour to two simulated synchronisation blocks through register hooks and offers two
// edits of a design's subsystem tables. In block 703, a write with bit 0 set to the reset register
// starts a count of reads of the reset-done register, and the busy register follows tdcBusy. Block
// 701 does the same with its strobe and done registers. setTdcResult packs a result into register
// 0. removeSubsystem deletes an entry with its descendants and lowers its parents' child counts,
// and setSubsystemVersion changes the first matching entry.
enum : std::uint32_t { kTdcResult = 0, kTdcBusy = 6, kTdcReset = 8, kTdcResetDone = 9 };
enum : std::uint32_t { kTandoStrobe = 4, kTandoDone = 5 };

// Reads 0 for `after` reads since the last event and 1 afterwards; 0 before any event.
std::uint64_t doneAfter(long after, bool seen, long& reads) {
  // With after 2 the done register reads 0, 0, then 1 from then on. kNever stays 0 without
  // counting.
  if (!seen || after == SyncBlocksModel::kNever) return 0;
  return reads++ >= after ? 1 : 0;
}

// Locates an entry by table index and index within that table, so that edits reach the design's
// own vectors.
struct EntryRef {
  std::size_t table;
  std::size_t index;
};

// Every entry of the design in the order the subsystem map reads them: tables by target.
std::vector<EntryRef> flatten(const Design& design) {
  std::vector<std::size_t> order;
  // Tables are taken by ascending target, and tables sharing a target keep their order in
  // design.tables.
  for (unsigned target = 0; target <= 255; ++target) {
    for (std::size_t t = 0; t < design.tables.size(); ++t) {
      if (design.tables[t].target == target) order.push_back(t);
    }
  }
  std::vector<EntryRef> flat;
  for (std::size_t t : order) {
    for (std::size_t i = 0; i < design.tables[t].entries.size(); ++i) flat.push_back({t, i});
  }
  return flat;
}

}  // namespace

SyncBlocksModel::SyncBlocksModel(Board& board) : board_(board) {
  if (RegisterFile* tdc = board_.subsystem(703)) {
    tdc->onWrite[kTdcReset] = [this](std::uint64_t value) {
      if ((value & 1) == 0) return;
      tdcResetSeen_ = true;
      tdcReadsSinceReset_ = 0;
    };
    tdc->onRead[kTdcResetDone] = [this] {
      return doneAfter(tdcResetDoneAfterReads, tdcResetSeen_, tdcReadsSinceReset_);
    };
    tdc->onRead[kTdcBusy] = [this] { return std::uint64_t{tdcBusy ? 1u : 0u}; };
  }
  if (RegisterFile* tando = board_.subsystem(701)) {
    tando->onWrite[kTandoStrobe] = [this](std::uint64_t value) {
      if ((value & 1) == 0) return;
      tandoStrobeSeen_ = true;
      tandoReadsSinceStrobe_ = 0;
    };
    tando->onRead[kTandoDone] = [this] {
      return doneAfter(tandoDoneAfterReads, tandoStrobeSeen_, tandoReadsSinceStrobe_);
    };
  }
}

void SyncBlocksModel::setTdcResult(bool valid, std::uint32_t coarse, std::uint16_t fine) {
  if (RegisterFile* tdc = board_.subsystem(703)) {
    // valid goes in bit 0, coarse in bits 1-32 and fine from bit 33. For example, valid, coarse 3
    // and fine 1 give 0x200000007.
    tdc->setValue(kTdcResult, (valid ? 1u : 0u) | (std::uint64_t{coarse} << 1) | (std::uint64_t{fine} << 33));
  }
}

void removeSubsystem(Design& design, std::uint16_t uid, std::uint8_t instance) {
  const std::vector<EntryRef> flat = flatten(design);
  auto entry = [&design, &flat](std::size_t i) -> SubsystemEntry& {
    return design.tables[flat[i].table].entries[flat[i].index];
  };
  // One past the last entry below entry i.
  std::function<std::size_t(std::size_t)> end = [&](std::size_t i) {
    std::size_t j = i + 1;
    for (unsigned c = 0; c < entry(i).childCount && j < flat.size(); ++c) j = end(j);
    return j;
  };
  for (std::size_t k = 0; k < flat.size(); ++k) {
    if (entry(k).uid != uid || entry(k).instance != instance) continue;
    // Stepping from child to child with end() skips grandchildren, so only a direct parent of k
    // loses a child.
    for (std::size_t p = 0; p < k; ++p) {
      std::size_t j = p + 1;
      for (unsigned c = 0; c < entry(p).childCount && j <= k; ++c) {
        if (j == k) --entry(p).childCount;
        j = end(j);
      }
    }
    const std::size_t last = end(k);
    // Erasing from the last entry first keeps the indices still to be erased valid within a shared
    // table.
    for (std::size_t i = last; i-- > k;) {
      std::vector<SubsystemEntry>& entries = design.tables[flat[i].table].entries;
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(flat[i].index));
    }
    // Only the first match is removed, and no match changes nothing.
    return;
  }
}

void setSubsystemVersion(Design& design, std::uint16_t uid, std::uint8_t instance, std::uint16_t version,
                         std::uint16_t oldestCompatible) {
  // Searches in design.tables order, not by target. No match changes nothing.
  for (SubsystemTable& table : design.tables) {
    for (SubsystemEntry& entry : table.entries) {
      if (entry.uid != uid || entry.instance != instance) continue;
      entry.version = version;
      entry.oldestCompatibleVersion = oldestCompatible;
      return;
    }
  }
}

}  // namespace zufpgasim
