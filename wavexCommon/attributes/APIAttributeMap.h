// The attribute wrappers of one session, owned, found by attribute id. Entries stay in the order
// they were added until the first lookup sorts them by id (as unsigned numbers); every add
// leaves them unsorted again. Walks visit the current order.
#ifndef WAVEXCOMMON_ATTRIBUTES_APIATTRIBUTEMAP_H
#define WAVEXCOMMON_ATTRIBUTES_APIATTRIBUTEMAP_H

#include <cstddef>

#include "support/zuhtl/Vector.h"
#include "wavexCommon/attributes/iAPIAttributeTypeless.h"

namespace wavexcommon {

class APIAttributeMap {
 public:
  using ViStatus = zuivi::ViStatus;
  using ViAttr = zuivi::ViAttr;

  struct Entry {
    ViAttr attributeId;
    iAPIAttributeTypeless* wrapper;
  };

  APIAttributeMap() noexcept = default;
  virtual ~APIAttributeMap();
  APIAttributeMap(const APIAttributeMap&) = delete;
  APIAttributeMap& operator=(const APIAttributeMap&) = delete;

  // Takes ownership and appends; registers nothing with the engine. Null, or no memory to grow
  // (the wrapper is then deleted): 0xBFFF003C, not recorded.
  ViStatus add(iAPIAttributeTypeless* wrapper) noexcept;
  void sort() noexcept;
  // Sorts, then finds the wrapper: 0xBFFA000C for an unknown id, 0xBFFA4001 for an empty
  // entry; not recorded.
  ViStatus find(ViAttr attributeId, iAPIAttributeTypeless** wrapper) noexcept;
  // As find, also 0xBFFA4001 when the wrapper is not a Wrapper.
  template <class Wrapper>
  ViStatus findAs(ViAttr attributeId, Wrapper** wrapper) noexcept;

  // The walks of the driver's attribute operations: every wrapper in the current order; the
  // first error ends the walk, otherwise the first warning is the result.
  ViStatus resetAllIfSetByUser(zuivi::ViBoolean includeDefaulted) noexcept;
  ViStatus exportAll() noexcept;
  ViStatus importAll() noexcept;

  std::size_t size() const noexcept { return entries_.size(); }
  bool isSorted() const noexcept { return sorted_; }
  const Entry* begin() const noexcept { return entries_.begin(); }
  const Entry* end() const noexcept { return entries_.end(); }

 private:
  template <class Visit>
  ViStatus walk(Visit visit) noexcept;

  zuhtl::Vector<Entry> entries_;
  bool sorted_ = true;
};

template <class Wrapper>
zuivi::ViStatus APIAttributeMap::findAs(ViAttr attributeId, Wrapper** wrapper) noexcept {
  if (wrapper != nullptr) *wrapper = nullptr;
  iAPIAttributeTypeless* found = nullptr;
  const ViStatus status = find(attributeId, &found);
  if (status < 0) return status;
  Wrapper* typed = dynamic_cast<Wrapper*>(found);
  if (typed == nullptr) return static_cast<ViStatus>(0xBFFA4001u);
  if (wrapper != nullptr) *wrapper = typed;
  return status;
}

}  // namespace wavexcommon

#endif
