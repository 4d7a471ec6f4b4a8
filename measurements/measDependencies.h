#pragma once

#include <cstdint>

#include "measurements/measStatus.h"

class baseMeas;

// Role -> provider node of one node, hashed by role into a few buckets. Owns its entries,
// not the providers. A role without an entry answers the default provider.
class measDependencies {
 public:
  measDependencies() noexcept = default;
  ~measDependencies();
  measDependencies(const measDependencies&) = delete;
  measDependencies& operator=(const measDependencies&) = delete;

  // Drops every entry and sizes the table; false when the buckets cannot be allocated
  // (the table is then left without buckets).
  bool resize(uint32_t buckets, baseMeas* defaultProvider) noexcept;
  // Prepends role -> provider to the role's bucket, so the newest entry wins.
  // measNoMemory when the table has no buckets or the entry cannot be allocated.
  measStatus insert(uint32_t role, baseMeas* provider) noexcept;
  // The newest provider of the role, else the default provider.
  baseMeas* lookup(uint32_t role) const noexcept;
  uint32_t entryCount() const noexcept;

 private:
  struct Entry {
    uint32_t role;
    baseMeas* provider;
    Entry* next;
  };
  void clear() noexcept;

  Entry** buckets_ = nullptr;
  uint32_t bucketCount_ = 0;
  baseMeas* default_ = nullptr;
};
