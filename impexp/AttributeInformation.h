// What the attribute parser and renderer ask of the session's table of exportable attributes.
#ifndef IMPEXP_ATTRIBUTEINFORMATION_H
#define IMPEXP_ATTRIBUTEINFORMATION_H

#include <cstdint>

#include "impexp/AttributeFacade.h"

namespace impexp {

class JSONAttributeContainerInterface;

class AttributeTypeGetterInterface {
 public:
  virtual ~AttributeTypeGetterInterface() = default;
  // The type code of the session's attribute of the key; an attribute the session does not
  // export is refused (0xBFFA000C, or 0xBFFA0020 for a channel it lacks).
  virtual std::int32_t getType(const AttributeKey& key) = 0;
};

class AttributeDefaultValueGetterInterface {
 public:
  virtual ~AttributeDefaultValueGetterInterface() = default;
  virtual std::int32_t getDefaultValue(const AttributeKey& key, std::int32_t* value) = 0;
};

class ExportableAttributeCopierInterface {
 public:
  virtual ~ExportableAttributeCopierInterface() = default;
  // Adds a record to the container for every attribute the user has set, with its value.
  virtual void copyTo(AttributeFacadeFactoryInterface& facades, JSONAttributeContainerInterface& container) = 0;
};

class ImportableAttributeCopierInterface {
 public:
  virtual ~ImportableAttributeCopierInterface() = default;
  // Writes every record of the container into the session's attribute, in container order;
  // stops at the first refusal.
  virtual void copyFrom(AttributeFacadeFactoryInterface& facades, JSONAttributeContainerInterface& container) = 0;
};

}  // namespace impexp

#endif
