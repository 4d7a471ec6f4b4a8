// The table of all attributes of one device session, keyed by id and channel name. It points
// to the attributes and never owns them; through its dirty flag it stands for all of them.
#ifndef ATAT_ATTRIBUTES_ATTRIBUTEREGISTRY_H
#define ATAT_ATTRIBUTES_ATTRIBUTEREGISTRY_H

#include <boost/container/flat_set.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "atat/iattr/AttributeBaseInterface.h"
#include "atat/iattr/DirtyableInterface.h"
#include "atat/iattr/PublicAPIAttributeInterface.h"

namespace atat {

struct AttributeRegistryEntry {
  std::uint32_t id;
  std::string channel;                       // empty for a session-wide attribute
  iattr::AttributeBaseInterface* attribute;  // not owned
};

// Ids compare as unsigned numbers, then channels caselessly (utf8_compareCaseless); within
// one id the empty channel comes first. Channels equal after case folding are one key.
struct AttributeRegistryKeyLess {
  bool operator()(const AttributeRegistryEntry& a, const AttributeRegistryEntry& b) const noexcept;
};

// No lock: registration happens while the session is built and torn down, lookups under the
// session mutex.
class AttributeRegistry : public virtual iattr::DirtyableInterface {
 public:
  AttributeRegistry(std::int32_t errorAttributeNotFound, std::int32_t errorWrongAttributeType,
                    std::int32_t errorInternalError);
  AttributeRegistry(const AttributeRegistry&) = delete;
  AttributeRegistry& operator=(const AttributeRegistry&) = delete;
  ~AttributeRegistry() override;

  // Registers the attribute under its own id and channel name; an equal key (channel names
  // equal without regard to case) raises errorInternalError and leaves the table unchanged.
  void addAttribute(iattr::AttributeBaseInterface& attribute);
  // Removes the entry with the attribute's key (the pointer is not compared); raises
  // errorInternalError when there is none.
  void removeAttribute(iattr::AttributeBaseInterface& attribute);
  void removeAttribute(iattr::AttributeBaseInterface* attribute) { removeAttribute(*attribute); }
  // The registered attribute, never null; a null channel is the empty one; raises
  // errorAttributeNotFound.
  iattr::AttributeBaseInterface* getAttribute(std::int32_t id, const char* channel) const;
  // Whether a key is registered; never raises.
  bool hasAttribute(std::int32_t id, const char* channel) const;

  // The attribute's typed public face; errorAttributeNotFound when there is no entry,
  // errorWrongAttributeType when its public access type is not P.
  template <typename P>
  iattr::PublicAPIAttributeInterface<P>& getPublicAPIAttribute(std::int32_t id, const char* channel) const {
    auto* face = dynamic_cast<iattr::PublicAPIAttributeInterface<P>*>(getAttribute(id, channel));
    if (face == nullptr) raiseWrongAttributeType(id, channel);
    return *face;
  }

  // The number of registered attributes.
  std::size_t size() const noexcept { return entries_.size(); }
  // Every registered key (id, channel name), in key order.
  std::vector<std::pair<std::int32_t, std::string> > keys() const;

  // Sets the flag of every registered attribute, in key order.
  void setDirty(bool dirty) override;
  // True as soon as one attribute is dirty; false for an empty table.
  bool isDirty() const override;

  const std::int32_t errorAttributeNotFound;
  const std::int32_t errorWrongAttributeType;
  const std::int32_t errorInternalError;

 private:
  using Entries = boost::container::flat_set<AttributeRegistryEntry, AttributeRegistryKeyLess>;

  [[noreturn]] void raiseWrongAttributeType(std::int32_t id, const char* channel) const;

  Entries entries_;
};

}  // namespace atat

#endif
