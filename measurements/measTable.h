#pragma once

#include <cstdint>

#include "measurements/measStatus.h"

class baseMeas;

// The nodes of a graph by id: a fixed number of slots filled by linear probing from
// slot (id + 1) mod n. Owns the nodes; an id it does not hold answers the default node.
class measTable {
 public:
  measTable() noexcept = default;
  ~measTable();
  measTable(const measTable&) = delete;
  measTable& operator=(const measTable&) = delete;

  // Destroys every node and makes n free slots; false when they cannot be allocated.
  bool resize(uint32_t n, baseMeas* defaultNode) noexcept;
  // 0, 2 when every slot is taken (nothing changes), 3 without slots.
  uint32_t insert(uint32_t id, baseMeas* node) noexcept;
  baseMeas* find(uint32_t id) const noexcept;
  // The node of slot i; null for a free slot, the default node beyond the slots.
  baseMeas* slot(uint32_t i) const noexcept;
  uint32_t slotCount() const noexcept { return count_; }
  uint32_t nodeCount() const noexcept;

 private:
  struct Slot {
    uint32_t id;
    baseMeas* node;
  };
  void clear() noexcept;

  Slot* slots_ = nullptr;
  uint32_t count_ = 0;
  baseMeas* default_ = nullptr;
};
