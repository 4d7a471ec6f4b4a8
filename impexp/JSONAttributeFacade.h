// Facades over the records of a parsed-attribute container: what the import and export copies
// read and write on the document's side.
#ifndef IMPEXP_JSONATTRIBUTEFACADE_H
#define IMPEXP_JSONATTRIBUTEFACADE_H

#include "impexp/AttributeFacade.h"
#include "impexp/JSONAttributeContainer.h"

namespace impexp {

// Keeps no value: every call goes to the container's first record of the key.
template <typename T>
class JSONAttributeFacade : public IviAttributeInterface<T> {
 public:
  // A key the container lacks: 0xBFFA000C naming the id. The record's type is not checked.
  JSONAttributeFacade(JSONAttributeContainerInterface* container, const AttributeKey& key);

  AttributeKey getKey() const override { return key_; }
  std::string getName() const override { return container_->getName(key_); }
  std::int32_t getType() const override { return container_->getType(key_); }
  bool isSet() const override { return true; }
  T getValue() const override { return container_->get<T>(key_); }
  void setValue(const T& value) override { container_->set<T>(key_, value); }

 private:
  JSONAttributeContainerInterface* container_;
  AttributeKey key_;
};

class JSONAttributeFacadeFactory : public AttributeFacadeFactoryInterface {
 public:
  explicit JSONAttributeFacadeFactory(JSONAttributeContainerInterface* container) noexcept
      : container_(container) {}
  JSONAttributeFacadeFactory(const JSONAttributeFacadeFactory&) = delete;
  JSONAttributeFacadeFactory& operator=(const JSONAttributeFacadeFactory&) = delete;

  // The facade of the record's value type; a key the container lacks fails in its type query,
  // a type code outside the table with 0xBFFA9178.
  AttributePtr createFacade(const AttributeKey& key) override;

 private:
  JSONAttributeContainerInterface* container_;
};

}  // namespace impexp

#endif
