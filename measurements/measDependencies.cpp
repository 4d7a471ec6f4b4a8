/*
 * Keeps a chained hash table from role to provider node: resize empties it and allocates zeroed
 * bucket heads, insert prepends to the chain its bucket picks, and lookup walks that chain,
 * falling back to the default provider. The entries are freed by clear; the providers are not.
 */
#include "measurements/measDependencies.h"

#include <new>

measDependencies::~measDependencies() { clear(); }

void measDependencies::clear() noexcept {
  for (uint32_t b = 0; b < bucketCount_; ++b) {
    for (Entry* e = buckets_[b]; e != nullptr;) {
      Entry* next = e->next;
      delete e;
      e = next;
    }
  }
  delete[] buckets_;
  buckets_ = nullptr;
  bucketCount_ = 0;
}

bool measDependencies::resize(uint32_t buckets, baseMeas* defaultProvider) noexcept {
  clear();
  default_ = defaultProvider;
  if (buckets == 0) return true;
  // The trailing () zeroes every head, so each bucket starts as an empty chain.
  buckets_ = new (std::nothrow) Entry*[buckets]();
  if (buckets_ == nullptr) return false;
  bucketCount_ = buckets;
  return true;
}

measStatus measDependencies::insert(uint32_t role, baseMeas* provider) noexcept {
  if (bucketCount_ == 0) return measNoMemory;
  // A reference, so assigning head links the new entry in front; role 13 with 4 buckets lands in
  // bucket 1.
  Entry*& head = buckets_[role % bucketCount_];
  Entry* e = new (std::nothrow) Entry{role, provider, head};
  if (e == nullptr) return measNoMemory;
  head = e;
  return measOk;
}

baseMeas* measDependencies::lookup(uint32_t role) const noexcept {
  // Without buckets every role answers the default.
  if (bucketCount_ == 0) return default_;
  for (const Entry* e = buckets_[role % bucketCount_]; e != nullptr; e = e->next) {
    if (e->role == role) return e->provider;
  }
  return default_;
}

uint32_t measDependencies::entryCount() const noexcept {
  uint32_t n = 0;
  for (uint32_t b = 0; b < bucketCount_; ++b) {
    for (const Entry* e = buckets_[b]; e != nullptr; e = e->next) ++n;
  }
  return n;
}
