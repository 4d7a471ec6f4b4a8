/*
 * Holds a graph's owned nodes in a fixed open-addressed array. insert and find both probe linearly
 * from slot (id + 1) mod count, and any id not found answers the default node, which the table
 * never deletes.
 */
#include "measurements/measTable.h"

#include <new>

#include "measurements/baseMeas.h"

measTable::~measTable() { clear(); }

void measTable::clear() noexcept {
  // Free slots hold null, so deleting them does nothing.
  for (uint32_t i = 0; i < count_; ++i) delete slots_[i].node;
  delete[] slots_;
  slots_ = nullptr;
  count_ = 0;
}

bool measTable::resize(uint32_t n, baseMeas* defaultNode) noexcept {
  clear();
  default_ = defaultNode;
  if (n == 0) return true;
  // The trailing () value-initialises every slot, giving each a null node, which insert and find
  // treat as free.
  slots_ = new (std::nothrow) Slot[n]();
  if (slots_ == nullptr) return false;
  count_ = n;
  return true;
}

uint32_t measTable::insert(uint32_t id, baseMeas* node) noexcept {
  if (count_ == 0) return 3;
  // Widening to 64 bits keeps id 0xFFFFFFFF + 1 from wrapping to 0. With 7 slots, id 3 probes
  // slots 4, 5, 6, 0, 1, 2, 3. A repeated id is not rejected, and find returns whichever copy
  // comes first on the probe path.
  uint32_t s = static_cast<uint32_t>((uint64_t{id} + 1) % count_);
  for (uint32_t tried = 0; tried < count_; ++tried, s = (s + 1) % count_) {
    if (slots_[s].node == nullptr) {
      slots_[s] = Slot{id, node};
      return 0;
    }
  }
  return 2;
}

baseMeas* measTable::find(uint32_t id) const noexcept {
  if (count_ == 0) return default_;
  uint32_t s = static_cast<uint32_t>((uint64_t{id} + 1) % count_);
  for (uint32_t tried = 0; tried < count_; ++tried, s = (s + 1) % count_) {
    if (slots_[s].node != nullptr && slots_[s].id == id) return slots_[s].node;
  }
  return default_;
}

baseMeas* measTable::slot(uint32_t i) const noexcept {
  if (i >= count_) return default_;
  return slots_[i].node;
}

uint32_t measTable::nodeCount() const noexcept {
  uint32_t n = 0;
  for (uint32_t i = 0; i < count_; ++i) n += slots_[i].node != nullptr ? 1 : 0;
  return n;
}
