/*
 * Keeps a borrowed vector of typed attribute records and reaches them by key, scanning in the
 * order the records were added. Every query and typed accessor goes through find, which returns
 * the first record whose key matches; record then narrows that result to the JSONAttribute of the
 * requested value type. add chooses the value type from the type code and appends a record that
 * has no value yet. Getters copy out the stored value, or a default one, and setters store into
 * that same first record. The vector belongs to the caller and must outlive this container.
 */
#include "impexp/JSONAttributeContainer.h"

#include <typeinfo>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

// Linear scan from the front, so of two records with an equal key only the earlier is ever found.
// A missing key raises the invalid-attribute error with the key's id attached.
IviAttributeBaseInterface& JSONAttributeContainer::find(const AttributeKey& key) {
  for (const auto& r : *records_) {
    if (r->getKey() == key) return *r;
  }
  miivi::Raise(miivi::engineCode(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE),
               MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE))
      .uint32("kUsageTypeAttributeId", key.id)
      .raise();
}

template <typename T>
JSONAttribute<T>& JSONAttributeContainer::record(const AttributeKey& key) {
  // A record of another value type throws std::bad_cast.
  return dynamic_cast<JSONAttribute<T>&>(find(key));
}

std::int32_t JSONAttributeContainer::getType(const AttributeKey& key) { return find(key).getType(); }

std::string JSONAttributeContainer::getName(const AttributeKey& key) { return find(key).getName(); }

// Same scan as find, but it answers with a bool instead of raising, so callers can test for a key
// before building anything on it.
bool JSONAttributeContainer::contains(const AttributeKey& key) {
  for (const auto& r : *records_) {
    if (r->getKey() == key) return true;
  }
  return false;
}

std::uint64_t JSONAttributeContainer::size() { return records_->size(); }

// The index is a position in the order records were added. With three records, index 2 gives the
// last key and index 3 is out of range.
AttributeKey JSONAttributeContainer::keyAt(std::uint64_t index) {
  if (index >= records_->size()) {
    miivi::Raise(zumxl::kErrorOutOfRange, ZUERR_CONSTANT_SITE(zumxl::kErrorOutOfRange))
        .comment("Index out of range for attributeVector.")
        .raise();
  }
  return (*records_)[index]->getKey();
}

void JSONAttributeContainer::add(const AttributeKey& key, std::int32_t type, const std::string& name) {
  // visitAttributeType calls the lambda with a pointer whose pointee type is the value type for
  // the code. The new record starts without a value, so a read before any store gives T{}.
  visitAttributeType(type, [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    records_->push_back(std::make_unique<JSONAttribute<T>>(key, type, name));
  });
}

// A getter on a record that was never stored writes the value-initialised T. For example,
// getViInt32 on a fresh Int32 record writes 0, and getViAddr on a fresh address record writes a
// null pointer.
void JSONAttributeContainer::getViAddr(const AttributeKey& key, void** out) { *out = record<void*>(key).value(); }
void JSONAttributeContainer::getViBoolean(const AttributeKey& key, std::uint16_t* out) {
  *out = record<std::uint16_t>(key).value();
}
void JSONAttributeContainer::getViInt32(const AttributeKey& key, std::int32_t* out) {
  *out = record<std::int32_t>(key).value();
}
void JSONAttributeContainer::getViInt64(const AttributeKey& key, std::int64_t* out) {
  *out = record<std::int64_t>(key).value();
}
void JSONAttributeContainer::getViReal64(const AttributeKey& key, double* out) {
  *out = record<double>(key).value();
}
void JSONAttributeContainer::getViSession(const AttributeKey& key, std::uint32_t* out) {
  *out = record<std::uint32_t>(key).value();
}
void JSONAttributeContainer::getViString(const AttributeKey& key, std::string* out) {
  *out = record<std::string>(key).value();
}
// Setters dereference the pointer and copy the value into the record's optional, so later getters
// on the same key return it.
void JSONAttributeContainer::setViAddr(const AttributeKey& key, void* const* value) {
  record<void*>(key).store(*value);
}
void JSONAttributeContainer::setViBoolean(const AttributeKey& key, const std::uint16_t* value) {
  record<std::uint16_t>(key).store(*value);
}
void JSONAttributeContainer::setViInt32(const AttributeKey& key, const std::int32_t* value) {
  record<std::int32_t>(key).store(*value);
}
void JSONAttributeContainer::setViInt64(const AttributeKey& key, const std::int64_t* value) {
  record<std::int64_t>(key).store(*value);
}
void JSONAttributeContainer::setViReal64(const AttributeKey& key, const double* value) {
  record<double>(key).store(*value);
}
void JSONAttributeContainer::setViSession(const AttributeKey& key, const std::uint32_t* value) {
  record<std::uint32_t>(key).store(*value);
}
void JSONAttributeContainer::setViString(const AttributeKey& key, const std::string* value) {
  record<std::string>(key).store(*value);
}

}  // namespace impexp
